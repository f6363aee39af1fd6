#include <gtest/gtest.h>

#include <pliant/platform/memory_stream.hpp>
#include <pliant/zones/quadtree.hpp>
#include <pliant/zones/detail/winding.hpp>

using namespace pliant;

namespace {

const std::vector<float> kSquare = {0, 0, 100, 0, 100, 100, 0, 100};

Ref<TQuadTree> SquareTree(int style, int level) {
    return TQuadTree::Create(kSquare, style, -1, -1, 102, 102, level);
}

int CountNodes(const TQuadTree& t) {
    int n = 1;
    for (const Ref<TQuadTree>& c : t.childList) n += CountNodes(*c);
    return n;
}

}  // namespace

TEST(SegmentsIntersect, Cases) {
    struct Case {
        const char* what;
        float s[8];
        int expected;
    };
    const Case cases[] = {
        {"crossing diagonals", {0, 0, 2, 2, 0, 2, 2, 0}, 1},
        {"apart", {0, 0, 1, 1, 3, 0, 3, 5}, 0},
        {"touching at an end point", {0, 0, 1, 0, 1, 0, 1, 5}, 1},
        {"one line, apart", {0, 0, 1, 0, 5, 0, 6, 0}, 1},
        {"one vertical line, apart", {3, 0, 3, 1, 3, 7, 3, 9}, 1},
        {"parallel and apart", {0, 0, 1, 0, 0, 1, 1, 1}, 0},
        {"T without contact", {0, 0, 10, 0, 5, 1, 5, 10}, 0},
        {"T with contact", {0, 0, 10, 0, 5, 0, 5, 10}, 1},
        {"crossing beyond the end", {0, 0, 1, 1, 3, 0, 0, 3}, 0},
    };
    for (const Case& c : cases) {
        const float* s = c.s;
        EXPECT_EQ(SegmentsIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.expected) << c.what;
        // The answer does not depend on the order of the segments or their directions.
        EXPECT_EQ(SegmentsIntersect(s[4], s[5], s[6], s[7], s[0], s[1], s[2], s[3]), c.expected) << c.what;
        EXPECT_EQ(SegmentsIntersect(s[2], s[3], s[0], s[1], s[6], s[7], s[4], s[5]), c.expected) << c.what;
    }
}

TEST(QuadTreeCreate, LoopSquareKeepsTheBorderCellsOnly) {
    Ref<TQuadTree> root = SquareTree(1, 3);
    ASSERT_TRUE(root);
    EXPECT_FLOAT_EQ(root->posX, -1);
    EXPECT_FLOAT_EQ(root->posY, -1);
    EXPECT_FLOAT_EQ(root->sizeX, 102);
    EXPECT_FLOAT_EQ(root->sizeY, 102);
    ASSERT_EQ(root->childList.size(), 4u);
    const float corners[4][2] = {{-1, -1}, {50, -1}, {-1, 50}, {50, 50}};
    // The quarter of each child that faces the square's centre is crossed by no edge.
    const float missingInner[4][2] = {{24.5f, 24.5f}, {50, 24.5f}, {24.5f, 50}, {50, 50}};
    for (int k = 0; k < 4; ++k) {
        const TQuadTree& child = *root->childList[k];
        EXPECT_FLOAT_EQ(child.posX, corners[k][0]);
        EXPECT_FLOAT_EQ(child.posY, corners[k][1]);
        EXPECT_FLOAT_EQ(child.sizeX, 51);
        ASSERT_EQ(child.childList.size(), 3u) << k;
        for (const Ref<TQuadTree>& leaf : child.childList) {
            EXPECT_TRUE(leaf->childList.empty());
            EXPECT_FLOAT_EQ(leaf->sizeX, 25.5f);
            EXPECT_FALSE(leaf->posX == missingInner[k][0] && leaf->posY == missingInner[k][1]) << k;
        }
    }
    // The centre of the square is free; its outline is not.
    EXPECT_EQ(root->Collide(0, 0, 45, 45, 10, 0), 0);
    EXPECT_EQ(root->Collide(0, 0, 95, 45, 10, 0), 1);
}

TEST(QuadTreeCreate, FillSquareCollapsesToOneLeaf) {
    Ref<TQuadTree> root = SquareTree(2, 3);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->childList.empty());
    EXPECT_FLOAT_EQ(root->sizeX, 102);
}

