/*
 * Turns the command line into a DemoOptions in one pass from left to right. Flags are set at once;
 * an option with a value takes the next argument, and numbers go through ParseNumber. The first
 * bad argument stops the pass with a message in `error`, leaving the options read before it in
 * place.
 */
#include <demo/demo_options.hpp>

#include <charconv>
#include <cstring>
#include <limits>

namespace demo {

const char* const DEMO_USAGE =
    "usage: pliant_demo [options]\n"
    "  Hold Space to release boxes, Escape to quit.\n"
    "  --frames N            end after N frames (N >= 1)\n"
    "  --hold-space          behave as if Space were held\n"
    "  --seed S              seed of the random sequence (0 .. 4294967295)\n"
    "  --screenshot FILE     save the last frame as a PNG file\n"
    "  --spawn-per-frame K   boxes released at a time (K >= 1, default 1)\n"
    "  --help                show this summary\n";

namespace {

// The whole text must be a decimal number within [low, high].
template <class Int>
bool ParseNumber(const char* text, Int low, Int high, Int& value) {
    const char* end = text + std::strlen(text);
    Int parsed{};
    const auto [stop, ec] = std::from_chars(text, end, parsed);
    // from_chars skips no blanks, takes no plus sign and reports overflow in ec. Comparing stop
    // with end rejects trailing text: "12x" stops at the x. `value` is written only after every
    // test passes, so a failure keeps the old one.
    if (ec != std::errc() || stop != end || stop == text || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error) {
    constexpr int INT_LIMIT = std::numeric_limits<int>::max();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--hold-space") {
            options.holdSpace = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        const bool takesValue = option == "--frames" || option == "--seed" || option == "--screenshot" ||
                                option == "--spawn-per-frame";
        if (!takesValue) {
            error = "unknown option: " + option;
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--screenshot --help" names a file
        // "--help".
        const char* value = argv[++i];
        bool ok = true;
        if (option == "--frames") {
            ok = ParseNumber(value, 1, INT_LIMIT, options.frames);
        } else if (option == "--spawn-per-frame") {
            ok = ParseNumber(value, 1, INT_LIMIT, options.spawnPerFrame);
        } else if (option == "--seed") {
            ok = ParseNumber<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max(), options.seed);
            options.seeded = ok;
        } else {
            // An empty name is refused, since an empty `screenshot` means none was asked for.
            ok = *value != '\0';
            options.screenshot = value;
        }
        if (!ok) {
            error = "bad value for " + option + ": '" + value + "'";
            return false;
        }
    }
    return true;
}

}  // namespace demo
