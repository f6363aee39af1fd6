// The geometry of single discs and zones, worked out by hand: borders count, a ray
// reports where and how it meets, and the group rule is the step's.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <pliant/pliant.hpp>

#include "../support/world_fixture.hpp"

using namespace pliant;
using pliant::testing::WorldTest;

namespace {

const std::vector<float> kSquare = {0, 0, 100, 0, 100, 100, 0, 100};

// A mass registered and filed by its own activation reference; the world's end frees it.
Ref<TMass> ActiveMass(float x, float y, float radius, int group) {
    Ref<TMass> m = TMass::Create(x, y, 1, radius, 0, group);
    m->AddRef();
    return m;
}

Ref<TZone> SquareZone(int style, float x, float y, int group) {
    Ref<TZone> z = TZone::Create(kSquare, style, 0, group, 4);
    z->Position(x, y);
    return z;
}

using GeometryTest = WorldTest;

TEST_F(GeometryTest, PointQueryBordersCount) {
    Ref<TMass> m = ActiveMass(500, 500, 10, 1);
    Ref<TZone> fill = SquareZone(TZone::FILL, 100, 100, 1);
    Ref<TZone> line = SquareZone(TZone::LINE, 300, 100, 1);
    Ref<TZone> loop = SquareZone(TZone::LOOP, 300, 300, 1);
    Ref<TZone> hole = SquareZone(TZone::HOLE, 100, 300, 1);
    struct Case {
        float x, y, tolerance;
        bool mass;
        std::vector<Ref<TZone>> zones;
    };
    const Case cases[] = {
        {510, 500, 0, true, {hole}},         // exactly on the disc's rim
        {510.001f, 500, 0, false, {hole}},   // just past it
        {150, 150, 0, false, {fill, hole}},  // inside the filled square
        {150, 350, 0, false, {}},            // inside the hole: free space
        {350, 100, 0, false, {line, hole}},  // on the line's first edge, tolerance 0
        {350, 99, 0.999f, false, {hole}},    // just out of reach of the line
        {350, 99, 1, false, {line, hole}},   // just within reach
        {300, 150, 0, false, {hole}},        // the LINE has no closing edge
        {300, 350, 0, false, {loop, hole}},  // the LOOP has
        {350, 350, 0, false, {hole}},        // inside the loop, away from its outline
    };
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    for (const Case& c : cases) {
        TQuery::Point(c.x, c.y, masses, zones, std::nullopt, c.tolerance);
        EXPECT_EQ(masses.size(), c.mass ? 1u : 0u) << c.x << ", " << c.y;
        std::sort(zones.begin(), zones.end(), [](auto& a, auto& b) { return a->aIndex < b->aIndex; });
        EXPECT_EQ(zones, c.zones) << c.x << ", " << c.y;
    }
}

TEST_F(GeometryTest, PointQueryPutsTheNearestFirstAndTiesInSlotOrder) {
    Ref<TMass> far = ActiveMass(520, 500, 30, 1);
    Ref<TMass> tieA = ActiveMass(505, 500, 10, 1);
    Ref<TMass> near = ActiveMass(501, 500, 10, 1);
    Ref<TMass> tieB = ActiveMass(495, 500, 10, 1);
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    TQuery::Point(500, 500, masses, zones);
    const std::vector<Ref<TMass>> want = tieA->aIndex < tieB->aIndex ? std::vector{near, tieA, tieB, far}
                                                                     : std::vector{near, tieB, tieA, far};
    EXPECT_EQ(masses, want);
}

TEST_F(GeometryTest, BoxQueryMeetsDiscsAndZonesAtTheirBorders) {
    Ref<TMass> m = ActiveMass(500, 500, 10, 1);
    Ref<TZone> fill = SquareZone(TZone::FILL, 100, 100, 1);
    Ref<TZone> loop = SquareZone(TZone::LOOP, 300, 100, 1);
    struct Case {
        float minX, minY, maxX, maxY;
        bool mass;
        std::vector<Ref<TZone>> zones;
    };
    const Case cases[] = {
        {510, 490, 520, 510, true, {}},          // touches the disc's rim
        {510.01f, 490, 520, 510, false, {}},     // misses it
        {508, 508, 520, 520, false, {}},         // 8^2 + 8^2 > 10^2: the corner is off the disc
        {507, 507, 520, 520, true, {}},          // 7^2 + 7^2 < 10^2
        {120, 120, 130, 130, false, {fill}},     // wholly inside the filled square
        {320, 120, 330, 130, false, {}},         // inside the loop, meeting no edge
        {400, 120, 410, 130, false, {loop}},     // touching the loop's right edge
        {0, 0, 1000, 1000, true, {fill, loop}},  // around everything
    };
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    for (const Case& c : cases) {
        TQuery::Box(c.minX, c.minY, c.maxX, c.maxY, masses, zones);
        EXPECT_EQ(masses.size(), c.mass ? 1u : 0u) << c.minX << ", " << c.minY;
        EXPECT_EQ(zones, c.zones) << c.minX << ", " << c.minY;
    }
}

TEST_F(GeometryTest, RayReportsPointNormalAndFraction) {
    Ref<TMass> m = ActiveMass(500, 500, 10, 1);
    Ref<TZone> fill = SquareZone(TZone::FILL, 100, 100, 1);
    struct Case {
        float x1, y1, x2, y2;
        bool mass;
        float fraction, x, y, nx, ny;
    };
    const Case cases[] = {
        {400, 500, 600, 500, true, 0.45f, 490, 500, -1, 0},  // head on from the left
        {500, 400, 500, 600, true, 0.45f, 500, 490, 0, -1},  // from above
        {500, 500, 600, 500, true, 0, 500, 500, -1, 0},      // starting inside: fraction 0, facing back
        {50, 150, 250, 150, false, 0.25f, 100, 150, -1, 0},  // into the square's left edge
        {150, 250, 150, 50, false, 0.25f, 150, 200, 0, 1},   // up into its bottom edge
    };
    for (const Case& c : cases) {
        TRayHit hit;
        ASSERT_EQ(TQuery::RayFirst(c.x1, c.y1, c.x2, c.y2, hit), 1) << c.x1 << ", " << c.y1;
        EXPECT_EQ(bool(hit.mass), c.mass);
        EXPECT_EQ(bool(hit.zone), !c.mass);
        EXPECT_FLOAT_EQ(hit.fraction, c.fraction);
        EXPECT_FLOAT_EQ(hit.x, c.x);
        EXPECT_FLOAT_EQ(hit.y, c.y);
        EXPECT_NEAR(hit.normalX, c.nx, 1e-6f);
        EXPECT_NEAR(hit.normalY, c.ny, 1e-6f);
    }
    // Through the whole square: in at its left edge, out at its right, by fraction.
    std::vector<TRayHit> hits;
    ASSERT_EQ(TQuery::RayAll(50, 150, 250, 150, hits), 2);
    EXPECT_FLOAT_EQ(hits[0].fraction, 0.25f);
    EXPECT_FLOAT_EQ(hits[1].fraction, 0.75f);
    EXPECT_EQ(hits[1].normalX, -1.0f);  // the far edge too faces the ray's start
    // Grazing the disc's rim is a hit; a hair beside it is not.
    TRayHit hit;
    EXPECT_EQ(TQuery::RayFirst(400, 510, 600, 510, hit), 1);
    EXPECT_EQ(TQuery::RayFirst(400, 510.01f, 600, 510.01f, hit), 0);
}

TEST_F(GeometryTest, GroupsFollowTheStepsRule) {
    Ref<TMass> m0 = ActiveMass(500, 500, 10, 0);
    Ref<TMass> m3 = ActiveMass(500, 500, 10, 3);
    Ref<TMass> m5 = ActiveMass(500, 500, 10, 5);
    Ref<TZone> z0 = SquareZone(TZone::FILL, 450, 450, 0);
    Ref<TZone> z3 = SquareZone(TZone::FILL, 450, 450, 3);
    Ref<TZone> z5 = SquareZone(TZone::FILL, 450, 450, 5);
    struct Case {
        std::optional<int> group;
        std::vector<Ref<TMass>> masses;
        std::vector<Ref<TZone>> zones;
    };
    const Case cases[] = {
        {std::nullopt, {m0, m3, m5}, {z0, z3, z5}},  // no group sees everything
        {0, {}, {}},                                 // group 0 meets nothing
        {3, {m5}, {z5}},                             // not its own group, nor group 0
        {7, {m3, m5}, {z3, z5}},
    };
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    std::vector<TRayHit> hits;
    for (const Case& c : cases) {
        TQuery::Box(490, 490, 510, 510, masses, zones, c.group);
        EXPECT_EQ(masses, c.masses);
        EXPECT_EQ(zones, c.zones);
        TQuery::Point(500, 500, masses, zones, c.group);
        EXPECT_EQ(masses.size(), c.masses.size());
        EXPECT_EQ(zones.size(), c.zones.size());
        EXPECT_EQ(TQuery::RayAll(400, 500, 600, 500, hits, c.group),
                  static_cast<int>(c.masses.size() + 2 * c.zones.size()));
    }
}

TEST_F(GeometryTest, BadInputGivesAnEmptyAnswer) {
    ActiveMass(500, 500, 10, 1);
    SquareZone(TZone::HOLE, 100, 100, 1);  // solid almost everywhere
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float a, b, c, d;
    };
    // (a, b) is the point and the box's minimum, (c, d) the box's maximum; the ray runs (a, b)-(c, d).
    const Case cases[] = {
        {"not a number", nan, 500, 510, 510},
        {"infinite", 500, -inf, 510, 510},
        {"infinite end", 500, 500, inf, 510},
        {"end not a number", 500, 500, 510, nan},
        {"no length or width", 500, 500, 500, 500},
        {"inverted", 510, 510, 490, 490},
        {"flat", 490, 500, 510, 500},
    };
    std::vector<Ref<TMass>> masses = {Ref<TMass>(TMass::New())};
    std::vector<Ref<TZone>> zones = {TZone::New()};
    std::vector<TRayHit> hits(3);
    for (const Case& c : cases) {
        if (!std::isfinite(c.a) || !std::isfinite(c.b)) {
            EXPECT_EQ(TQuery::Point(c.a, c.b, masses, zones), 0) << c.what;
            EXPECT_TRUE(masses.empty() && zones.empty()) << c.what;
        }
        EXPECT_EQ(TQuery::Box(c.a, c.b, c.c, c.d, masses, zones), 0) << c.what;
        EXPECT_TRUE(masses.empty() && zones.empty()) << c.what;
        const bool ray = c.what != std::string("inverted") && c.what != std::string("flat");
        if (ray) {
            EXPECT_EQ(TQuery::RayAll(c.a, c.b, c.c, c.d, hits), 0) << c.what;
            EXPECT_TRUE(hits.empty()) << c.what;
            TRayHit hit;
            EXPECT_EQ(TQuery::RayFirst(c.a, c.b, c.c, c.d, hit), 0) << c.what;
            EXPECT_FALSE(hit.mass || hit.zone) << c.what;
        }
    }
    for (const float tolerance : {-1.0f, nan, inf}) {
        EXPECT_EQ(TQuery::Point(500, 500, masses, zones, std::nullopt, tolerance), 0) << tolerance;
    }
    // Masses and zones whose own numbers are bad are simply not met.
    Ref<TMass> wild = ActiveMass(nan, 500, 10, 1);
    Ref<TMass> huge = ActiveMass(700, 700, inf, 1);
    Ref<TMass> negative = ActiveMass(800, 800, -5, 1);
    EXPECT_EQ(TQuery::Box(0, 0, 1000, 1000, masses, zones), 3);  // the first mass, huge, the zone
    TQuery::Point(800, 800, masses, zones);
    EXPECT_EQ(masses, std::vector<Ref<TMass>>{huge});
}

}  // namespace
