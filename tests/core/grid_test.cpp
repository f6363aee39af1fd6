#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

std::vector<TMass*> cellList(int gx, int gy) { return TPhysics::world->shiftgrid.List(gx, gy); }

Ref<TMass> activeAt(float x, float y) {
    Ref<TMass> m = TMass::Create(x, y, 1, 1, 0, 1);
    m->AddRef();
    return m;
}

TEST_F(WorldTest, CellOfAPositionIsClampedToTheGrid) {
    TPhysics::Create(7680, 7680, 0, 0, 1);
    TPhysics::SetGridSize(128);
    struct Case {
        float x, y;
        int gx, gy;
    } cases[] = {
        {59.9f, 60, 0, 1},      {-5, 9000, 0, 127},   {7679, 0, 127, 0},
        {1e30f, -1e30f, 127, 0}, {3840, 3839.9f, 64, 63},
    };
    for (const Case& k : cases) {
        Ref<TMass> m = activeAt(k.x, k.y);
        EXPECT_EQ(m->gridx, k.gx) << k.x << "," << k.y;
        EXPECT_EQ(m->gridy, k.gy) << k.x << "," << k.y;
    }
    TPhysics::Create(800, 800, 0, 0, 1);
    Ref<TMass> m = activeAt(450, 50);
    EXPECT_EQ(m->gridx, 4);
    EXPECT_EQ(m->gridy, 0);
}

TEST_F(WorldTest, CellListsKeepFilingOrderAndRefilingMovesToTheEnd) {
    Ref<TMass> a = activeAt(10, 10), b = activeAt(20, 20), c = activeAt(30, 30);
    EXPECT_EQ(cellList(0, 0), (std::vector<TMass*>{a.get(), b.get(), c.get()}));
    a->AddToGrid();
    EXPECT_EQ(cellList(0, 0), (std::vector<TMass*>{b.get(), c.get(), a.get()}));
    b->Position(150, 10);
    b->AddToGrid();
    EXPECT_EQ(cellList(0, 0), (std::vector<TMass*>{c.get(), a.get()}));
    EXPECT_EQ(cellList(1, 0), (std::vector<TMass*>{b.get()}));
    c->SubRef();
    EXPECT_EQ(cellList(0, 0), (std::vector<TMass*>{a.get()}));
    EXPECT_FALSE(TGrid::IsFiled(*c));
}

TEST_F(WorldTest, ReactivatedMassIsListedOnce) {
    Ref<TMass> a = activeAt(10, 10);
    a->SubRef();
    a->AddRef();
    a->AddToGrid();
    EXPECT_EQ(cellList(0, 0), (std::vector<TMass*>{a.get()}));
}

TEST_F(WorldTest, MassesOfAReplacedWorldLeaveTheNewGridAlone) {
    Ref<TMass> old1 = activeAt(10, 10), old2 = activeAt(20, 20);
    TPhysics::Create(800, 600, 0, 0, 1);
    Ref<TMass> fresh = activeAt(15, 15);
    EXPECT_FALSE(TGrid::IsFiled(*old1));
    old1->SubRef();
    old2->AddToGrid();  // files it in the new grid, behind the fresh mass
    EXPECT_EQ(cellList(0, 0), (std::vector<TMass*>{fresh.get(), old2.get()}));
    old2 = nullptr;  // destroyed while filed: it unlinks itself
    EXPECT_EQ(cellList(0, 0), (std::vector<TMass*>{fresh.get()}));

    TPhysics::Free();
    EXPECT_FALSE(TGrid::IsFiled(*fresh));
    fresh->AddToGrid();  // no world: nothing to file in
    fresh->SubRef();
    EXPECT_EQ(fresh->aIndex, -1);
}

