#include <scenes/soft_box_scene.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include <pliant/core/detail/angles.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/random.hpp>

namespace pliant::scenes {
namespace {

// The demo's box as stored: mass 0 at the centre, masses 1..4 at the corners.
struct BoxMass {
    float x, y, weight, radius;
};
constexpr std::array<BoxMass, 5> BOX_MASSES = {{
    {400, 300, 1, 30},
    {390, 290, 10, 20},
    {410, 290, 10, 20},
    {390, 310, 10, 20},
    {410, 310, 10, 20},
}};
constexpr float BOX_FRICTION = 0.5f;

struct BoxConstraint {
    int first, second;
    float restLength;
};
constexpr std::array<BoxConstraint, 8> BOX_CONSTRAINTS = {{
    {1, 2, 20.0f},
    {3, 1, 20.0f},
    {1, 4, 28.284271f},
    {2, 3, 28.284271f},
    {4, 2, 20.0f},
    {3, 4, 20.0f},
    {0, 1, 14.142136f},
    {0, 4, 14.142136f},
}};

// Placement margin: a box's centre mass keeps this far from the edges.
constexpr float EDGE = 60.0f;

}  // namespace

Ref<TBody> AddSoftBox(float x, float y, float spin, float vx, float vy) {
    const BoxMass& ref = BOX_MASSES[0];
    std::array<Ref<TMass>, 5> masses;
    int group = -1;  // the first mass takes a fresh group, the others share it
    for (size_t k = 0; k < masses.size(); ++k) {
        const BoxMass& s = BOX_MASSES[k];
        // Placed as a body's Position places its masses: offsets from the centre mass.
        masses[k] = TMass::Create((x + s.x) - ref.x, (y + s.y) - ref.y, s.weight, s.radius, BOX_FRICTION, group);
        group = masses[0]->GetColGroup();
    }
    // A body's Spin: each mass turns about the centre mass by a push that stays as
    // velocity. Then a body's Move: the drift, also as velocity.
    const float cx = masses[0]->posX, cy = masses[0]->posY;
    for (const Ref<TMass>& m : masses) {
        const float dx = m->posX - cx, dy = m->posY - cy;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float t = ATan2Deg(dy, dx) + spin;
        m->Move(CosDeg(t) * d - dx, SinDeg(t) * d - dy);
    }
    for (const Ref<TMass>& m : masses) m->Move(vx, vy);

    Ref<TBody> body = TBody::New();
    for (const BoxConstraint& c : BOX_CONSTRAINTS) {
        TConstraint::Create(masses[c.first], masses[c.second], c.restLength, 1.0f)->Assign(body);
    }
    return body;
}

std::vector<Ref<TBody>> BuildSoftBoxScene(const SoftBoxOptions& options) {
    TPhysics::Create(options.worldSize, options.worldSize, 0, 0, options.iterations);
    TPhysics::UseShiftedGrid(options.gridOn);
    TPhysics::SetGridSize(options.gridSize);
    SeedRnd(options.seed);
    struct Placement {
        float x, y, spin, vx, vy;
    };
    std::vector<Placement> places(static_cast<size_t>(std::max(options.boxes, 0)));
    for (Placement& p : places) {
        // Drawn in the demo's order (place, spin, vertical drift, horizontal drift),
        // with the height random too so that boxes cover the whole world.
        p.x = Rnd(EDGE, options.worldSize - EDGE);
        p.y = Rnd(EDGE, options.worldSize - EDGE);
        p.spin = Rnd(-45, 45);
        p.vy = Rnd(-10, 10);
        p.vx = Rnd(-10, 10);
    }
    if (options.inRowOrder) {
        const float ratio = static_cast<float>(options.gridSize) / options.worldSize;
        auto cellOf = [ratio](const Placement& p) {
            return std::pair(static_cast<int>(p.y * ratio), static_cast<int>(p.x * ratio));
        };
        std::stable_sort(places.begin(), places.end(),
                         [&](const Placement& a, const Placement& b) { return cellOf(a) < cellOf(b); });
    }
    std::vector<Ref<TBody>> boxes;
    boxes.reserve(places.size());
    for (const Placement& p : places) boxes.push_back(AddSoftBox(p.x, p.y, p.spin, p.vx, p.vy));
    return boxes;
}

std::uint64_t PositionsHash() {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](float v) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) {
            h ^= (bits >> (8 * k)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    TMass::ApplyToActive([&](Ref<TMass> m) {
        mix(m->posX);
        mix(m->posY);
        return 0;
    });
    return h;
}

}  // namespace pliant::scenes
