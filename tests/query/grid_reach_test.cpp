// With the grid on, a query finds discs far wider than a cell, and masses that came
// after the last step, however small the cells.

#include <gtest/gtest.h>

#include <vector>

#include <pliant/pliant.hpp>

#include "../support/world_fixture.hpp"

using namespace pliant;
using pliant::testing::WorldTest;

namespace {

class GridReachTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        TPhysics::UseShiftedGrid(1);
        TPhysics::SetGridSize(TPhysics::MAX_GRID);  // cells about 6 units wide
    }

    static Ref<TMass> ActiveMass(float x, float y, float radius) {
        Ref<TMass> m = TMass::Create(x, y, 1, radius, 0, -1);
        m->AddRef();
        return m;
    }

    std::vector<Ref<TMass>> masses_;
    std::vector<Ref<TZone>> zones_;
};

TEST_F(GridReachTest, FindsDiscsManyCellsWide) {
    Ref<TMass> wide = ActiveMass(400, 300, 100);
    ActiveMass(100, 100, 2);
    TPhysics::Update();
    TQuery::Point(wide->posX + 99, wide->posY, masses_, zones_);
    EXPECT_EQ(masses_, std::vector<Ref<TMass>>{wide});
    TQuery::Box(wide->posX - 5, wide->posY + 95, wide->posX + 5, wide->posY + 120, masses_, zones_);
    EXPECT_EQ(masses_, std::vector<Ref<TMass>>{wide});
    TRayHit hit;
    ASSERT_EQ(TQuery::RayFirst(wide->posX + 150, wide->posY, wide->posX + 99, wide->posY, hit), 1);
    EXPECT_EQ(hit.mass, wide);
}

// A mass filed at its turn of the pass and then pushed many cells away is found where
// it ends, at its far edge, after a step of either path: the reach counts how far discs
// left their cells, not only how wide they are.
TEST_F(GridReachTest, FindsMassesPushedOutOfTheirCellDuringTheStep) {
    for (const bool reference : {false, true}) {
        SCOPED_TRACE(reference ? "reference step" : "fast step");
        TWorldSettings settings = TPhysics::GetSettings();
        settings.referenceStep = reference;
        TPhysics::SetSettings(settings);
        Ref<TMass> pushed = ActiveMass(300, 300, 30);
        Ref<TMass> wall = ActiveMass(301, 300, 40);
        wall->frozen = true;
        TPhysics::Update();
        ASSERT_LT(pushed->posX, 240.0f);
        TQuery::Point(pushed->posX - 29, pushed->posY, masses_, zones_);
        EXPECT_EQ(masses_, std::vector<Ref<TMass>>{pushed});
        pushed->SubRef();
        wall->SubRef();
    }
}

TEST_F(GridReachTest, FindsMassesAddedSinceTheLastStep) {
    ActiveMass(100, 100, 2);
    TPhysics::Update();
    TQuery::Point(500, 300, masses_, zones_);  // the reach is measured for this step
    EXPECT_TRUE(masses_.empty());
    Ref<TMass> late = ActiveMass(560, 300, 80);
    TQuery::Point(500, 300, masses_, zones_);
    EXPECT_EQ(masses_, std::vector<Ref<TMass>>{late});
}

}  // namespace
