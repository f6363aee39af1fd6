// The command language: every line is checked before anything runs, a bad line is
// named by number with its reason, and a refused command stops the script there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <editor/editor_support.hpp>
#include <platform/temp_dir.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using editor::ScriptError;
using editor::ScriptLine;
using editor::ScriptRunner;
using testing::WorldTest;

// Tests the command language in three layers: single lines through this helper, whole scripts
// through ScriptRunner on an editor, and the editor program as a separate process. The helper
// passes the runner's own verb table and a fixed line number of 7, which the tests expect back.
// Its outcome has three forms: a parsed line, no line with failed false for blanks and comments,
// or no line with failed true and the reason in error.
std::optional<ScriptLine> Parse(const std::string& text, ScriptError& error, bool& failed) {
    return editor::ParseLine(text, 7, ScriptRunner::Verbs(), error, failed);
}

// Arguments and option values stay as text after parsing, so "+2e2" is expected unchanged. An
// option without values, such as frozen, still has a key in the map, with an empty list.
struct GoodLine {
    const char* text;
    const char* verb;
    std::vector<std::string> args;
    std::map<std::string, std::vector<std::string>> options;
};

TEST(ScriptParse, GoodLines) {
    // The cases also fix the lexical rules: leading blanks, a trailing carriage return and a #
    // comment are dropped, quotes join words, and "" counts as an argument. A negative number
    // after an option is its value, so group -3 gives {"-3"}.
    const GoodLine cases[] = {
        {"mass 1 2 3 4", "mass", {"1", "2", "3", "4"}, {}},
        {"  mass -1.5 +2e2 3 4   # a comment", "mass", {"-1.5", "+2e2", "3", "4"}, {}},
        {"mass 1 2 3 4 group -3 frozen name \"two words\"", "mass", {"1", "2", "3", "4"},
         {{"group", {"-3"}}, {"frozen", {}}, {"name", {"two words"}}}},
        {"\tconnect 0 1 stiffness 0.5 rest 20\r", "connect", {"0", "1"}, {{"stiffness", {"0.5"}}, {"rest", {"20"}}}},
        {"image \"a \\\"quoted\\\" \\\\ name.png\" handle 1 2", "image", {"a \"quoted\" \\ name.png"},
         {{"handle", {"1", "2"}}}},
        {"select 4 2 9", "select", {"4", "2", "9"}, {}},
        {"zone-style HOLE", "zone-style", {"HOLE"}, {}},
        {"save out.plb separate backup", "save", {"out.plb"}, {{"separate", {}}, {"backup", {}}}},
        {"mass-name 0 \"\"", "mass-name", {"0", ""}, {}},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptError error;
        // Starts true so that the parser has to clear it; a flag left untouched would fail the
        // test.
        bool failed = true;
        const std::optional<ScriptLine> line = Parse(c.text, error, failed);
        ASSERT_FALSE(failed) << error.reason;
        ASSERT_TRUE(line);
        EXPECT_EQ(line->line, 7);
        EXPECT_EQ(line->verb, c.verb);
        EXPECT_EQ(line->args, c.args);
        EXPECT_EQ(line->options, c.options);
    }
}

TEST(ScriptParse, BlankAndCommentLinesAreNoCommand) {
    for (const char* text : {"", "   ", "# mass 1 2 3 4", "\t\r"}) {
        ScriptError error;
        bool failed = true;
        EXPECT_FALSE(Parse(text, error, failed)) << text;
        EXPECT_FALSE(failed) << text;
    }
}

struct BadLine {
    // A std::string rather than a C string, because one case carries a NUL inside its length: 12
    // visible characters plus the NUL make 13.
    std::string text;
    const char* reason;  // a part of the reason given
};

