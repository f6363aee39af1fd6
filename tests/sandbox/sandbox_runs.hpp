#pragma once
// Runs of the built sandbox program, for the tests that drive it from outside.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sandbox::test_runs {

/// An empty folder for one test's files, under the build folder.
inline std::filesystem::path TestDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(PLIANT_BINARY_DIR) / "sandbox-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs the program with `args` (quoted by the caller), its output dropped and its
/// errors written to `stderrFile` when one is given. Returns its exit code, or -1 when
/// it did not exit.
inline int RunSandbox(const std::string& args, const std::filesystem::path& stderrFile = {}) {
    std::string command = std::string("\"") + PLIANT_SANDBOX_PROGRAM + "\" " + args + " > /dev/null";
    if (!stderrFile.empty()) command += " 2> \"" + stderrFile.string() + "\"";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sandbox::test_runs
