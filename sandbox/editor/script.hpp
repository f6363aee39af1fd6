#pragma once
// The edit script's syntax: one command per line, words separated by blanks, "#"
// starting a comment, double quotes around a word that holds blanks (\" and \\ inside).
// A command is a verb, its positional arguments, then named options, each a keyword
// followed by its own arguments. What each verb takes is given by a schema, so every
// line is checked (verb, count, kind and range of every argument) before anything runs.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pliant::editor {

/// Argument kinds, one letter each: 'i' a 32-bit integer, 'f' a finite number, 's' any
/// word, 'z' a zone style (LINE, LOOP, FILL, HOLE), '+' one or more integers (last only).
struct OptionSchema {
    std::string key;    ///< the keyword
    std::string kinds;  ///< its arguments' kinds ("" for a flag)
};

/// What a verb takes.
struct VerbSchema {
    std::string verb;                   ///< the command's first word
    std::string positional;             ///< kinds of its positional arguments
    std::vector<OptionSchema> options;  ///< the named options it accepts
    std::string usage;                  ///< shown when a line does not fit
};

/// One checked line.
struct ScriptLine {
    int line = 0;                                              ///< 1-based line number
    std::string verb;                                          ///< the verb
    std::vector<std::string> args;                             ///< positional arguments
    std::map<std::string, std::vector<std::string>> options;   ///< given options and their arguments
};

/// Why a script stopped: its line number (0 for none) and reason.
struct ScriptError {
    int line = 0;        ///< 1-based line number
    std::string reason;  ///< what was wrong with the line or refused by the editor
};

/// Splits a line into words; nullopt (and `why`) for an unterminated quote or a bad
/// escape. A comment and the blanks around words are dropped.
std::optional<std::vector<std::string>> SplitWords(const std::string& text, std::string& why);

/// Checks one line against the schemas. Nullopt for a blank or comment line, or for a
/// line that does not fit (then `error` is set and `failed` true).
std::optional<ScriptLine> ParseLine(const std::string& text, int lineNumber, const std::vector<VerbSchema>& verbs,
                                    ScriptError& error, bool& failed);

/// Checks every line of a script; the lines, or nullopt with the first bad line in `error`.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::vector<VerbSchema>& verbs,
                                                   ScriptError& error);

/// The TZone style a word names (LINE, LOOP, FILL, HOLE), or nullopt.
std::optional<int> StyleOf(const std::string& word);

/// The integer a checked 'i' argument holds.
int ArgInt(const std::string& word);
/// The number a checked 'f' argument holds.
float ArgFloat(const std::string& word);

}  // namespace pliant::editor
