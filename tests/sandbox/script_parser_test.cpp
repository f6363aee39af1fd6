/*
 * Checks how the lines of a sandbox script become events and how bad ones are refused. The first
 * three tests give single lines to ParseScriptLine, which has three answers: true with an event,
 * true without one, and false with a reason. The last two go a level up, to ParseScript for a
 * whole text, where order and line numbers count, and to LoadScript for a file. Where isEvent is
 * checked it starts as the opposite of what is expected, so a parser that leaves it untouched
 * fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pliant/platform/input.hpp>
#include <sandbox/core/script.hpp>

namespace sandbox {
namespace {

using pliant::input::MOUSE_LEFT;
using pliant::input::MOUSE_MIDDLE;
using pliant::input::MOUSE_RIGHT;

// A line and the event expected from it. Fields the action does not use hold what the parser must
// leave there: -1 for button and key, 0 for x and y, an empty path.
struct GoodLine {
    const char* text;
    int frame;
    ScriptAction action;
    int button, key;
    bool world;
    float x, y;
    const char* path;
};

TEST(ScriptParser, GoodLinesGiveTheirEvents) {
    // The rows also fix some finer rules: tabs, extra blanks and a trailing carriage return are
    // allowed, a lower-case key letter gives the upper-case code, the wheel's turn is kept in x,
    // and 10000000 is the last frame accepted. Gravity takes 3e38, far beyond the range allowed
    // for a position.
    const GoodLine cases[] = {
        {"1 press left 100 200", 1, ScriptAction::PRESS, MOUSE_LEFT, -1, false, 100, 200, ""},
        {"7 release right world -3.5 1e3", 7, ScriptAction::RELEASE, MOUSE_RIGHT, -1, true, -3.5f, 1000, ""},
        {"  12\tmove  world 0.25 -0   ", 12, ScriptAction::MOVE, -1, -1, true, 0.25f, 0, ""},
        {"3 press middle 5 6\r", 3, ScriptAction::PRESS, MOUSE_MIDDLE, -1, false, 5, 6, ""},
        {"2 key p", 2, ScriptAction::KEY, -1, 'P', false, 0, 0, ""},
        {"2 keydown SHIFT", 2, ScriptAction::KEY_DOWN, -1, pliant::input::KEY_LEFT_SHIFT, false, 0, 0, ""},
        {"2 keyup 7", 2, ScriptAction::KEY_UP, -1, '7', false, 0, 0, ""},
        {"4 key ESCAPE", 4, ScriptAction::KEY, -1, pliant::input::KEY_ESCAPE, false, 0, 0, ""},
        {"4 key DELETE", 4, ScriptAction::KEY, -1, pliant::input::KEY_DELETE, false, 0, 0, ""},
        {"9 wheel -2", 9, ScriptAction::WHEEL, -1, -1, false, -2, 0, ""},
        {"10 save out/a", 10, ScriptAction::SAVE, -1, -1, false, 0, 0, "out/a"},
        {"11 load /tmp/x", 11, ScriptAction::LOAD, -1, -1, false, 0, 0, "/tmp/x"},
        {"10000000 reset", 10000000, ScriptAction::RESET, -1, -1, false, 0, 0, ""},
        {"5 gravity 0 3e38", 5, ScriptAction::GRAVITY, -1, -1, false, 0, 3e38f, ""},
    };
    for (const GoodLine& c : cases) {
        // A new event for each line, so that nothing set by the line before can stand in for a
        // value this one should give.
        ScriptEvent e;
        bool isEvent = false;
        std::string error;
        ASSERT_TRUE(ParseScriptLine(c.text, e, isEvent, error)) << c.text << ": " << error;
        ASSERT_TRUE(isEvent) << c.text;
        EXPECT_EQ(e.frame, c.frame) << c.text;
        EXPECT_EQ(e.action, c.action) << c.text;
        EXPECT_EQ(e.button, c.button) << c.text;
        EXPECT_EQ(e.key, c.key) << c.text;
        EXPECT_EQ(e.world, c.world) << c.text;
        EXPECT_EQ(e.x, c.x) << c.text;
        EXPECT_EQ(e.y, c.y) << c.text;
        EXPECT_EQ(e.path, c.path) << c.text;
    }
}

// These lines are not errors: the parser returns true and only clears isEvent. A comment may hold
// a well-formed command and still gives nothing.
TEST(ScriptParser, BlankLinesAndCommentsHoldNoEvent) {
    for (const char* text : {"", "   ", "\t", "# press left 1 2", "  #comment", "\r"}) {
        ScriptEvent e;
        bool isEvent = true;
        std::string error;
        EXPECT_TRUE(ParseScriptLine(text, e, isEvent, error)) << text;
        EXPECT_FALSE(isEvent) << text;
    }
}

TEST(ScriptParser, BadLinesAreRefusedWithAReason) {
    // Several rows sit just past a limit: frame 0 lies below the first and 10000001 one beyond the
    // last. 1e40 overflows a float, whereas 2e9 fits one and is refused for its range.
    const char* const cases[] = {
        "press left 1 2",             // no frame
        "0 press left 1 2",           // frames count from 1
        "-1 reset",                   // negative frame
        "10000001 reset",             // beyond the last frame
        "99999999999999999999 reset", // does not fit
        "1.5 reset",                  // not a whole number
        "1x reset",                   // junk after the number
        "3",                          // no command
        "3 prss left 1 2",            // unknown command
        "3 press",                    // no button
        "3 press thumb 1 2",          // unknown button
        "3 press left 1",             // one coordinate
        "3 press left 1 2 3",         // one too many
        "3 press left world 1",       // world with one coordinate
        "3 move nan 2",               // not finite
        "3 move 1 inf",               // not finite
        "3 move 1e40 0",              // does not fit a float
        "3 move 2e9 0",               // out of range
        "3 move 0x10 0",              // not decimal
        "3 move 1,5 2",               // not a number
        "3 key",                      // no key
        "3 key F13",                  // unknown key
        "3 key ab",                   // not one key
        "3 key !",                    // not a letter or digit
        "3 key A B",                  // one too many
        "3 wheel",                    // no notches
        "3 wheel 1e6",                // too far
        "3 save",                     // no folder
        "3 save a b",                 // folder with a space
        "3 reset now",                // reset takes nothing
        "3 gravity 1",                // one value
        "3 gravity 1 nan",            // not finite
        "3 move 1 2\x01",             // control character
    };
    for (const char* text : cases) {
        ScriptEvent e;
        bool isEvent = true;
        std::string error;
        EXPECT_FALSE(ParseScriptLine(text, e, isEvent, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // A refused line must also clear isEvent, so a caller that looks only at the flag does not
        // take up a half-read event.
        EXPECT_FALSE(isEvent) << text;
    }
}

TEST(ScriptParser, AScriptKeepsItsOrderAndNamesTheBadLine) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript("# drag\n1 press left world 10 20\n\n2 move world 30 40\n2 release left world 30 40\n",
                            events, error))
        << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].line, 2);
    EXPECT_EQ(events[1].line, 4);
    EXPECT_EQ(events[2].action, ScriptAction::RELEASE);

    EXPECT_FALSE(ParseScript("1 reset\n2 reset\n3 jump\n", events, error));
    // rfind from position 0 matches only at the start, so the message must begin with the line
    // number. As error is used again from call to call, this also shows that the old text is
    // replaced, not added to.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    // Frames may repeat but not go back; the later line, the one out of order, is the one named.
    EXPECT_FALSE(ParseScript("5 reset\n4 reset\n", events, error));
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    EXPECT_NE(std::string(error).find("comes after"), std::string::npos) << error;
}

// A file that cannot be opened must fail with a reason and not pass for a script without events.
TEST(ScriptParser, AMissingFileIsAnError) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(LoadScript("/nonexistent/sandbox.script", events, error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

}  // namespace
}  // namespace sandbox
