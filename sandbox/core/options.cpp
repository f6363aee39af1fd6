/*
 * Turns the argument list into an Options in one pass, stopping at the first argument it cannot
 * take, then checks the options that exclude or need one another. Fields are written as their
 * arguments are met, so after a failure the struct may be partly filled. An option given twice
 * keeps its last value.
 */
#include <sandbox/core/options.hpp>

#include <charconv>
#include <cstring>
#include <string_view>

namespace sandbox {

const char* const USAGE =
    "usage: pliant_sandbox [--scene NAME] [--frames N] [--screenshot FILE.png] [--script FILE]\n"
    "                      [--report FILE] [--headless] [--list-scenes] [--help]\n"
    "                      [--mode play|edit] [--edit-script FILE.pledit] [--edit-out DIR]\n"
    "  --scene NAME       start with this scene (see --list-scenes); default soft-boxes\n"
    "  --frames N         stop after N frames (default: run until the window closes, or to\n"
    "                     the end of the script)\n"
    "  --screenshot FILE  save the last frame as PNG (needs a window)\n"
    "  --script FILE      play an input script (see docs/sandbox.md)\n"
    "  --report FILE      write bodies, masses and constraints at the end, for tests\n"
    "  --headless         no window: step the world and play the script only\n"
    "  --mode MODE        start in the Play mode (default) or the Edit mode (needs a window)\n"
    "  --edit-script FILE run an edit script in the Edit mode at the start (docs/editor.md);\n"
    "                     it reads files beside itself\n"
    "  --edit-out DIR     where the edit script writes its files (default: as it names them)\n";

namespace {

// The whole text has to be the number: "12x" fails because parsing stops before the end, and a
// number too large for int fails with an error code. `value` may be written even on failure, as
// "-5" is stored before the sign check refuses it.
bool ParseCount(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && value >= 0;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        const bool hasValue = k + 1 < argc;
        // Moves k on to the value, so the loop does not take it for an option. Call it only when
        // hasValue holds. The next argument is taken whatever it looks like: "--scene --headless"
        // asks for a scene named "--headless".
        auto value = [&]() -> std::string { return argv[++k]; };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--list-scenes") {
            options.listScenes = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag: the remaining arguments are still read, and a bad one still makes
            // the call fail.
            options.help = true;
        } else if (!hasValue && (arg == "--scene" || arg == "--frames" || arg == "--screenshot" ||
                                 arg == "--script" || arg == "--report" || arg == "--mode" ||
                                 arg == "--edit-script" || arg == "--edit-out")) {
            // This test comes before the branches that take a value, so none of them reads past
            // the last argument. A new option with a value has to be listed here too.
            error = std::string(arg) + " needs a value";
            return false;
        } else if (arg == "--scene") {
            options.scene = value();
        } else if (arg == "--frames") {
            if (!ParseCount(argv[++k], options.frames)) {
                error = "--frames needs a count from 0 up";
                return false;
            }
        } else if (arg == "--screenshot") {
            options.screenshot = value();
        } else if (arg == "--script") {
            options.script = value();
        } else if (arg == "--report") {
            options.report = value();
        } else if (arg == "--mode") {
            const std::string mode = value();
            if (mode != "play" && mode != "edit") {
                error = "--mode is play or edit, not " + mode;
                return false;
            }
            // Stored capitalised, which is the spelling the checks below compare with.
            options.mode = mode == "play" ? "Play" : "Edit";
        } else if (arg == "--edit-script") {
            options.editScript = value();
        } else if (arg == "--edit-out") {
            options.editOut = value();
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    // The combinations are checked after the loop, so the order of the arguments makes no
    // difference.
    if (options.headless && !options.screenshot.empty()) {
        error = "--screenshot needs a window: leave out --headless";
        return false;
    }
    if (options.headless && options.mode == "Edit") {
        error = "the Edit mode needs a window: leave out --headless";
        return false;
    }
    if ((!options.editScript.empty() || !options.editOut.empty()) && options.mode != "Edit") {
        error = "--edit-script and --edit-out need --mode edit";
        return false;
    }
    return true;
}

}  // namespace sandbox
