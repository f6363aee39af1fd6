#pragma once
// What the editor's tests share: where the project's files are, reading a file whole,
// and running script text on an editor.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sandbox/editor/script_runner.hpp>

namespace pliant::test {

inline std::string SourcePath(const std::string& relative) { return std::string(PLIANT_SOURCE_DIR) + "/" + relative; }

inline std::string ScriptsDir() { return SourcePath("sandbox/editor/scripts"); }

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `text` on `editor`, reading beside the scripts and writing to `out`; fails the
// test with the script's own report when a line is bad or refused.
inline void RunOrFail(editor::Editor& editor, const std::string& text, const std::string& out) {
    editor::ScriptRunner runner(editor, {ScriptsDir(), out});
    editor::ScriptError error;
    ASSERT_EQ(runner.Run(text, error), editor::SCRIPT_DONE) << "line " << error.line << ": " << error.reason;
}

}  // namespace pliant::test