TEST(ScriptParse, BadLinesSayWhy) {
    // Numbers are checked for range as well as form: 1e39 is above the largest float, about
    // 3.4e38, and 99999999999 does not fit a 32-bit int.
    const BadLine cases[] = {
        {"teleport 1 2", "unknown command 'teleport'"},
        {"mass 1 2 3", "too few arguments"},
        {"mass 1 2 3 four", "'four' is not a finite number"},
        {"mass 1 2 3 nan", "'nan' is not a finite number"},
        {"mass 1 2 3 inf", "'inf' is not a finite number"},
        {"mass 1 2 3 1e39", "'1e39' is not a finite number"},
        {"mass 1 2 3 4 5", "unexpected '5'"},
        {"mass 1 2 3 4 group", "mass group: too few arguments"},
        {"mass 1 2 3 4 group 1.5", "'1.5' is not an integer"},
        {"mass 1 2 3 4 group 99999999999", "'99999999999' is not an integer"},
        {"mass 1 2 3 4 friction 0.1 friction 0.2", "'friction' given twice"},
        {"delete-mass 0x1", "'0x1' is not an integer"},
        {"select", "expects at least one slot number"},
        {"select 1 two", "'two' is not an integer"},
        {"zone hole", "'hole' is not a zone style"},
        {"image \"crate.png", "a quote is not closed"},
        {"image cr\"ate.png", "a quote inside a word"},
        {"image \"a\\nb\"", "only \\\" and \\\\ may follow a backslash"},
        {std::string("mass 1 2 3 4\0", 13), "NUL"},
        {"mass " + std::string(5000, '1'), "longer than"},
    };
    for (const BadLine& c : cases) {
        // One case is over 5000 characters long, so the trace shows at most the first 60.
        SCOPED_TRACE(c.text.substr(0, 60));
        ScriptError error;
        // Starts false here, the reverse of the good lines, so the parser has to set it.
        bool failed = false;
        EXPECT_FALSE(Parse(c.text, error, failed));
        EXPECT_TRUE(failed);
        EXPECT_EQ(error.line, 7);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

class ScriptRun : public WorldTest {
protected:
    editor::Editor editor;
    test::TempDir dir;
};

// A bad line anywhere stops the script before its first line runs.
TEST_F(ScriptRun, BadLineRunsNothing) {
    ScriptRunner runner(editor, {test::ScriptsDir(), dir.path.string()});
    ScriptError error;
    EXPECT_EQ(runner.Run("mass 0 0 5 1\nmass 10 0 5 1\n\nconnect 0 one\n", error), editor::SCRIPT_BAD_LINE);
    EXPECT_EQ(error.line, 4);
    EXPECT_EQ(editor.Commands().UndoCount(), 0);
}

// A command the editor refuses stops the script on its line; those before it stay done.
TEST_F(ScriptRun, RefusedCommandStopsThere) {
    ScriptRunner runner(editor, {test::ScriptsDir(), dir.path.string()});
    ScriptError error;
    // "connect 0 5" parses, since both are integers; that slot 5 is empty shows only when the
    // command runs, after two masses have filled slots 0 and 1.
    EXPECT_EQ(runner.Run("mass 0 0 5 1\nmass 10 0 5 1\nconnect 0 5\nmass 20 0 5 1\n", error), editor::SCRIPT_REFUSED);
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.reason.find("mass slot 5 is empty"), std::string::npos) << error.reason;
    EXPECT_EQ(editor.Doc().body.masses.size(), 2u);
}

// The text may hold several lines: the earlier ones prepare the state and the last is the one
// refused. The reason is a part of the expected message.
struct Refusal {
    const char* line;
    const char* reason;
};

TEST_F(ScriptRun, RefusalsSayWhy) {
    // The starting state for each case: masses in slots 0 and 1, a constraint in slot 0 and an
    // image in slot 0. A mass added by a case therefore takes slot 2, and at (0, 0) it shares a
    // point with mass 0, which connect 0 2 refuses.
    test::RunOrFail(editor, "mass 0 0 5 1\nmass 10 0 5 1\nconnect 0 1\nimage crate.png", dir.path.string());
    const Refusal cases[] = {
        {"mass 0 0 -1 1", "the radius must be 0 or more"},
        {"mass 0 0 1 0", "the weight must be above 0"},
        {"mass 0 0 1 1 friction 2", "the friction must lie in 0..1"},
        {"mass 0 0 1 1 group -1", "group -1"},
        {"mass-name 0 \"a\rb\"", "line break"},
        {"connect 1 1", "two different masses"},
        {"connect 0 1 rest 0", "the rest length must be above 0"},
        {"connect 0 1 stiffness 1.5", "the stiffness must lie in 0..1"},
        {"mass 0 0 5 1\nconnect 0 2", "stand on one point"},
        {"con-rest 4 10", "constraint slot 4 is empty"},
        {"image missing.png", "missing.png"},
        {"image crate.png flags 9", "the flags must lie in 0..7"},
        {"rig 0 1 5", "constraint slot 5 is empty"},
        {"rig 1 1 -1", "image slot 1 is empty"},
        {"rig 0 1 0 color 256 0 0", "the colour must lie in 0..255"},
        {"rig 0 1 0 alpha 1.5", "the alpha must lie in 0..1"},
        {"select 9", "mass 9 is empty"},
        {"select-none\nmove 1 1", "no mass is selected"},
        {"select 0\nscale 0", "the scale factor must be above 0"},
        {"zone-vertex 1 1", "there is no zone"},
        {"zone FILL\nzone-level 17", "the quadtree level must lie in 0..16"},
        {"zone FILL\nzone-delete-vertex 0", "there is no vertex 0"},
        {"zone FILL\nzone-insert 1 0 0", "there is no vertex 1 to insert before"},
        {"zone FILL\nzone-group -2", "the group must be -1"},
        {"zone FILL\nzone-save z.plz", "fewer than two vertices"},
        {"zone FILL\nzone-no-picture", "the zone has no picture"},
        {"zone-select 3", "there is no zone 3"},
        {"play -1", "the frame count must be 0 or more"},
        {"play 1 size 0 10", "the world size must be above 0"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case runs on its own copy, so a zone, mass or selection made by one case cannot
        // change what the next one is refused for.
        editor::Editor session = editor;
        ScriptRunner runner(session, {test::ScriptsDir(), dir.path.string()});
        ScriptError error;
        // Expecting SCRIPT_REFUSED also proves that the line parsed, as a syntax error would
        // return SCRIPT_BAD_LINE.
        EXPECT_EQ(runner.Run(c.line, error), editor::SCRIPT_REFUSED);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

TEST_F(ScriptRun, ProgramReportsFileAndLine) {
    const std::string script = dir / "bad.pledit";
    // The temporary stream closes at the end of this statement, so the script is flushed to disk
    // before the program opens it.
    std::ofstream(script) << "mass 0 0 5 1\nmass 1 2\n";
    const std::string command =
        std::string(PLIANT_EDIT_PROGRAM) + " --script " + script + " > " + (dir / "out.txt") + " 2> " + (dir / "err.txt");
    const int status = std::system(command.c_str());
    // std::system returns a wait status here, not the exit code; WEXITSTATUS has a meaning only if
    // the process ended normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), editor::SCRIPT_BAD_LINE);
    EXPECT_NE(test::ReadText(dir / "err.txt").find(script + ":2: mass: too few arguments"), std::string::npos)
        << test::ReadText(dir / "err.txt");
}

}  // namespace
}  // namespace pliant
