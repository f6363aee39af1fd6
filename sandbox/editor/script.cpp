/*
 * Turns script text into checked command lines without running any. ParseScript cuts the text at
 * newlines, ParseLine splits each line into words, and the verb's schema then decides how many
 * words each argument list takes and of what kind. The first bad line ends the parse, so a caller
 * gets the whole script or an error. Arguments stay as text, and ArgInt and ArgFloat convert them
 * later by the same rules that checked them.
 */
#include <sandbox/editor/script.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace pliant::editor {
namespace {

// A line longer than this is no edit command: refuse it before splitting it.
constexpr std::size_t MAX_LINE = 4096;

std::optional<int> ToInt(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Requiring ptr to reach the end refuses words that merely begin with a number, such as 12x or
    // 1.5; a value too large for int fails through ec.
    if (ec != std::errc() || ptr != end || word.empty()) return std::nullopt;
    return value;
}

std::optional<float> ToFloat(const std::string& word) {
    float value = 0.0f;
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes no leading +
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars also reads inf and nan, so the finite test is needed to keep them out of
    // coordinates.
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Why `word` is not of `kind`, or "".
std::string KindMismatch(char kind, const std::string& word) {
    // Kinds not tested here accept any word, so a misspelt kind in a schema would go unnoticed.
    if ((kind == 'i' || kind == '+') && !ToInt(word)) return "'" + word + "' is not an integer";
    if (kind == 'f' && !ToFloat(word)) return "'" + word + "' is not a finite number";
    if (kind == 'z' && !StyleOf(word)) return "'" + word + "' is not a zone style (LINE, LOOP, FILL, HOLE)";
    return "";
}

// The pointer leads into the caller's table and is valid only as long as that vector is unchanged.
const VerbSchema* FindVerb(const std::vector<VerbSchema>& verbs, const std::string& verb) {
    for (const VerbSchema& v : verbs) {
        if (v.verb == verb) return &v;
    }
    return nullptr;
}

const OptionSchema* FindOption(const VerbSchema& verb, const std::string& key) {
    for (const OptionSchema& o : verb.options) {
        if (o.key == key) return &o;
    }
    return nullptr;
}

// Takes the arguments of `kinds` from words[at...]; advances `at`. Why not, or "".
std::string TakeArguments(const std::string& kinds, const std::vector<std::string>& words, std::size_t& at,
                          std::vector<std::string>& into) {
    for (char kind : kinds) {
        // A + takes every word left on the line, so it must come last in `kinds`, and a verb whose
        // positionals end in it cannot also take options: the option's key would be refused as a
        // non-integer.
        if (kind == '+') {
            if (at >= words.size()) return "expects at least one slot number";
            for (; at < words.size(); ++at) {
                const std::string why = KindMismatch(kind, words[at]);
                if (!why.empty()) return why;
                into.push_back(words[at]);
            }
            return "";
        }
        if (at >= words.size()) return "too few arguments";
        const std::string why = KindMismatch(kind, words[at]);
        if (!why.empty()) return why;
        into.push_back(words[at++]);
    }
    return "";
}

}  // namespace

// Blanks separate words and # starts a comment, except inside quotes. Carriage returns count as
// blanks, so files with CRLF line ends parse alike. The line move masses "a b" # note gives three
// words.
std::optional<std::vector<std::string>> SplitWords(const std::string& text, std::string& why) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c != '"') {
            // A # ends a bare word as well, so a#b yields only a; a name that holds # must be
            // quoted.
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#') {
                if (text[i] == '"') {
                    why = "a quote inside a word";
                    return std::nullopt;
                }
                word += text[i++];
            }
            words.push_back(word);
            continue;
        }
        ++i;  // the opening quote
        bool closed = false;
        while (i < text.size()) {
            const char q = text[i++];
            if (q == '"') {
                closed = true;
                break;
            }
            if (q == '\\') {
                // The end of the text is tested before text[i] is read, so a backslash as the last
                // character is refused.
                if (i >= text.size() || (text[i] != '"' && text[i] != '\\')) {
                    why = "only \\\" and \\\\ may follow a backslash";
                    return std::nullopt;
                }
                word += text[i++];
                continue;
            }
            word += q;
        }
        if (!closed) {
            why = "a quote is not closed";
            return std::nullopt;
        }
        // Reached for an empty pair of quotes too, which gives an empty word; that is how a script
        // passes an empty argument.
        words.push_back(word);
    }
    return words;
}

