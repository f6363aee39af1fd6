/*
 * Shared steps for building and labelling sample worlds. The world calls act on the one current
 * world, so CreateWorld has to come before AddFloor or any body.
 */
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <pliant/core/physics.hpp>
#include <pliant/platform/gfx.hpp>

namespace sandbox::scenes {

using namespace pliant;

void CreateWorld(float width, float height, float gravityY, int iterations, int gridSize) {
    TPhysics::Create(width, height, gravityY, 0, iterations);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(gridSize);
    // Settings are read, changed and written back whole, so the values set by the calls above
    // survive.
    TWorldSettings settings = TPhysics::GetSettings();
    settings.profile = true;
    TPhysics::SetSettings(settings);
}

Ref<TZone> AddFloor(float depth, int r, int g, int b) {
    float minX, minY, maxX, maxY;
    TPhysics::GetBounds(minX, minY, maxX, maxY);
    // With depth 50 in a world 1000 by 700, the top edge lies at y 650 and the bump rises to 620
    // at x 500, between x 400 and 600.
    const float w = maxX - minX, top = maxY - depth;
    // Corners first, then the top edge from right to left with a bump in the middle.
    Ref<TZone> floor = TZone::Create({minX, maxY, maxX, maxY, maxX, top, minX + w * 0.6f, top,
                                      minX + w * 0.5f, top - depth * 0.6f, minX + w * 0.4f, top, minX, top},
                                     TZone::FILL, 0.5f, 1, 5);
    floor->SetColor(r, g, b);
    floor->SetName("floor");
    return floor;
}

ScreenLabel LabelAt(const std::string& text, float x, float y) {
    const float sx = TPhysics::ScreenX(x, y), sy = TPhysics::ScreenY(x, y);
    // Shifts left by half the text's estimated width, then 12 pixels up.
    return {sx - LABEL_LETTER_WIDTH / 2 * static_cast<float>(text.size()), sy - 12.0f, text};
}

void DrawLabel(const std::string& text, float x, float y) {
    const ScreenLabel label = LabelAt(text, x, y);
    gfx::DrawText(label.text, label.x, label.y);
}

void DrawBodies(const std::vector<Ref<TAdvBody>>& bodies) {
    for (const Ref<TAdvBody>& body : bodies) body->Draw();
}

void BodyCentre(TAdvBody& body, float& x, float& y) {
    float sx = 0, sy = 0;
    int n = 0;
    for (int s = 0; s < body.mIndex; ++s) {
        // Slots below mIndex can be empty, so only existing masses count towards the average.
        if (!body.MassExists(s)) continue;
        sx += body.MassGetX(s);
        sy += body.MassGetY(s);
        ++n;
    }
    // A body with no masses left gives (0, 0) instead of dividing by zero.
    x = n ? sx / n : 0.0f;
    y = n ? sy / n : 0.0f;
}

}  // namespace sandbox::scenes
