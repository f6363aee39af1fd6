/*
 * Turns a text script of timed input and commands into a list of events whose frame numbers never
 * go down. LoadScript reads the file, ParseScript cuts it into lines, and ParseScriptLine checks
 * the frame number before ParseAction picks the command and fills the fields it uses. A failure
 * travels back as false with a reason, to which ParseScript adds the line number and LoadScript
 * the path. The first bad line ends the parse.
 */
#include <sandbox/core/script.hpp>

#include <charconv>
#include <cmath>
#include <fstream>

#include <pliant/platform/input.hpp>

namespace sandbox {
namespace {

constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;
constexpr std::size_t MAX_PATH_LENGTH = 4096;

// Splits at runs of spaces and tabs and never yields an empty word. The words are views into the
// caller's text, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
        const std::size_t start = k;
        while (k < line.size() && line[k] != ' ' && line[k] != '\t') ++k;
        if (k > start) words.push_back(line.substr(start, k - start));
    }
    return words;
}

bool ParseInt(std::string_view word, int& value) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up: "12x" stops at the x and is refused, as is a number too
    // large for an int. from_chars takes no leading plus sign either.
    return ec == std::errc() && p == end;
}

bool ParseFloat(std::string_view word, float& value) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", so finiteness is checked separately; "1e3" is
    // accepted.
    return ec == std::errc() && p == end && std::isfinite(value);
}

bool ParseButton(std::string_view word, int& button) {
    if (word == "left") button = pliant::input::MOUSE_LEFT;
    else if (word == "right") button = pliant::input::MOUSE_RIGHT;
    else if (word == "middle") button = pliant::input::MOUSE_MIDDLE;
    else return false;
    return true;
}

bool ParseKey(std::string_view word, int& key) {
    using namespace pliant::input;
    if (word.size() == 1) {
        const char c = word[0];
        // Letters map to their upper-case code whichever case is written, so "a" and "A" are the
        // same key.
        if (c >= 'a' && c <= 'z') key = c - 'a' + 'A';
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key = c;
        else return false;
        return true;
    }
    struct Named {
        std::string_view name;
        int code;
    };
    // Longer names must match exactly, in upper case. SHIFT, CTRL and ALT stand for the left-hand
    // keys.
    static constexpr Named names[] = {
        {"SPACE", KEY_SPACE}, {"ESCAPE", KEY_ESCAPE}, {"ENTER", KEY_ENTER},     {"TAB", KEY_TAB},
        {"LEFT", KEY_LEFT},   {"RIGHT", KEY_RIGHT},   {"UP", KEY_UP},           {"DOWN", KEY_DOWN},
        {"SHIFT", KEY_LEFT_SHIFT}, {"CTRL", KEY_LEFT_CONTROL}, {"ALT", KEY_LEFT_ALT}, {"DELETE", KEY_DELETE},
    };
    for (const Named& n : names) {
        if (word == n.name) {
            key = n.code;
            return true;
        }
    }
    return false;
}

// "[world] X Y" from words[first] on, which must be the last words of the line.
bool ParsePoint(const std::vector<std::string_view>& words, std::size_t first, ScriptEvent& e, std::string& error) {
    // For "12 press left world 10 20", first is 3; "world" moves it to 4, and the six words match
    // 4 + 2. An extra word at the end fails the same test.
    e.world = first < words.size() && words[first] == "world";
    if (e.world) ++first;
    if (words.size() != first + 2) {
        error = "expected [world] X Y";
        return false;
    }
    if (!ParseFloat(words[first], e.x) || !ParseFloat(words[first + 1], e.y)) {
        error = "X and Y must be finite decimal numbers";
        return false;
    }
    if (std::fabs(e.x) > MAX_SCRIPT_COORDINATE || std::fabs(e.y) > MAX_SCRIPT_COORDINATE) {
        error = "a coordinate is out of range";
        return false;
    }
    return true;
}

bool NeedWords(const std::vector<std::string_view>& words, std::size_t count, const char* usage, std::string& error) {
    if (words.size() == count) return true;
    error = std::string("expected: FRAME ") + usage;
    return false;
}

bool ParsePath(std::string_view word, ScriptEvent& e, std::string& error) {
    if (word.size() > MAX_PATH_LENGTH) {
        error = "the folder name is too long";
        return false;
    }
    for (char c : word) {
        if (static_cast<unsigned char>(c) < 32) {
            error = "the folder name holds a control character";
            return false;
        }
    }
    // Copied, because the view points into script text that LoadScript lets go of when it returns.
    e.path = std::string(word);
    return true;
}

