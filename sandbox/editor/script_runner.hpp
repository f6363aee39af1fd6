#pragma once
// Runs edit scripts on an Editor: every verb of the command language and what it calls.
// docs/editor.md describes the language.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sandbox/editor/editor.hpp>
#include <sandbox/editor/script.hpp>

namespace pliant::editor {

/// Where relative paths lead: files read (open, image, zone-picture) are looked for in
/// `readBase`, files written (save, zone-save) go to `writeBase`. Empty: as given.
struct ScriptPaths {
    std::string readBase;   ///< folder for files read, usually the script's own
    std::string writeBase;  ///< folder for files written
};

/// The result of Run: 0 every line done, 1 a line did not parse (nothing was run), 2 a
/// command was refused (the lines before it stay done, the rest did not run).
enum ScriptResult { SCRIPT_DONE = 0, SCRIPT_BAD_LINE = 1, SCRIPT_REFUSED = 2 };

/// Runs checked lines on an editor, one command each.
class ScriptRunner {
public:
    /// Runs on `editor`; each command's message goes to `log` when given.
    ScriptRunner(Editor& editor, ScriptPaths paths, std::ostream* log = nullptr);

    /// The verbs of the language, for ParseLine and ParseScript.
    static const std::vector<VerbSchema>& Verbs();

    /// Runs one checked line; the editor's outcome.
    Outcome RunLine(const ScriptLine& line);
    /// Checks the whole script, then runs it line by line until one is refused.
    ScriptResult Run(const std::string& text, ScriptError& error);
    /// Checks and runs a single line of text (a console's input).
    ScriptResult RunText(const std::string& line, ScriptError& error);

    /// The editor the script edits.
    Editor& Target() { return editor_; }
    /// A path read by the script, resolved against ScriptPaths::readBase.
    std::string ReadPath(const std::string& path) const;
    /// A path written by the script, resolved against ScriptPaths::writeBase.
    std::string WritePath(const std::string& path) const;
    /// Writes a line to the log, when there is one.
    void Log(const std::string& text) const;

private:
    Editor& editor_;
    ScriptPaths paths_;
    std::ostream* log_;
};

}  // namespace pliant::editor
