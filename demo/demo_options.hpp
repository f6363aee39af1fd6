#pragma once

#include <cstdint>
#include <string>

namespace demo {

/// What the command line asks of the demo; the defaults are the interactive program.
struct DemoOptions {
    int frames = 0;              // end after this many frames; 0: run until Escape
    bool holdSpace = false;      // behave as if Space were held all along
    bool seeded = false;         // whether `seed` was given
    std::uint32_t seed = 0;      // restarts the random sequence
    std::string screenshot;      // PNG file for the last frame; empty: none
    int spawnPerFrame = 1;       // boxes released on each release frame
    bool help = false;
};

/// The option summary printed by --help and after a bad argument.
extern const char* const DEMO_USAGE;

/// Reads the arguments after the program name. False, with a one-line reason in
/// `error`, for an unknown option, a missing value or a value out of range.
bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error);

}  // namespace demo
