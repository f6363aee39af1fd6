#pragma once

#include <string>

namespace sandbox {

/// The command line of pliant_sandbox.
struct Options {
    std::string scene = "soft-boxes";
    int frames = 0;           ///< stop after this many frames; 0: run until closed
    std::string screenshot;   ///< save the last frame as PNG
    std::string script;       ///< play this input script
    std::string report;       ///< write the world's state here at the end
    std::string mode = "Play";  ///< the mode on at the start: Play or Edit
    std::string editScript;   ///< an edit script run in the Edit mode at the start
    std::string editOut;      ///< where the edit script's files go; empty: as it names them
    bool headless = false;    ///< no window: step and play the script only
    bool listScenes = false;  ///< print the scene names and stop
    bool help = false;
};

/// How to call the program.
extern const char* const USAGE;

/// Reads the command line; false with a sentence in `error` for anything it does not
/// know or a value out of range.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

}  // namespace sandbox
