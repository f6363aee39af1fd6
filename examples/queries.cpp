// Asking the world what is where: a point query under the mouse, a box query for a
// selection rectangle, a ray cast for a line of sight, and the boxes around a body, a
// zone and the world. A row of balls rests on a floor; every figure it prints can be
// checked by hand.

#include <cstdio>
#include <vector>

#include <pliant/pliant.hpp>
using namespace pliant;

int main() {
    TPhysics::Create(800, 600, 0, 0, 4);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(32);

    // Five balls of radius 10 in a row, 30 apart, in group 1; a floor in group 2.
    std::vector<Ref<TMass>> balls;
    Ref<TBody> row = TBody::New();
    for (int k = 0; k < 5; ++k) {
        balls.push_back(TMass::Create(100 + 30.0f * k, 300, 1, 10, 0.5f, 1));
        if (k > 0) TConstraint::Create(balls[k - 1], balls[k], 0, 1)->Assign(row);
    }
    Ref<TZone> floor = TZone::Create({0, 400, 800, 400, 800, 450, 0, 450}, TZone::FILL, 0.5f, 2, 5);
    TPhysics::Update();

    // [point query]
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    TQuery::Point(135, 302, masses, zones);  // masses nearest first, then the zones there
    // [point query]
    std::printf("point: masses %d, first at x %.0f; zones %d\n", static_cast<int>(masses.size()),
                masses.empty() ? 0.0f : masses[0]->GetX(), static_cast<int>(zones.size()));

    // [box query]
    TQuery::Box(95, 290, 165, 310, masses, zones);  // every disc the rectangle touches
    // [box query]
    std::printf("box: masses %d, zones %d\n", static_cast<int>(masses.size()), static_cast<int>(zones.size()));

    // [ray cast]
    TRayHit hit;
    if (TQuery::RayFirst(0, 300, 800, 300, hit)) {
        std::printf("ray: first hit at x %.0f, fraction %.4f, normal (%.0f, %.0f)\n", hit.x, hit.fraction,
                    hit.normalX, hit.normalY);
    }
    std::vector<TRayHit> hits;
    TQuery::RayAll(400, 0, 400, 600, hits, 1);  // seen as group 1 would: the balls are not
    // [ray cast]
    std::printf("ray down: %d hits, first %s at y %.0f\n", static_cast<int>(hits.size()),
                hits.empty() ? "none" : hits[0].zone ? "zone" : "mass", hits.empty() ? 0.0f : hits[0].y);

    // [extents]
    TExtent around = TExtent::OfBody(row);
    TExtent ground = TExtent::OfZone(floor);
    TExtent everything = TExtent::OfWorld();
    // [extents]
    std::printf("body (%.0f, %.0f)-(%.0f, %.0f)\n", around.minX, around.minY, around.maxX, around.maxY);
    std::printf("zone (%.0f, %.0f)-(%.0f, %.0f)\n", ground.minX, ground.minY, ground.maxX, ground.maxY);
    std::printf("world (%.0f, %.0f)-(%.0f, %.0f)\n", everything.minX, everything.minY, everything.maxX,
                everything.maxY);
    return 0;
}
