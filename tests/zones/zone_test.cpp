/*
 * Checks zones through their public calls and a few open fields: creation, the registry of active
 * zones, transforms, vertex editing, collision groups, copying and saving. A zone keeps its
 * vertices in its own frame, and scale and rotation turn them into the cached `area`, from which
 * the quadtree is rebuilt; the position is kept apart. Several tests therefore compare `area` and
 * the identity of `quadTree` before and after a call. The registry, the group counter and the
 * event queue are shared state, so the fixture prepares the world and empties the queue before
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <pliant/pliant.hpp>

using namespace pliant;

namespace {

// Flat x, y pairs for four corners; the first corner is not repeated at the end.
const std::vector<float> kSquare = {0, 0, 100, 0, 100, 100, 0, 100};

class ZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TPhysics::Create(1000, 1000, 0, 0, 1);
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
        // The inert-style test expects Poll to find nothing, so events left by an earlier test
        // must be gone.
        TColEvent::Flush();
    }
};

}  // namespace

TEST_F(ZoneTest, CreateNeedsTwoWholeVertices) {
    Ref<TZone> zone = TZone::Create({0, 0, 100, 0}, TZone::LINE, 0.5f, 3, 2);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->GetName(), "Zone");
    EXPECT_EQ(zone->VertCount(), 2);
    EXPECT_GE(zone->aIndex, 0);
    EXPECT_EQ(TZone::CountActive(), 1);
    EXPECT_TRUE(zone->quadTree);
    EXPECT_EQ(zone->GetQTLevel(), 2);
    EXPECT_EQ(zone->GetColGroup(), 3);
    // Three floats are one and a half vertices, five are two and a half, and two are a single
    // vertex. Each refusal gives a null Ref and leaves the active count at 1.
    EXPECT_FALSE(TZone::Create({0, 0, 100}, TZone::LINE, 0, 1, 1));
    EXPECT_FALSE(TZone::Create({0, 0, 100, 0, 5}, TZone::LINE, 0, 1, 1));
    EXPECT_FALSE(TZone::Create({0, 0}, TZone::LINE, 0, 1, 1));
    EXPECT_EQ(TZone::CountActive(), 1);
}

TEST_F(ZoneTest, RegistryActivateAndDeActivate) {
    Ref<TZone> a = TZone::Create(kSquare, TZone::LOOP, 0, 1, 1);
    Ref<TZone> b = TZone::Create(kSquare, TZone::LOOP, 0, 1, 1);
    EXPECT_EQ(a->aIndex, 0);
    EXPECT_EQ(b->aIndex, 1);
    // Free takes the zone out of the registry, but the Ref still holds the object, so it can be
    // activated again. It then gets the vacated slot 0, not a new one after b.
    a->Free();
    EXPECT_EQ(a->aIndex, -1);
    EXPECT_EQ(TZone::CountActive(), 1);
    a->Activate();
    a->Activate();  // already active: nothing more
    EXPECT_EQ(a->aIndex, 0);
    EXPECT_EQ(TZone::CountActive(), 2);
    int seen = 0;
    // Zones are visited in slot order, and the non-zero return value does not end the walk.
    TZone::ApplyToActive([&](Ref<TZone> z) {
        EXPECT_EQ(z, seen == 0 ? a : b);
        ++seen;
        return 7;
    });
    EXPECT_EQ(seen, 2);
    a->DeActivate();
    b->DeActivate();
    EXPECT_EQ(TZone::CountActive(), 0);
    EXPECT_EQ(TZone::activeCount, 0);
}

TEST_F(ZoneTest, TransformsRecomputeAreaAndRebuildTheTree) {
    Ref<TZone> zone = TZone::Create({10, 0, 20, 0}, TZone::LINE, 0, 1, 3);
    zone->Position(5, 7);
    // Holding the old tree keeps its address taken, so the inequality below cannot fail by a new
    // tree landing in the same place.
    Ref<TQuadTree> tree = zone->quadTree;
    zone->Rotate(90);
    std::vector<float> a = zone->GetArea();
    EXPECT_NEAR(a[0], 0, 1e-5);
    EXPECT_NEAR(a[1], 10, 1e-5);
    EXPECT_NE(zone->quadTree, tree);
    // In the world the vertex sits at the offset plus the turned vertex.
    EXPECT_NEAR(zone->GetX() + a[0], 5, 1e-5);
    EXPECT_NEAR(zone->GetY() + a[1], 17, 1e-5);

    // Scale applies before rotation: x = 10 doubles to 20, then the 90 degree turn carries it onto
    // y. In the other order the x scale would act on 0 and y would stay 10.
    zone->SetScale(2, 1);
    a = zone->GetArea();
    EXPECT_NEAR(a[0], 0, 1e-5);
    EXPECT_NEAR(a[1], 20, 1e-5);
    float sx, sy;
    zone->GetScale(sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 1);

    zone->SetScale(1, 1);
    zone->Rotate(0);
    // Turn is relative and Rotate absolute, so two turns of 30 from 0 must match Rotate(60).
    zone->Turn(30);
    zone->Turn(30);
    const std::vector<float> turned = zone->GetArea();
    zone->Rotate(60);
    for (std::size_t k = 0; k < turned.size(); ++k) EXPECT_NEAR(turned[k], zone->area[k], 1e-4);
    zone->Rotate(0);
    // The angle is kept as accumulated, not wrapped to 40.
    zone->Turn(400);
    EXPECT_EQ(zone->GetRotation(), 400);

    // Moving, placing and restyling leave the cached vertices and the tree alone.
    tree = zone->quadTree;
    a = zone->GetArea();
    zone->Move(5, 0);
    zone->Position(1, 2);
    zone->SetStyle(TZone::FILL);
    EXPECT_EQ(zone->quadTree, tree);
    EXPECT_EQ(zone->GetArea(), a);
    EXPECT_EQ(zone->GetStyle(), TZone::FILL);
}

TEST_F(ZoneTest, VertexEditorsAndRefusals) {
    Ref<TZone> zone = TZone::Create({0, 0, 10, 0}, TZone::LINE, 0, 1, 2);
    zone->Rotate(90);
    Ref<TQuadTree> tree = zone->quadTree;
    // Refusals change nothing and rebuild nothing.
    zone->VertRemoveLast();
    zone->VertRemoveFirst();
    zone->VertRemove(0);
    zone->VertInsert(-1, 1, 1);
    // With two vertices, insertion accepts indices 0 to 2, while VertPosition accepts only 0 and
    // 1.
    zone->VertInsert(3, 1, 1);
    zone->VertPosition(2, 1, 1);
    zone->VertPosition(-1, 1, 1);
    EXPECT_EQ(zone->VertCount(), 2);
    EXPECT_EQ(zone->quadTree, tree);
    // The -9 values show that an index out of range leaves the outputs untouched, whereas VertGetX
    // and VertGetY return 0.
    float x = -9, y = -9;
    zone->VertGetPosition(5, x, y);
    EXPECT_EQ(x, -9);
    EXPECT_EQ(y, -9);
    EXPECT_EQ(zone->VertGetX(-1), 0);
    EXPECT_EQ(zone->VertGetY(2), 0);

    zone->VertInsert(2, 20, 0);  // index VertCount() appends
    zone->VertAddFirst(-10, 0);
    zone->VertAddLast(30, 0);
    // Insertion goes before the given index: -5 lands between -10 and 0.
    zone->VertInsert(1, -5, 0);
    EXPECT_NE(zone->quadTree, tree);
    const float expectX[] = {-10, -5, 0, 10, 20, 30};
    ASSERT_EQ(zone->VertCount(), 6);
    ASSERT_EQ(zone->area.size(), 12u);
    for (int k = 0; k < 6; ++k) {
        // Editors take the zone's own frame; `area` follows through the 90 degree turn.
        EXPECT_EQ(zone->VertGetX(k), expectX[k]);
        EXPECT_EQ(zone->VertGetY(k), 0);
        EXPECT_NEAR(zone->area[2 * k], 0, 1e-4);
        EXPECT_NEAR(zone->area[2 * k + 1], expectX[k], 1e-4);
    }
    // The 90 degree turn takes (0, 5) to (-5, 0) in `area`.
    zone->VertPosition(0, 0, 5);
    zone->VertGetPosition(0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 5);
    EXPECT_NEAR(zone->area[0], -5, 1e-4);
    EXPECT_NEAR(zone->area[1], 0, 1e-4);

    // From x = 0, -5, 0, 10, 20, 30 the ends go first, leaving -5, 0, 10, 20; index 1 is then the
    // 0.
    zone->VertRemoveFirst();
    zone->VertRemoveLast();
    zone->VertRemove(1);
    ASSERT_EQ(zone->VertCount(), 3);
    EXPECT_EQ(zone->VertGetX(0), -5);
    EXPECT_EQ(zone->VertGetX(1), 10);
    EXPECT_EQ(zone->VertGetX(2), 20);
    EXPECT_NEAR(zone->area[3], 10, 1e-4);
    zone->VertRemove(3);
    EXPECT_EQ(zone->VertCount(), 3);
    // This removal reaches the minimum of two, so the next one is refused and the count stays at
    // 2.
    zone->VertRemove(2);
    zone->VertRemove(0);
    EXPECT_EQ(zone->VertCount(), 2);
}

TEST_F(ZoneTest, ColourFrictionAndPictureSetters) {
    // Friction is clamped to 0..1 on creation as well as in the setter, so 3 becomes 1.
    Ref<TZone> zone = TZone::Create(kSquare, TZone::FILL, 3, 1, 1);
    EXPECT_EQ(zone->GetFriction(), 1);
    zone->SetFriction(1.5f);
    EXPECT_EQ(zone->GetFriction(), 1);
    zone->SetFriction(-1);
    EXPECT_EQ(zone->GetFriction(), 0);
    zone->SetFriction(0.25f);
    EXPECT_EQ(zone->GetFriction(), 0.25f);

    int r, g, b;
    zone->SetColor(300, -5, 128);
    zone->GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 128);
    // Every channel value must survive the round trip unchanged; a conversion that lost a step
    // would show here.
    for (int c = 0; c <= 255; ++c) {
        zone->SetColor(c, c, c);
        zone->GetColor(r, g, b);
        ASSERT_EQ(r, c);
    }
    // Unlike friction, alpha is stored without clamping to 1.
    zone->SetAlpha(2.5f);
    EXPECT_EQ(zone->GetAlpha(), 2.5f);
    zone->SetBlend(4);
    EXPECT_EQ(zone->GetBlend(), 4);
    zone->SetName("cave");
    EXPECT_EQ(zone->GetName(), "cave");
    Ref<TImage> picture = TImage::Create(4, 4);
    zone->ImageSet(picture);
    EXPECT_EQ(zone->ImageGet(), picture);
    zone->ImageSetScale(2, 3);
    float sx, sy;
    zone->ImageGetScale(sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 3);
    zone->ImageSet(nullptr);
    EXPECT_FALSE(zone->ImageGet());
}

TEST_F(ZoneTest, AutomaticGroupsAreSharedWithMasses) {
    // Reading the counter first frees the test from its starting value. Group -1 takes the current
    // number and counts down by one, for zones and masses alike.
    const int next = TPhysics::autoColGroup;
    Ref<TZone> a = TZone::Create(kSquare, TZone::LOOP, 0, -1, 1);
    Ref<TZone> b = TZone::Create(kSquare, TZone::LOOP, 0, -1, 1);
    Ref<TMass> m = TMass::Create(0, 0, 1, 1, 0, -1);
    EXPECT_EQ(a->GetColGroup(), next);
    EXPECT_EQ(b->GetColGroup(), next - 1);
    EXPECT_EQ(m->GetColGroup(), next - 2);
    // Setting -1 draws a new number even though b already has one; -7 is stored as given.
    b->SetColGroup(-1);
    EXPECT_EQ(b->GetColGroup(), next - 3);
    b->SetColGroup(-7);
    EXPECT_EQ(b->GetColGroup(), -7);
}

TEST_F(ZoneTest, CopySharesTreeImageGroupAndResponse) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::HOLE, 0.5f, -1, 3);
    zone->Position(10, 20);
    zone->SetScale(2, 2);
    zone->SetColor(1, 2, 3);
    zone->SetName("cave");
    zone->ImageSet(TImage::Create(2, 2));
    int calls = 0;
    // The copy must carry this callback: colliding the copy, not the original, raises `calls`.
    zone->OverrideCollision([&](Ref<TZone>, Ref<TMass>, float, float, float) { return ++calls; });

    Ref<TZone> copy = zone->Copy();
    EXPECT_NE(copy, zone);
    EXPECT_GE(copy->aIndex, 0);
    EXPECT_NE(copy->aIndex, zone->aIndex);
    EXPECT_EQ(copy->GetColGroup(), zone->GetColGroup());
    EXPECT_EQ(copy->quadTree, zone->quadTree);
    EXPECT_EQ(copy->ImageGet(), zone->ImageGet());
    EXPECT_EQ(copy->origArea, zone->origArea);
    EXPECT_EQ(copy->area, zone->area);
    EXPECT_EQ(copy->GetName(), "cave");
    EXPECT_EQ(copy->GetX(), 10);
    EXPECT_EQ(copy->scaleX, 2);
    EXPECT_EQ(copy->GetQTLevel(), 3);
    EXPECT_EQ(copy->style, TZone::HOLE);
    Ref<TMass> m = TMass::Create(-50, -50, 1, 5, 0, 1);
    copy->Collide(m);
    EXPECT_EQ(calls, 1);

    Ref<TQuadTree> shared = zone->quadTree;
    // Rotating the copy gives it a tree of its own instead of altering the shared one, so the
    // original keeps its tree.
    copy->Rotate(45);
    EXPECT_NE(copy->quadTree, shared);
    EXPECT_EQ(zone->quadTree, shared);
}

TEST_F(ZoneTest, StyleOutsideTheFourIsInert) {
    Ref<TZone> zone = TZone::Create(kSquare, 7, 0, 1, 3);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->GetStyle(), 7);
    EXPECT_FALSE(zone->quadTree);
    // The mass sits one unit from the square's top edge, so an unchanged posY is down to the
    // style, not to distance.
    Ref<TMass> m = TMass::Create(50, 1, 1, 5, 0, 2);
    EXPECT_EQ(zone->Collide(m), 0);
    EXPECT_EQ(m->posY, 1);
    EXPECT_FALSE(TColEvent::Poll());
    // A tree built for another style does not make the zone collide either.
    zone->SetStyle(TZone::LOOP);
    // SetStyle does not rebuild the tree, so it is built explicitly while the style is LOOP and
    // then stays in place under style -2.
    zone->CalcQuadTree(3);
    zone->SetStyle(-2);
    zone->Collide(m);
    EXPECT_EQ(m->posY, 1);
    EXPECT_FALSE(TColEvent::Poll());
}

// Unturned, the cached vertices are the scaled ones exactly, as Create stores them: the
// polar transform used to give (0, 500) back as (3.06e-14, 500), and a zone saved and
// loaded, or merely Rotate(0)'d, then collided apart from the one made.
TEST_F(ZoneTest, WithoutATurnTheVerticesAreExact) {
    const std::vector<float> v = {0, 500, 0, 100, 700, 560, -3.3f, 0.1f};
    // One float multiplication per coordinate, since the results are compared exactly, without a
    // tolerance.
    auto scaled = [&](float sx, float sy) {
        std::vector<float> s = v;
        for (std::size_t k = 0; k < s.size(); k += 2) {
            s[k] *= sx;
            s[k + 1] *= sy;
        }
        return s;
    };
    auto reloaded = [](const Ref<TZone>& z) {
        Ref<TMemoryStream> s = TMemoryStream::New();
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this
        // lambda returns a zone.
        EXPECT_EQ(z->Save(s, 0, 1), 0);
        return TZone::Load(TMemoryStream::New(s->Bytes()));
    };
    struct Case {
        const char* what;
        // Returns the zone to check, which after a reload is a different object from the one
        // passed in.
        std::function<Ref<TZone>(Ref<TZone>)> change;
        std::vector<float> area;
    };
    // The last case writes vertex 3 back with the value it already has, so the expected area is
    // still `v`.
    const Case cases[] = {
        {"Rotate(0)", [](Ref<TZone> z) { z->Rotate(0); return z; }, v},
        {"turned and back", [](Ref<TZone> z) { z->Rotate(33); z->Turn(-33); return z; }, v},
        {"SetScale(1, 1)", [](Ref<TZone> z) { z->SetScale(1, 1); return z; }, v},
        {"scaled", [](Ref<TZone> z) { z->SetScale(2.5f, -0.3f); return z; }, scaled(2.5f, -0.3f)},
        {"saved and loaded", reloaded, v},
        {"scaled, saved and loaded", [&](Ref<TZone> z) { z->SetScale(3, 7); return reloaded(z); }, scaled(3, 7)},
        {"a vertex edited", [](Ref<TZone> z) { z->VertPosition(3, -3.3f, 0.1f); return z; }, v},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<TZone> zone = c.change(TZone::Create(v, TZone::LINE, 0.5f, 1, 4));
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->area, c.area);
    }
}