bool ParseAction(const std::vector<std::string_view>& w, ScriptEvent& e, std::string& error) {
    // The caller has already made sure that there are at least two words.
    const std::string_view verb = w[1];
    if (verb == "press" || verb == "release") {
        e.action = verb == "press" ? ScriptAction::PRESS : ScriptAction::RELEASE;
        // The size test comes first, since w[2] exists only with three words or more.
        if (w.size() < 3 || !ParseButton(w[2], e.button)) {
            error = "expected a button (left, right or middle) after " + std::string(verb);
            return false;
        }
        return ParsePoint(w, 3, e, error);
    }
    if (verb == "move") {
        e.action = ScriptAction::MOVE;
        return ParsePoint(w, 2, e, error);
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        e.action = verb == "key" ? ScriptAction::KEY : verb == "keydown" ? ScriptAction::KEY_DOWN : ScriptAction::KEY_UP;
        if (!NeedWords(w, 3, "key NAME", error)) return false;
        if (!ParseKey(w[2], e.key)) {
            error = "unknown key '" + std::string(w[2]) + "'";
            return false;
        }
        return true;
    }
    if (verb == "wheel") {
        e.action = ScriptAction::WHEEL;
        if (!NeedWords(w, 3, "wheel NOTCHES", error)) return false;
        if (!ParseFloat(w[2], e.x) || std::fabs(e.x) > 1000.0f) {
            error = "NOTCHES must be a number from -1000 to 1000";
            return false;
        }
        return true;
    }
    if (verb == "save" || verb == "load") {
        e.action = verb == "save" ? ScriptAction::SAVE : ScriptAction::LOAD;
        if (!NeedWords(w, 3, "save FOLDER (no spaces)", error)) return false;
        return ParsePath(w[2], e, error);
    }
    if (verb == "reset") {
        e.action = ScriptAction::RESET;
        return NeedWords(w, 2, "reset", error);
    }
    if (verb == "gravity") {
        e.action = ScriptAction::GRAVITY;
        if (!NeedWords(w, 4, "gravity X Y", error)) return false;
        if (!ParseFloat(w[2], e.x) || !ParseFloat(w[3], e.y)) {
            error = "gravity X and Y must be finite decimal numbers";
            return false;
        }
        return true;
    }
    error = "unknown command '" + std::string(verb) + "'";
    return false;
}

}  // namespace

// Handles one line. True with isEvent false means a blank line or a comment; on failure `event` is
// left as it was and `error` says why.
bool ParseScriptLine(std::string_view line, ScriptEvent& event, bool& isEvent, std::string& error) {
    isEvent = false;
    // Lines are cut at the newline alone, so a Windows line ending leaves a carriage return that
    // the check below would refuse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char c : line) {
        // The cast keeps bytes above 127, as in UTF-8 names, from counting as negative where char
        // is signed.
        if (static_cast<unsigned char>(c) < 32 && c != '\t') {
            error = "the line holds a control character";
            return false;
        }
    }
    const std::vector<std::string_view> words = Split(line);
    // A # starts a comment only at the first word; "5 reset # again" is refused, because reset
    // takes exactly two words.
    if (words.empty() || words[0][0] == '#') return true;
    ScriptEvent e;
    if (!ParseInt(words[0], e.frame) || e.frame < 1 || e.frame > MAX_SCRIPT_FRAME) {
        error = "a line starts with a frame number from 1 to " + std::to_string(MAX_SCRIPT_FRAME);
        return false;
    }
    if (words.size() < 2) {
        error = "a command must follow the frame number";
        return false;
    }
    if (!ParseAction(words, e, error)) return false;
    // Handed over only once the whole line has passed.
    event = std::move(e);
    isEvent = true;
    return true;
}

// Replaces the contents of `events`. After a failure it still holds the events read before the bad
// line.
bool ParseScript(std::string_view text, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    int lineNumber = 0;
    // Empty text still gets one pass, as a single blank line. A newline at the very end adds no
    // further line.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ScriptEvent event;
        bool isEvent = false;
        std::string why;
        if (!ParseScriptLine(line, event, isEvent, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
        if (!isEvent) continue;
        // Equal frames are allowed and keep their order in the file.
        if (!events.empty() && event.frame < events.back().frame) {
            error = "line " + std::to_string(lineNumber) + ": frame " + std::to_string(event.frame) +
                    " comes after frame " + std::to_string(events.back().frame);
            return false;
        }
        event.line = lineNumber;
        events.push_back(std::move(event));
    }
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string text;
    // One byte more than the limit is asked for, so a file of exactly 1048576 bytes passes and a
    // longer one shows itself without being read whole.
    text.resize(MAX_SCRIPT_BYTES + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early, which is expected; gcount tells how much arrived.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES) {
        error = path + ": longer than a megabyte";
        return false;
    }
    if (!ParseScript(text, events, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace sandbox