TEST(QuadTreeCreate, HoleKeepsTheOutsideAndTheBorder) {
    // A hole larger than the box: the box's far corner region lies inside the hole.
    const std::vector<float> big = {0, 0, 1000, 0, 1000, 1000, 0, 1000};
    Ref<TQuadTree> root = TQuadTree::Create(big, 3, -1, -1, 102, 102, 3);
    ASSERT_TRUE(root);
    // Only the cells along the top and left borders remain.
    EXPECT_EQ(root->Collide(0, 0, 60, 60, 10, 3), 0);
    EXPECT_EQ(root->Collide(0, 0, -1, 60, 2, 3), 1);
    // A box wholly inside the hole is free.
    EXPECT_FALSE(TQuadTree::Create(big, 3, 100, 100, 50, 50, 3));
    // A box wholly outside it is solid.
    EXPECT_TRUE(TQuadTree::Create(big, 3, 2000, 2000, 50, 50, 3));
}

TEST(QuadTreeCreate, LevelZeroAndOneGiveTheRootAlone) {
    for (int level : {0, 1, -5}) {
        for (int style : {0, 1, 2, 3}) {
            Ref<TQuadTree> root = SquareTree(style, level);
            ASSERT_TRUE(root) << level << " " << style;
            EXPECT_EQ(CountNodes(*root), 1);
            // Every square that overlaps the root box answers 1.
            EXPECT_EQ(root->Collide(0, 0, 45, 45, 10, 0), 1);
            EXPECT_EQ(root->Collide(0, 0, 101, 101, 1, 0), 1);
            EXPECT_EQ(root->Collide(0, 0, 102, 0, 1, 0), 0);
        }
    }
}

TEST(QuadTreeCreate, LineOccupancy) {
    const std::vector<float> line = {0, 0, 100, 0};
    Ref<TQuadTree> root = TQuadTree::Create(line, 0, -1, -1, 102, 3, 4);
    ASSERT_TRUE(root);
    // A box the line misses is free; a box holding only vertex 0 is occupied.
    EXPECT_FALSE(TQuadTree::Create(line, 0, 10, 10, 5, 5, 1));
    EXPECT_TRUE(TQuadTree::Create({5, 5, 50, 5}, 0, 0, 0, 10, 10, 1));
    // A LOOP over the same two vertices runs both ways along one segment.
    EXPECT_TRUE(TQuadTree::Create(line, 1, 40, -2, 5, 4, 1));
}

TEST(QuadTreeCreate, StyleOutsideTheFourGivesNoTree) {
    for (int style : {-1, 4, 7, 1000}) EXPECT_FALSE(SquareTree(style, 3)) << style;
}

TEST(QuadTreeCollide, BordersTouchAndOffsetsApply) {
    Ref<TQuadTree> root = SquareTree(1, 3);
    const TQuadTree& leaf = *root->childList[0]->childList[0];
    // A square whose edge lies exactly on a leaf's border answers 1.
    const float right = leaf.posX + leaf.sizeX;
    Ref<TQuadTree> single = TQuadTree::New();
    single->posX = leaf.posX;
    single->posY = leaf.posY;
    single->sizeX = leaf.sizeX;
    single->sizeY = leaf.sizeY;
    EXPECT_EQ(single->Collide(0, 0, right, leaf.posY, 4, 0), 1);
    EXPECT_EQ(single->Collide(0, 0, leaf.posX - 4, leaf.posY - 4, 4, 0), 1);
    EXPECT_EQ(single->Collide(0, 0, right + 0.01f, leaf.posY, 4, 0), 0);
    // The tree placed elsewhere moves its cells with it.
    EXPECT_EQ(root->Collide(1000, 500, 1095, 545, 10, 0), 1);
    EXPECT_EQ(root->Collide(1000, 500, 95, 45, 10, 0), 0);
}

TEST(QuadTreeCollide, OnlyTheRootAnswersOutside) {
    Ref<TQuadTree> hole = SquareTree(3, 3);
    Ref<TQuadTree> line = TQuadTree::Create({0, 0, 100, 0}, 0, -1, -1, 102, 2, 3);
    ASSERT_TRUE(hole && line);
    EXPECT_EQ(hole->Collide(0, 0, 500, 500, 10, 3), 3);
    EXPECT_EQ(line->Collide(0, 0, 500, 500, 10, 0), 0);
    // Inside the root box a miss below the root answers 0 whatever the caller passed.
    Ref<TQuadTree> loop = SquareTree(1, 3);
    EXPECT_EQ(loop->Collide(0, 0, 45, 45, 10, 3), 0);
}

