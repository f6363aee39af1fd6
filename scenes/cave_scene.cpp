#include <scenes/cave_scene.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <pliant/core/physics.hpp>
#include <pliant/platform/random.hpp>
#include <scenes/soft_box_scene.hpp>

namespace pliant::scenes {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// A small generator whose sequence is the same on every platform.
class Lcg {
public:
    explicit Lcg(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    /// Uniform in [0, 1).
    double Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint64_t state_;
};

// A ragged ring: the radius wobbles so the outline is concave in places.
std::vector<float> Ring(double cx, double cy, double rx, double ry, int vertices, double ragged, Lcg& rng) {
    std::vector<float> xy;
    xy.reserve(2 * static_cast<std::size_t>(vertices));
    const double phase = rng.Range(0, kTwoPi);
    for (int k = 0; k < vertices; ++k) {
        const double a = kTwoPi * k / vertices;
        const double wobble = 1.0 - ragged * (0.5 + 0.25 * std::sin(5 * a + phase) + 0.25 * rng.Next());
        xy.push_back(static_cast<float>(cx + rx * wobble * std::cos(a)));
        xy.push_back(static_cast<float>(cy + ry * wobble * std::sin(a)));
    }
    return xy;
}

}  // namespace

Cave BuildCave(int wallVertices, int rockCount, unsigned seed) {
    float minX, minY, maxX, maxY;
    TPhysics::GetBounds(minX, minY, maxX, maxY);
    const double w = maxX - minX, h = maxY - minY;
    const double cx = minX + w / 2, cy = minY + h / 2;
    Lcg rng(seed);

    Cave cave;
    // The outline stays inside the bounds, so the walls hold masses before the bounds do.
    cave.walls = TZone::Create(Ring(cx, cy, w * 0.49, h * 0.49, wallVertices, 0.12, rng), TZone::HOLE, 0.4f, 1, 7);
    cave.walls->SetName("cave walls");

    // Rocks on a jittered row across the lower half, where falling boxes land on them.
    for (int k = 0; k < rockCount; ++k) {
        const int vertices = 8 + static_cast<int>(rng.Next() * 9);
        const int columns = (rockCount + 1) / 2;
        const bool upper = k < columns;
        const double col = (k % columns + 0.5) / columns, row = upper ? 0.62 : 0.76;
        // The lower row is narrower, as the cave is there.
        const double left = upper ? 0.18 : 0.28, span = upper ? 0.64 : 0.44;
        const double rx = rng.Range(0.015, 0.03) * w, ry = rng.Range(0.015, 0.03) * h;
        const double x = minX + w * (left + span * col) + rng.Range(-0.01, 0.01) * w;
        const double y = minY + h * row + rng.Range(-0.02, 0.02) * h;
        Ref<TZone> rock = TZone::Create(Ring(0, 0, rx, ry, vertices, 0.4, rng), TZone::FILL, 0.6f, 1, 4);
        rock->Position(static_cast<float>(x), static_cast<float>(y));
        rock->SetName("rock");
        cave.rocks.push_back(rock);
    }
    return cave;
}

namespace {

// Whether a box centred at (x, y) would start inside a rock's bounding box, with room for
// the box around it.
bool NearRock(const Cave& cave, float x, float y) {
    constexpr float ROOM = 60.0f;
    for (const Ref<TZone>& rock : cave.rocks) {
        const std::vector<float>& a = rock->area;
        float minX = a[0], maxX = a[0], minY = a[1], maxY = a[1];
        for (std::size_t k = 2; k + 1 < a.size(); k += 2) {
            minX = std::min(minX, a[k]);
            maxX = std::max(maxX, a[k]);
            minY = std::min(minY, a[k + 1]);
            maxY = std::max(maxY, a[k + 1]);
        }
        if (x > rock->offsetX + minX - ROOM && x < rock->offsetX + maxX + ROOM && y > rock->offsetY + minY - ROOM &&
            y < rock->offsetY + maxY + ROOM)
            return true;
    }
    return false;
}

}  // namespace

CaveScene BuildCaveScene(const CaveSceneOptions& options) {
    TPhysics::Create(options.worldSize, options.worldSize, options.gravity, 0, options.iterations);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(128);
    CaveScene scene;
    scene.cave = BuildCave();
    SeedRnd(options.seed);
    const float c = options.worldSize / 2, reach = options.worldSize * 0.38f;
    scene.boxes.reserve(static_cast<std::size_t>(std::max(options.boxes, 0)));
    while (static_cast<int>(scene.boxes.size()) < options.boxes) {
        // Anywhere well inside the walls, above the lower row of rocks.
        const float x = Rnd(c - reach, c + reach), y = Rnd(c - reach, options.worldSize * 0.7f);
        const float dx = (x - c) / reach, dy = (y - c) / reach;
        if (dx * dx + dy * dy > 1.0f || NearRock(scene.cave, x, y)) continue;
        scene.boxes.push_back(AddSoftBox(x, y, 0, 0, 0));
    }
    if (!options.zones) {
        scene.cave.walls->DeActivate();
        for (const Ref<TZone>& rock : scene.cave.rocks) rock->DeActivate();
    }
    return scene;
}

}  // namespace pliant::scenes
