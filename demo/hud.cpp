/*
 * Formats the box counters and a step's time as text at fixed window positions, then draws the
 * lines.
 */
#include <demo/hud.hpp>

#include <cstdio>

#include <pliant/platform/gfx.hpp>

namespace demo {

namespace {

constexpr float TEXT_X = 5.0f;

}  // namespace

std::string UpdateTimeText(long long stepMicros) {
    char text[64];
    // Quotient and remainder keep the figure exact, and %03 keeps the zeros after the point: 2045
    // gives "2.045".
    std::snprintf(text, sizeof text, "Update time: %lld.%03lld ms", stepMicros / 1000, stepMicros % 1000);
    return text;
}

std::string FpsText(long long stepMicros) {
    if (stepMicros <= 0) return "FPS: >1000000";
    // Integer division drops the fraction: 412 microseconds give 2427.
    return "FPS: " + std::to_string(1000000 / stepMicros);
}

std::array<HudLine, 6> HudLines(const BoxSpawner& boxes, long long stepMicros) {
    return {{
        {TEXT_X, 5.0f, "Number of Boxes: " + std::to_string(boxes.boxCount())},
        {TEXT_X, 20.0f, "Number of Masses: " + std::to_string(boxes.massTotal())},
        {TEXT_X, 35.0f, "Number of Constraints: " + std::to_string(boxes.conTotal())},
        {TEXT_X, 65.0f, UpdateTimeText(stepMicros)},
        {TEXT_X, 80.0f, FpsText(stepMicros)},
        {TEXT_X, 110.0f, "Hold [SPACE] to create boxes"},
    }};
}

void DrawHud(const BoxSpawner& boxes, long long stepMicros) {
    // Line positions are window pixels, so an origin left by earlier drawing would shift the text.
    pliant::gfx::SetOrigin(0.0f, 0.0f);
    pliant::gfx::SetColor(255, 255, 255);
    for (const HudLine& line : HudLines(boxes, stepMicros)) pliant::gfx::DrawText(line.text, line.x, line.y);
}

}  // namespace demo
