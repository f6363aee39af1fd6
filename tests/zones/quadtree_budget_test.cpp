#include <gtest/gtest.h>

#include <pliant/pliant.hpp>

#include "zones/zone_bytes.hpp"

using namespace pliant;

namespace {

std::size_t CountNodes(const TQuadTree& t) {
    std::size_t n = 1;
    for (const Ref<TQuadTree>& c : t.childList) n += CountNodes(*c);
    return n;
}

// Every edge spans the whole height, so each one crosses a column of cells at every
// level: at the deepest level the reader accepts, an unbounded tree holds millions.
std::vector<float> Zigzag(int vertices) {
    std::vector<float> v;
    for (int k = 0; k < vertices; ++k) {
        v.push_back(static_cast<float>(k) * 1000.0f / static_cast<float>(vertices - 1));
        v.push_back(k % 2 ? 1000.0f : 0.0f);
    }
    return v;
}

// A zone file with `vertices`, `style` and `qtLevel`, whose stored tree lists the
// children counts `counts` in pre-order, and no picture.
std::vector<std::uint8_t> ZoneFile(const std::vector<float>& vertices, int style, int qtLevel,
                                   const std::vector<std::int32_t>& counts) {
    return pliant::testing::ZoneBytes(static_cast<std::int32_t>(vertices.size()), vertices, style, qtLevel, counts);
}

// Children counts of a complete tree `depth` levels deep, in pre-order.
void CompleteTree(int depth, std::vector<std::int32_t>& counts) {
    counts.push_back(depth > 1 ? 4 : 0);
    if (depth > 1)
        for (int k = 0; k < 4; ++k) CompleteTree(depth - 1, counts);
}

class QuadTreeBudgetTest : public ::testing::Test {
protected:
    void SetUp() override { TPhysics::Create(4000, 4000, 0, 0, 1); }
};

}  // namespace

TEST(QuadTreeBudget, FollowsTheVertexCount) {
    EXPECT_EQ(TQuadTree::CellBudget(0), TQuadTree::BUDGET_CELLS);
    EXPECT_EQ(TQuadTree::CellBudget(4), TQuadTree::BUDGET_CELLS);
    EXPECT_EQ(TQuadTree::CellBudget(256), TQuadTree::BUDGET_EDGE_TESTS / 256);
    EXPECT_EQ(TQuadTree::CellBudget(std::size_t{1} << 30), 1u);
}

// The file loads with its stored tree; the rebuild Rotate makes used to take minutes
// and more than a gigabyte. Now it stops subdividing when its budget is spent.
TEST_F(QuadTreeBudgetTest, ZigzagAtTheDeepestLevelRebuildsWithinTheBudget) {
    for (int style : {TZone::LINE, TZone::LOOP, TZone::FILL, TZone::HOLE}) {
        Ref<TZone> zone = TZone::Load(TMemoryStream::New(ZoneFile(Zigzag(256), style, TQuadTree::MAX_LOADED_LEVEL, {0})));
        ASSERT_TRUE(zone) << style;
        zone->Rotate(0);
        ASSERT_TRUE(zone->quadTree) << style;
        const std::size_t nodes = CountNodes(*zone->quadTree);
        EXPECT_LE(nodes, TQuadTree::CellBudget(256)) << style;
        // Cut short, not flattened: the budget still buys many levels.
        EXPECT_GT(nodes, 1000u) << style;
        zone->Free();
    }
}

// The tree only decides whether the exact test runs, and the exact test walks every
// edge whatever the tree: a tree cut short (bigger leaves) lets more masses through to
// it, and those it lets through in vain meet no contact. So contacts match a root-only
// tree, which lets every mass near the box through, mass for mass.
TEST_F(QuadTreeBudgetTest, TreeCutShortGivesTheSameContacts) {
    for (int style : {TZone::LINE, TZone::LOOP, TZone::FILL, TZone::HOLE}) {
        Ref<TZone> cut = TZone::Create(Zigzag(256), style, 0.5f, 1, TQuadTree::MAX_LOADED_LEVEL);
        Ref<TZone> rootOnly = TZone::Create(Zigzag(256), style, 0.5f, 1, 1);
        ASSERT_TRUE(cut && rootOnly);
        ASSERT_FALSE(cut->quadTree->childList.empty());
        Ref<TMass> a = TMass::Create(0, 0, 1, 2, 0.5f, 1);
        Ref<TMass> b = TMass::Create(0, 0, 1, 2, 0.5f, 1);
        int contacts = 0;
        for (float y = -30; y <= 1030; y += 13.7f) {
            for (float x = -30; x <= 1030; x += 3.3f) {
                a->Position(x, y);
                b->Position(x, y);
                cut->Collide(a);
                rootOnly->Collide(b);
                ASSERT_EQ(a->posX, b->posX) << style << " at " << x << ", " << y;
                ASSERT_EQ(a->posY, b->posY) << style << " at " << x << ", " << y;
                contacts += a->posX != x || a->posY != y;
            }
        }
        EXPECT_GT(contacts, 100) << style;
        cut->Free();
        rootOnly->Free();
    }
}

// A stored tree larger than its zone's budget keeps at most the budget's nodes, every
// kept node whole (all its children or none), and the rest of the file reads on.
TEST_F(QuadTreeBudgetTest, StoredTreeIsKeptWithinTheBudget) {
    const std::vector<float> many = Zigzag(1 << 16);
    const std::size_t budget = TQuadTree::CellBudget(many.size() / 2);
    std::vector<std::int32_t> counts;
    CompleteTree(6, counts);  // 1365 nodes
    ASSERT_GT(counts.size(), budget);
    Ref<TZone> zone = TZone::Load(TMemoryStream::New(ZoneFile(many, TZone::LOOP, 6, counts)));
    ASSERT_TRUE(zone);
    const std::size_t nodes = CountNodes(*zone->quadTree);
    EXPECT_LE(nodes, budget);
    EXPECT_GT(nodes, budget / 2);
    std::function<void(const TQuadTree&)> whole = [&](const TQuadTree& t) {
        EXPECT_TRUE(t.childList.empty() || t.childList.size() == 4);
        for (const Ref<TQuadTree>& c : t.childList) whole(*c);
    };
    whole(*zone->quadTree);

    // Within its budget a stored tree is kept as it is.
    counts.clear();
    CompleteTree(4, counts);
    zone = TZone::Load(TMemoryStream::New(ZoneFile(many, TZone::LOOP, 4, counts)));
    ASSERT_TRUE(zone);
    EXPECT_EQ(CountNodes(*zone->quadTree), counts.size());

    // Read past, the skipped part is still checked as a kept one is.
    counts.clear();
    CompleteTree(6, counts);
    counts.back() = 5;
    EXPECT_FALSE(TZone::Load(TMemoryStream::New(ZoneFile(many, TZone::LOOP, 6, counts))));
}
