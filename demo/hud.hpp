#pragma once

#include <array>
#include <string>

#include <demo/box_spawner.hpp>

namespace demo {

/// One line of the on-screen text, with its top-left corner in window pixels.
struct HudLine {
    float x;
    float y;
    std::string text;
};

/// "Update time: " and the step time in milliseconds, to the microsecond.
std::string UpdateTimeText(long long stepMicros);
/// "FPS: " and 1000 / (step time in ms) truncated; a step under a microsecond is too
/// short to divide by and reads ">1000000".
std::string FpsText(long long stepMicros);

/// The six lines of text: the three counters, the step time, its frame rate, the hint.
std::array<HudLine, 6> HudLines(const BoxSpawner& boxes, long long stepMicros);
/// Draws HudLines in white with the drawing origin at (0, 0).
void DrawHud(const BoxSpawner& boxes, long long stepMicros);

}  // namespace demo