TEST(QuadrantWinding, InsideAndOutside) {
    struct Case {
        const char* what;
        std::vector<float> poly;
        float px, py;
        bool inside;
    };
    const Case cases[] = {
        {"square centre", kSquare, 50, 50, true},
        {"square outside", kSquare, 150, 50, false},
        {"triangle, diagonal jump kept", {0, 0, 10, 0, 0, 10}, 2, 2, true},
        {"triangle, diagonal jump negated", {0, 0, 10, 0, 0, 10}, 8, 8, false},
        {"reversed winding", {0, 100, 100, 100, 100, 0, 0, 0}, 50, 50, true},
        {"concave notch, in the notch", {0, 0, 100, 0, 100, 100, 50, 20, 0, 100}, 50, 60, false},
        {"concave notch, in an arm", {0, 0, 100, 0, 100, 100, 50, 20, 0, 100}, 90, 60, true},
        // The outline winds twice around the middle: +-8 counts as outside.
        {"doubly wound", {0, 0, 10, 0, 10, 10, 0, 10, 0, 0, 10, 0, 10, 10, 0, 10}, 5, 5, false},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.poly.size() / 2);
        EXPECT_EQ(InsideByWinding(c.poly.data(), n, 0, 0, c.px, c.py), c.inside) << c.what;
        EXPECT_EQ(InsideByWinding(c.poly.data(), n, 30, -7, c.px + 30, c.py - 7), c.inside) << c.what;
    }
}

TEST(QuadTreeStream, LeafIsTwentyBytesAndRoundTrips) {
    Ref<TQuadTree> leaf = TQuadTree::New();
    leaf->posX = -1.5f;
    leaf->posY = 2.25f;
    leaf->sizeX = 102;
    leaf->sizeY = 3;
    Ref<TMemoryStream> s = TMemoryStream::New();
    EXPECT_EQ(leaf->Write(s), 0);
    ASSERT_EQ(s->Size(), 20);
    s->Seek(0);
    Ref<TQuadTree> back = TQuadTree::Read(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->posX, -1.5f);
    EXPECT_EQ(back->posY, 2.25f);
    EXPECT_EQ(back->sizeX, 102);
    EXPECT_EQ(back->sizeY, 3);
    EXPECT_TRUE(back->childList.empty());
    EXPECT_EQ(s->Pos(), 20);
}

TEST(QuadTreeStream, TreeRoundTripsInPreOrder) {
    Ref<TQuadTree> tree = SquareTree(1, 4);
    Ref<TMemoryStream> s = TMemoryStream::New();
    tree->Write(s);
    EXPECT_EQ(s->Size(), 20 * CountNodes(*tree));
    s->Seek(0);
    Ref<TQuadTree> back = TQuadTree::Read(s);
    ASSERT_TRUE(back);
    Ref<TMemoryStream> again = TMemoryStream::New();
    back->Write(again);
    EXPECT_EQ(again->Bytes(), s->Bytes());
}

namespace {

// A chain of nodes, each with one child, `depth` levels deep.
Ref<TMemoryStream> Chain(int depth, int lastCount) {
    Ref<TMemoryStream> s = TMemoryStream::New();
    for (int k = 0; k < depth; ++k) {
        for (int f = 0; f < 4; ++f) s->WriteFloat(1.0f);
        s->WriteInt(k + 1 < depth ? 1 : lastCount);
    }
    s->Seek(0);
    return s;
}

}  // namespace

TEST(QuadTreeStream, HostileBlocksAreRefused) {
    EXPECT_TRUE(TQuadTree::Read(Chain(TQuadTree::MAX_READ_DEPTH, 0)));
    EXPECT_FALSE(TQuadTree::Read(Chain(TQuadTree::MAX_READ_DEPTH + 1, 0)));
    EXPECT_FALSE(TQuadTree::Read(Chain(100000, 0)));
    EXPECT_FALSE(TQuadTree::Read(Chain(1, 5)));
    EXPECT_FALSE(TQuadTree::Read(Chain(3, -1)));
    EXPECT_FALSE(TQuadTree::Read(Chain(1, 0x7fffffff)));
    EXPECT_FALSE(TQuadTree::Read(Ref<TStream>()));
    // Data that ends early is a read error.
    EXPECT_THROW(TQuadTree::Read(Chain(2, 4)), StreamReadError);
    Ref<TMemoryStream> cut = TMemoryStream::New(std::vector<std::uint8_t>(19, 0));
    EXPECT_THROW(TQuadTree::Read(cut), StreamReadError);
}
