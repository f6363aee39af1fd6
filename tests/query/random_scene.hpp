#pragma once
// A seeded world of masses of mixed sizes and groups and zones of every style, stepped
// a few times so that the masses have moved since they were filed in the grid, then a
// few masses at whole coordinates whose rims the tests touch exactly.

#include <cmath>
#include <random>
#include <vector>

#include <pliant/pliant.hpp>

namespace pliant::testing {

struct RandomScene {
    std::vector<Ref<TBody>> bodies;
    std::vector<Ref<TZone>> zones;
    // Masses at whole coordinates with whole radii, placed after the steps: their rims
    // lie exactly on whole coordinates too.
    std::vector<Ref<TMass>> exact;
};

// A star-shaped outline of `n` vertices around the origin.
inline std::vector<float> RandomOutline(std::mt19937& rng, int n, float size) {
    std::uniform_real_distribution<float> radius(size * 0.4f, size);
    std::vector<float> xy;
    for (int k = 0; k < n; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
        const float r = radius(rng);
        xy.push_back(std::round(r * std::cos(a)));
        xy.push_back(std::round(r * std::sin(a)));
    }
    return xy;
}

inline RandomScene BuildRandomScene(unsigned seed, bool gridOn) {
    RandomScene scene;
    TPhysics::Create(1000, 1000, 0, 0, 2);
    TPhysics::UseShiftedGrid(gridOn ? 1 : 0);
    TPhysics::SetGridSize(16);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> place(0.0f, 1000.0f), size(1.0f, 24.0f), drift(-3.0f, 3.0f);
    const int groups[] = {0, 1, 2, 3, -1};
    for (int k = 0; k < 300; ++k) {
        // Pairs of masses joined by a constraint keep themselves active through a body.
        const float x = place(rng), y = place(rng);
        const int group = groups[rng() % 5];
        Ref<TMass> a = TMass::Create(x, y, 1, std::round(size(rng)), 0.5f, group);
        Ref<TMass> b = TMass::Create(x + 30, y, 1, std::round(size(rng)), 0.5f, group);
        a->SetVelocity(drift(rng), drift(rng));
        Ref<TBody> body = TBody::New();
        TConstraint::Create(a, b, 0, 0.5f)->Assign(body);
        scene.bodies.push_back(body);
    }
    for (int k = 0; k < 12; ++k) {
        const int style = k % 4;
        Ref<TZone> z = TZone::Create(RandomOutline(rng, 5 + k % 4, 60.0f), style, 0.5f, groups[k % 5], 4);
        z->Position(std::round(place(rng)), std::round(place(rng)));
        scene.zones.push_back(z);
    }
    for (int step = 0; step < 5; ++step) TPhysics::Update();
    std::uniform_int_distribution<int> whole(0, 1000), radius(1, 20);
    for (int k = 0; k < 20; ++k) {
        const float x = static_cast<float>(whole(rng)), y = static_cast<float>(whole(rng));
        Ref<TMass> a = TMass::Create(x, y, 1, static_cast<float>(radius(rng)), 0.5f, groups[k % 5]);
        Ref<TMass> b = TMass::Create(x, y + 40, 1, static_cast<float>(radius(rng)), 0.5f, groups[k % 5]);
        Ref<TBody> body = TBody::New();
        TConstraint::Create(a, b, 0, 0.5f)->Assign(body);
        scene.bodies.push_back(body);
        scene.exact.push_back(a);
        scene.exact.push_back(b);
    }
    return scene;
}

}  // namespace pliant::testing
