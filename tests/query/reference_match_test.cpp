// The queries against brute force over seeded scenes, with the grid on and off: the
// same objects in the same order, whatever the grid and the quadtrees prune.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <vector>

#include "random_scene.hpp"
#include "reference.hpp"

using namespace pliant;
using namespace pliant::testing;

namespace {

// With no group given, the group test is skipped. Group 0 meets nothing, so its expected lists are
// empty, and 1 to 3 each leave out objects of group 0 and of their own number.
const std::optional<int> kGroups[] = {std::nullopt, 0, 1, 2, 3};

// The size check returns from this helper alone, which keeps want[k] in range; the calling test
// carries on. Floats are compared exactly, with no tolerance, so a query has to arrive at the same
// values as the reference, not merely close ones.
void ExpectSameHits(const std::vector<TRayHit>& got, const std::vector<TRayHit>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].mass, want[k].mass) << k;
        EXPECT_EQ(got[k].zone, want[k].zone) << k;
        EXPECT_EQ(got[k].edge, want[k].edge) << k;
        EXPECT_EQ(got[k].fraction, want[k].fraction) << k;
        EXPECT_EQ(got[k].x, want[k].x) << k;
        EXPECT_EQ(got[k].y, want[k].y) << k;
        EXPECT_EQ(got[k].normalX, want[k].normalX) << k;
        EXPECT_EQ(got[k].normalY, want[k].normalY) << k;
    }
}

// The parameter pairs the scene's seed with the grid switch. The same seed feeds the query
// generator, so the runs with and without the grid get identical queries.
class ReferenceMatch : public ::testing::TestWithParam<std::tuple<unsigned, bool>> {
protected:
    void SetUp() override { scene_ = BuildRandomScene(std::get<0>(GetParam()), std::get<1>(GetParam())); }
    void TearDown() override {
        // Drops the fixture's references to masses and zones before the world is freed.
        scene_ = {};
        TPhysics::Free();
    }

    // Points where discs and outlines are exactly met: on the rims of the masses at
    // whole coordinates and on every zone vertex.
    std::vector<std::pair<float, float>> BorderPoints() const {
        std::vector<std::pair<float, float>> points;
        // The rim point straight along +x: a disc at (100, 40) with radius 8 gives (108, 40).
        for (const Ref<TMass>& m : scene_.exact) points.emplace_back(m->posX + m->radius, m->posY);
        for (const Ref<TZone>& z : scene_.zones) {
            // The area holds x and y alternately, so k steps by two; an empty area adds no points.
            for (std::size_t k = 0; k + 1 < z->area.size(); k += 2) {
                points.emplace_back(z->area[k] + z->offsetX, z->area[k + 1] + z->offsetY);
            }
        }
        return points;
    }

    RandomScene scene_;
    // Seeds 1, 2 and 3 become 8, 15 and 22. Each test gets a fresh fixture, so its draws don't
    // depend on which tests ran before.
    std::mt19937 rng_{std::get<0>(GetParam()) * 7 + 1};
    std::uniform_real_distribution<float> place_{-50.0f, 1050.0f};
    std::uniform_real_distribution<float> extent_{1.0f, 200.0f};
};

TEST_P(ReferenceMatch, PointQueriesFindWhatEverySlotHolds) {
    std::vector<std::pair<float, float>> points = BorderPoints();
    for (int k = 0; k < 300; ++k) points.emplace_back(place_(rng_), place_(rng_));
    std::vector<Ref<TMass>> masses, wantMasses;
    std::vector<Ref<TZone>> zones, wantZones;
    long found = 0;
    for (const auto& [x, y] : points) {
        for (const std::optional<int>& group : kGroups) {
            // The reference applies the tolerance to zones alone, so the expected masses are the
            // same for all three values.
            for (const float tolerance : {0.0f, TQuery::LINE_TOLERANCE, 15.0f}) {
                TQuery::Point(x, y, masses, zones, group, tolerance);
                ReferencePoint(x, y, group, tolerance, wantMasses, wantZones);
                // Comparing whole vectors checks order too: nearest first, with equal distances
                // left in slot order.
                ASSERT_EQ(masses, wantMasses) << x << ", " << y;
                ASSERT_EQ(zones, wantZones) << x << ", " << y;
                found += static_cast<long>(masses.size() + zones.size());
            }
        }
    }
    EXPECT_GT(found, 0);  // the scene is not empty where the points fall
}

TEST_P(ReferenceMatch, BoxQueriesFindWhatEverySlotHolds) {
    std::vector<Ref<TMass>> masses, wantMasses;
    std::vector<Ref<TZone>> zones, wantZones;
    std::vector<std::array<float, 4>> boxes;
    // Boxes with an edge exactly on a rim point or a zone vertex.
    for (const auto& [x, y] : BorderPoints()) boxes.push_back({x, y - 5, x + 10, y + 5});
    for (int k = 0; k < 300; ++k) {
        const float x = place_(rng_), y = place_(rng_);
        // Extents are at least 1, so the minimum corner stays below the maximum.
        boxes.push_back({x, y, x + extent_(rng_), y + extent_(rng_)});
    }
    long found = 0;
    for (const auto& b : boxes) {
        for (const std::optional<int>& group : kGroups) {
            TQuery::Box(b[0], b[1], b[2], b[3], masses, zones, group);
            ReferenceBox(b[0], b[1], b[2], b[3], group, wantMasses, wantZones);
            ASSERT_EQ(masses, wantMasses) << b[0] << ", " << b[1];
            ASSERT_EQ(zones, wantZones) << b[0] << ", " << b[1];
            found += static_cast<long>(masses.size() + zones.size());
        }
    }
    EXPECT_GT(found, 0);
}

TEST_P(ReferenceMatch, RayCastsFindWhatEverySlotHolds) {
    std::vector<TRayHit> hits;
    long found = 0;
    for (int k = 0; k < 300; ++k) {
        const float x = place_(rng_), y = place_(rng_);
        // Taking 100 from an extent of 1 to 200 gives -99 to 100, so rays run in all directions:
        // from x = 400, a draw of 30 ends at 330 and one of 150 at 450.
        const float x2 = x + extent_(rng_) - 100.0f, y2 = y + extent_(rng_) - 100.0f;
        for (const std::optional<int>& group : kGroups) {
            TQuery::RayAll(x, y, x2, y2, hits, group);
            const std::vector<TRayHit> want = ReferenceRay(x, y, x2, y2, group);
            ExpectSameHits(hits, want);
            TRayHit first;
            // The first hit must be the front of the full list, including its tie rule of masses
            // before zones at equal fractions. When nothing is hit, the result is 0 and first is
            // not examined.
            ASSERT_EQ(TQuery::RayFirst(x, y, x2, y2, first, group), want.empty() ? 0 : 1);
            if (!want.empty()) ExpectSameHits({first}, {want.front()});
            found += static_cast<long>(hits.size());
        }
    }
    EXPECT_GT(found, 0);
}

// Three seeds with the grid off and on make six runs of each test.
INSTANTIATE_TEST_SUITE_P(Scenes, ReferenceMatch,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u), ::testing::Bool()));

}  // namespace
