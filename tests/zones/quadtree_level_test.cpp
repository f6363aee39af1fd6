// A quadtree's level enters through TZone::Create, CalcQuadTree, the public field
// (used by every rebuild), TQuadTree::Create and zone files. Whatever it is, a build
// stays within the levels a zone file may hold: a huge or negative level used to
// overflow `level - 1` and then the stack.

#include <gtest/gtest.h>

#include <climits>

#include <pliant/pliant.hpp>

#include "zones/zone_bytes.hpp"

using namespace pliant;

namespace {

const std::vector<float> kSlant = {0, 0, 100, 37, 60, 100};

// The tree's bytes as a zone file stores them: equal bytes, equal trees.
std::vector<std::uint8_t> TreeBytes(const Ref<TQuadTree>& tree) {
    Ref<TMemoryStream> s = TMemoryStream::New();
    if (tree) tree->Write(s);
    return s->Bytes();
}

struct LevelCase {
    int given;
    int used;
};

const LevelCase kLevels[] = {{INT_MIN, 0}, {-1, 0},  {0, 0},   {1, 1},       {5, 5},
                             {16, 16},     {17, 16}, {1000, 16}, {INT_MAX, 16}};

class QuadTreeLevelTest : public ::testing::Test {
protected:
    void SetUp() override { TPhysics::Create(1000, 1000, 0, 0, 1); }
    void TearDown() override { TPhysics::Free(); }
};

}  // namespace

TEST_F(QuadTreeLevelTest, EveryWayInClampsTheLevel) {
    for (int style : {TZone::LINE, TZone::LOOP, TZone::FILL, TZone::HOLE}) {
        for (const LevelCase& c : kLevels) {
            SCOPED_TRACE(::testing::Message() << "style " << style << ", level " << c.given);
            const Ref<TZone> expected = TZone::Create(kSlant, style, 0.5f, 1, c.used);
            ASSERT_EQ(expected->GetQTLevel(), c.used);
            const std::vector<std::uint8_t> tree = TreeBytes(expected->quadTree);

            const Ref<TZone> created = TZone::Create(kSlant, style, 0.5f, 1, c.given);
            EXPECT_EQ(created->GetQTLevel(), c.used);
            EXPECT_EQ(TreeBytes(created->quadTree), tree);

            const Ref<TZone> rebuilt = TZone::Create(kSlant, style, 0.5f, 1, 3);
            rebuilt->CalcQuadTree(c.given);
            EXPECT_EQ(rebuilt->GetQTLevel(), c.used);
            EXPECT_EQ(TreeBytes(rebuilt->quadTree), tree);

            // The field is public: every rebuild (Rotate, SetScale, a vertex edit) reads it.
            rebuilt->qtLevel = c.given;
            rebuilt->Rotate(0);
            EXPECT_EQ(rebuilt->GetQTLevel(), c.used);
            EXPECT_EQ(TreeBytes(rebuilt->quadTree), tree);
            rebuilt->qtLevel = c.given;
            rebuilt->VertPosition(0, 0, 0);
            EXPECT_EQ(TreeBytes(rebuilt->quadTree), tree);

            EXPECT_EQ(TreeBytes(TQuadTree::Create(kSlant, style, -1, -1, 102, 102, c.given)),
                      TreeBytes(TQuadTree::Create(kSlant, style, -1, -1, 102, 102, c.used)));
            for (const Ref<TZone>& z : {expected, created, rebuilt}) z->Free();
        }
    }
}

// A zone file holds only the levels a zone can have: any other is refused, and the
// zone that would have been rebuilt with it is never made.
TEST_F(QuadTreeLevelTest, ZoneFilesHoldOnlyTheLevelsAZoneCanHave) {
    const std::vector<float> triangle = {0, 0, 100, 0, 50, 80};
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.given);
        const std::vector<std::uint8_t> bytes = pliant::testing::ZoneBytes(6, triangle, TZone::FILL, c.given, {0});
        ClearLastError();
        const Ref<TZone> zone = TZone::Load(TMemoryStream::New(bytes));
        if (c.given != c.used) {
            EXPECT_FALSE(zone);
            EXPECT_EQ(LastError().code, TErrorCode::HOSTILE_DATA);
            EXPECT_NE(LastError().message.find("quadtree level"), std::string::npos) << LastError().message;
            continue;
        }
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->GetQTLevel(), c.used);
        zone->Rotate(zone->angle + 1);  // the first rebuild uses the level read
        EXPECT_TRUE(zone->quadTree);
        zone->Free();
    }
}
