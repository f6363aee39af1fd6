#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

// A 1200-unit world under gravity, the grid on, with every diagnostic collected.
class GridFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = SetDiagnosticHandler([this](const TError& e) { received.push_back(e); });
        ClearLastError();
        TPhysics::Create(1200, 1200, 0.05f, 0, 8);
        TPhysics::UseShiftedGrid(1);
    }
    void TearDown() override {
        SetDiagnosticHandler(previous);
        TPhysics::Free();
        ClearLastError();
    }
    int Warnings() const {
        int n = 0;
        for (const TError& e : received) n += e.code == TErrorCode::GRID_TOO_FINE;
        return n;
    }
    static void UseAutoGridSize(bool on) {
        TWorldSettings settings = TPhysics::GetSettings();
        settings.autoGridSize = on;
        TPhysics::SetSettings(settings);
    }
    // Two discs of radius 9 resting one on the other on the floor, after `steps` steps:
    // the distance between their centres.
    static float StackedDistanceAfter(int steps) {
        Ref<TMass> low = testing::ActiveMass(600, 1191, 9, 1);
        Ref<TMass> high = testing::ActiveMass(600, 1173, 9, 2);
        for (int s = 0; s < steps; ++s) TPhysics::Update();
        return std::hypot(high->posX - low->posX, high->posY - low->posY);
    }

    std::vector<TError> received;
    TDiagnosticHandler previous;
};

TEST_F(GridFitTest, CellsNarrowerThanTwoRadiiAreReportedOnceWithASizeThatFits) {
    TPhysics::SetGridSize(128);  // cells 9.375 units wide
    EXPECT_EQ(Warnings(), 0) << "no masses yet";
    StackedDistanceAfter(200);
    ASSERT_EQ(Warnings(), 1);
    EXPECT_EQ(LastError().code, TErrorCode::GRID_TOO_FINE);
    EXPECT_NE(received.back().message.find("SetGridSize(66)"), std::string::npos) << received.back().message;

    // More masses and steps say nothing more; a new grid size that is still too fine does.
    testing::ActiveMass(300, 300, 9, 3);
    for (int s = 0; s < 10; ++s) TPhysics::Update();
    EXPECT_EQ(Warnings(), 1);
    TPhysics::SetGridSize(100);
    EXPECT_EQ(Warnings(), 2);
    TPhysics::SetGridSize(66);
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(GridFitTest, CellsAsWideAsTwoRadiiHoldTheDiscsApart) {
    TPhysics::SetGridSize(66);
    EXPECT_NEAR(StackedDistanceAfter(200), 18.0f, 0.5f);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(GridFitTest, AutomaticGridSizeFitsTheLargestRadiiAndChangesNothingUnasked) {
    TPhysics::SetGridSize(128);
    EXPECT_FALSE(TPhysics::GetSettings().autoGridSize) << "off unless asked for";
    UseAutoGridSize(true);
    EXPECT_EQ(TPhysics::world->gridsize, TPhysics::MAX_GRID) << "no masses: the finest grid";
    EXPECT_NEAR(StackedDistanceAfter(200), 18.0f, 0.5f);
    EXPECT_EQ(TPhysics::world->gridsize, 66);
    EXPECT_EQ(Warnings(), 0);

    // A larger disc coarsens the grid when it joins, and a radius set larger too.
    Ref<TMass> big = testing::ActiveMass(300, 300, 20, 3);
    EXPECT_EQ(TPhysics::world->gridsize, 41);  // 1200 / (20 + 9)
    big->SetRadius(30);
    EXPECT_EQ(TPhysics::world->gridsize, 30);  // 1200 / (30 + 9)
    TPhysics::SetGridSize(128);
    EXPECT_EQ(TPhysics::world->gridsize, 30) << "the fit overrules the program's size";
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(GridFitTest, WhatCannotMeetIsNotReported) {
    TPhysics::SetGridSize(128);
    // Masses of group 0 collide with nothing, and masses of one group not with each
    // other, however wide (each is wider than a cell here).
    const std::vector<Ref<TMass>> kept = {testing::ActiveMass(100, 100, 12, 0), testing::ActiveMass(200, 100, 12, 0),
                                          testing::ActiveMass(300, 100, 12, 1), testing::ActiveMass(400, 100, 12, 1)};
    EXPECT_EQ(Warnings(), 0);
    TPhysics::UseShiftedGrid(0);
    Ref<TMass> second = testing::ActiveMass(500, 100, 9, 2);
    EXPECT_EQ(Warnings(), 0) << "every pair is tested without the grid";
    TPhysics::UseShiftedGrid(1);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(GridFitTest, AGrowingRadiusIsReported) {
    TPhysics::SetGridSize(64);  // 18.75 units
    Ref<TMass> a = testing::ActiveMass(100, 100, 9, 1);
    Ref<TMass> b = testing::ActiveMass(200, 100, 9, 2);
    EXPECT_EQ(Warnings(), 0);
    a->SetRadius(10);
    EXPECT_EQ(Warnings(), 1);
}

}  // namespace
}  // namespace pliant
