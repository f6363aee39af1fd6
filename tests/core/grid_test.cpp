#include <gtest/gtest.h>

#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

std::vector<TMass*> cellList(int gx, int gy) {
    std::vector<TMass*> out;
    for (TMass* m = TPhysics::world->shiftgrid.Cell(gx, gy).first; m; m = m->gridlink.next) out.push_back(m);
    return out;
}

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

}  // namespace
}  // namespace pliant
