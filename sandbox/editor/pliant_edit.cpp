// Runs an edit script headlessly:
//   pliant_edit --script FILE [--out DIR]
// Files the script reads are looked for beside the script; files it writes go to DIR
// (the working directory when not given). Each command's message goes to stdout; a
// line that does not parse or a command that is refused is reported as FILE:LINE: reason
// on stderr, and the program answers 1 (bad line, nothing run) or 2 (refused).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sandbox/editor/script_runner.hpp>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

int Usage() {
    std::fprintf(stderr, "usage: pliant_edit --script FILE [--out DIR]\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--script" || arg == "--out") && i + 1 < argc) {
            (arg == "--script" ? script : out) = argv[++i];
        } else {
            return Usage();
        }
    }
    if (script.empty()) return Usage();
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pliant_edit: cannot read %s\n", script.c_str());
        return 66;
    }
    std::ostringstream text;
    text << in.rdbuf();

    pliant::editor::Editor editor;
    pliant::editor::ScriptRunner runner(editor, {FolderOf(script), out}, &std::cout);
    pliant::editor::ScriptError error;
    const pliant::editor::ScriptResult result = runner.Run(text.str(), error);
    if (result != pliant::editor::SCRIPT_DONE)
        std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), error.line, error.reason.c_str());
    return result;
}