// Random filing, unfiling and stepping on a small crowded grid, checked cell by cell
// against plain lists: runs that outgrow their room, move and are reclaimed, masses
// filed by hand outside the registry, and the step's batch re-filing all keep the
// lists in filing order.
TEST_F(WorldTest, CellListsFollowAReferenceModel) {
    TPhysics::Create(800, 800, 0, 0, 0);  // no iterations: a step only integrates and re-files
    constexpr int MASSES = 600;
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < MASSES; ++k) masses.push_back(TMass::Create(0, 0, 1, 1, 0, 1));
    std::map<int, std::vector<TMass*>> model;  // cell number -> list
    std::vector<bool> active(MASSES, false);
    auto cellOf = [](const TMass& m) { return (m.gridx << 8) | m.gridy; };
    auto unfile = [&](TMass& m) {
        for (auto& [cell, list] : model) std::erase(list, &m);
    };
    auto place = [&](TMass& m, std::mt19937& rng) {
        // Most masses crowd into four cells, so that runs overflow and move.
        std::uniform_real_distribution<float> crowded(0, 200), anywhere(0, 800);
        const bool crowd = rng() % 4 != 0;
        m.Position(crowd ? crowded(rng) : anywhere(rng), crowd ? crowded(rng) : anywhere(rng));
    };
    std::mt19937 rng(7);
    for (int op = 0; op < 20000; ++op) {
        const int k = static_cast<int>(rng() % MASSES);
        TMass& m = *masses[k];
        switch (rng() % 8) {
            case 0:  // activate or deactivate
                if (active[k]) {
                    m.SubRef();
                    unfile(m);
                } else {
                    place(m, rng);
                    m.AddRef();
                    unfile(m);
                    model[cellOf(m)].push_back(&m);
                }
                active[k] = !active[k];
                break;
            case 1:  // a step: registered masses are re-filed in slot order
                if (op % 50 == 0) {
                    TPhysics::Update();
                    for (int slot = 0; slot < TMass::activeCount; ++slot) {
                        if (TMass* r = TMass::activeArray[slot].get()) {
                            unfile(*r);
                            model[cellOf(*r)].push_back(r);
                        }
                    }
                }
                break;
            default:  // moved and filed by hand, registered or not
                place(m, rng);
                m.AddToGrid();
                unfile(m);
                model[cellOf(m)].push_back(&m);
                break;
        }
    }
    int listed = 0;
    for (int gx = 0; gx < 8; ++gx) {
        for (int gy = 0; gy < 8; ++gy) {
            std::vector<TMass*> expected = model[(gx << 8) | gy];
            EXPECT_EQ(cellList(gx, gy), expected) << gx << "," << gy;
            listed += static_cast<int>(expected.size());
        }
    }
    EXPECT_EQ(TPhysics::world->shiftgrid.Count(), listed);
    for (const Ref<TMass>& m : masses) {
        if (m->IsActive()) m->SubRef();
    }
    for (const Ref<TMass>& m : masses) TGrid::Unlink(*m);
    EXPECT_EQ(TPhysics::world->shiftgrid.Count(), 0);
}

// Each step lays the table out anew in the room the step before last left behind: a
// run of steps in which nothing moves keeps every mass listed once, in slot order.
TEST_F(WorldTest, StepsInARowKeepEveryMassListed) {
    TPhysics::Create(800, 800, 0, 0, 0);  // no iterations: a step only integrates and re-files
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 40; ++k) {
        masses.push_back(TMass::Create(50.0f + 100.0f * static_cast<float>(k % 3), 50, 1, 1, 0, 1));
        masses.back()->AddRef();
    }
    for (int step = 0; step < 4; ++step) {
        TPhysics::Update();
        for (int gx = 0; gx < 3; ++gx) {
            std::vector<TMass*> expected;
            for (int k = gx; k < 40; k += 3) expected.push_back(masses[k].get());
            EXPECT_EQ(cellList(gx, 0), expected) << "step " << step << ", column " << gx;
        }
        EXPECT_EQ(TPhysics::world->shiftgrid.Count(), 40);
    }
    for (const Ref<TMass>& m : masses) m->SubRef();
}

// One cell growing to thousands of masses moves its run again and again, and the room
// left behind is reclaimed, without disturbing the order.
TEST_F(WorldTest, AHugeCellKeepsFilingOrder) {
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 6000; ++k) {
        masses.push_back(TMass::Create(10, 10, 1, 1, 0, 1));
        masses.back()->AddToGrid();
    }
    for (int k = 0; k < 6000; k += 2) masses[k]->AddToGrid();
    std::vector<TMass*> expected;  // the odd ones in filing order, then the even ones
    for (int k = 1; k < 6000; k += 2) expected.push_back(masses[k].get());
    for (int k = 0; k < 6000; k += 2) expected.push_back(masses[k].get());
    EXPECT_EQ(cellList(0, 0), expected);
    for (const Ref<TMass>& m : masses) TGrid::Unlink(*m);
    EXPECT_TRUE(cellList(0, 0).empty());
}

// A mass filed by hand without being activated sits in its cell's list, and the step
// meets it like any other, where it is now: moved within its cell after filing (its
// entry's copy then tells where it was, out of the contact's reach), it is met there.
TEST_F(WorldTest, StepMeetsAMassFiledByHand) {
    for (const float filedAt : {115.0f, 121.0f}) {
        TPhysics::Create(800, 600, 0, 0, 1);  // cells 100 wide: 100 to 121 lie in one
        TPhysics::UseShiftedGrid(1);
        Ref<TMass> a = TMass::Create(100, 100, 1, 10, 0, 1);
        Ref<TMass> b = TMass::Create(filedAt, 100, 3, 10, 0, 2);
        a->AddRef();
        b->AddToGrid();
        b->posX = b->oldPosX = 115;
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        TPhysics::Update();
        EXPECT_FLOAT_EQ(a->posX, 96.25f) << filedAt;
        EXPECT_FLOAT_EQ(b->posX, 116.25f) << filedAt;
        TGrid::Unlink(*b);
        a->SubRef();
    }
}

}  // namespace
}  // namespace pliant