std::optional<ScriptLine> ParseLine(const std::string& text, int lineNumber, const std::vector<VerbSchema>& verbs,
                                    ScriptError& error, bool& failed) {
    // An empty result means either an error or a line with nothing on it, so callers must look at
    // `failed` to tell them apart.
    failed = false;
    auto fail = [&](const std::string& why) -> std::optional<ScriptLine> {
        error = {lineNumber, why};
        failed = true;
        return std::nullopt;
    };
    if (text.size() > MAX_LINE) return fail("the line is longer than " + std::to_string(MAX_LINE) + " characters");
    for (char c : text) {
        if (c == '\0') return fail("the line holds a NUL");
    }
    std::string why;
    const std::optional<std::vector<std::string>> words = SplitWords(text, why);
    if (!words) return fail(why);
    if (words->empty()) return std::nullopt;
    const VerbSchema* verb = FindVerb(verbs, words->front());
    if (!verb) return fail("unknown command '" + words->front() + "'");
    ScriptLine line;
    line.line = lineNumber;
    line.verb = verb->verb;
    // Word 0 is the verb. From here `at` moves past each word taken, so the options loop starts
    // where the positionals stopped.
    std::size_t at = 1;
    why = TakeArguments(verb->positional, *words, at, line.args);
    if (!why.empty()) return fail(verb->verb + ": " + why + " (usage: " + verb->usage + ")");
    while (at < words->size()) {
        const std::string& key = (*words)[at++];
        const OptionSchema* option = FindOption(*verb, key);
        if (!option) return fail(verb->verb + ": unexpected '" + key + "' (usage: " + verb->usage + ")");
        if (line.options.count(key)) return fail(verb->verb + ": '" + key + "' given twice");
        // Indexing creates the entry even for an option without arguments, which records that it
        // was given and lets the test above catch a repeat.
        std::vector<std::string>& into = line.options[key];
        why = TakeArguments(option->kinds, *words, at, into);
        if (!why.empty()) return fail(verb->verb + " " + key + ": " + why + " (usage: " + verb->usage + ")");
    }
    return line;
}

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::vector<VerbSchema>& verbs,
                                                   ScriptError& error) {
    std::vector<ScriptLine> lines;
    std::size_t start = 0;
    // The test is <= so that an empty last line is still visited; it parses to nothing. For a text
    // of 5 characters without a newline, end is 5 and start becomes 6, which ends the loop.
    for (int number = 1; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        bool failed = false;
        std::optional<ScriptLine> line = ParseLine(text.substr(start, end - start), number, verbs, error, failed);
        // Tested before `line`, because a blank or comment line is also empty but must only be
        // skipped.
        if (failed) return std::nullopt;
        if (line) lines.push_back(std::move(*line));
        start = end + 1;
    }
    return lines;
}

std::optional<int> StyleOf(const std::string& word) {
    // The position in this table is the style number, so FILL gives 2; the order has to match
    // TZone's constants. Case matters: fill is refused.
    static const char* const names[] = {"LINE", "LOOP", "FILL", "HOLE"};  // TZone::LINE .. HOLE
    for (int style = 0; style < 4; ++style) {
        if (word == names[style]) return style;
    }
    return std::nullopt;
}

// The fallback to 0 hides a bad word, so this is meant for arguments whose schema kind ParseLine
// has already checked as an integer.
int ArgInt(const std::string& word) { return ToInt(word).value_or(0); }

float ArgFloat(const std::string& word) { return ToFloat(word).value_or(0.0f); }

}  // namespace pliant::editor
