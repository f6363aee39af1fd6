/*
 * Drives masses of radius 5 into small zones and checks the normal, depth, final position and
 * queued event of each contact. Most tests call Collide on one zone directly, often through
 * CollideOnce, which records what the collision response receives and still lets the default
 * response push the mass. The last test goes through TPhysics::Update instead, to cover groups and
 * inactive zones. The event queue is shared state, so it is flushed before each test and between
 * the cases of the table.
 */
#include <gtest/gtest.h>

#include <pliant/pliant.hpp>

using namespace pliant;

namespace {

// Corners as x, y pairs. The closed styles add an edge from (0, 100) back to (0, 0), and the FILL
// cases below depend on that closing edge winning ties.
const std::vector<float> kSquare = {0, 0, 100, 0, 100, 100, 0, 100};

// With no contact every field keeps its zero. After several calls the normal and depth are those
// of the last one.
struct Seen {
    int calls = 0;
    float nx = 0, ny = 0, depth = 0;
};

class ZoneCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        TPhysics::Create(1000, 1000, 0, 0, 1);
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
        // The queue is reached through static calls, so events left by an earlier test would
        // otherwise be polled here.
        TColEvent::Flush();
    }

    // Runs one collision with the default response kept and a recording response in
    // front of it.
    static Seen CollideOnce(Ref<TZone> zone, Ref<TMass> mass) {
        Seen seen;
        zone->OverrideCollision([&seen](Ref<TZone> z, Ref<TMass> m, float nx, float ny, float depth) {
            ++seen.calls;
            seen.nx = nx;
            seen.ny = ny;
            seen.depth = depth;
            return TZone::ColDefault(z, m, nx, ny, depth);
        });
        zone->Collide(mass);
        // The recorder holds a reference to the local `seen`, so it must be removed before this
        // function returns. This also drops any response the caller had installed.
        zone->OverrideCollision(nullptr);
        return seen;
    }
};

}  // namespace

TEST_F(ZoneCollisionTest, SquareExamples) {
    struct Case {
        const char* what;
        int style;
        float mx, my;
        bool contact;
        float nx, ny, depth, endX, endY, eventX, eventY;
    };
    // Depth is the radius plus or minus the distance from centre to outline. Above a LOOP at y =
    // -3 it is 5 - 3 = 2, which pushes the mass to -5. Inside a FILL at y = 10 the mass must leave
    // through the edge, so it is 5 + 10 = 15. The event's point is the nearest point on the
    // outline. Where no contact is expected, the normal, depth and event columns are not read.
    const Case cases[] = {
        {"LOOP above the top edge", TZone::LOOP, 50, -3, true, 0, -1, 2, 50, -5, 50, 0},
        {"FILL inside near the top", TZone::FILL, 50, 10, true, 0, -1, 15, 50, -5, 50, 0},
        {"FILL centre: closing edge first", TZone::FILL, 50, 50, true, -1, 0, 55, -5, 50, 0, 50},
        {"HOLE inside, clear of the edge", TZone::HOLE, 50, 10, false, 0, 0, 0, 50, 10, 0, 0},
        {"HOLE inside, touching", TZone::HOLE, 50, 3, true, 0, 1, 2, 50, 5, 50, 0},
        {"HOLE outside", TZone::HOLE, 50, -20, true, 0, 1, 25, 50, 5, 50, 0},
        {"LOOP inside, touching", TZone::LOOP, 50, 3, true, 0, 1, 2, 50, 5, 50, 0},
        {"FILL outside, clear", TZone::FILL, 50, -20, false, 0, 0, 0, 50, -20, 0, 0},
        {"LOOP depth exactly 0", TZone::LOOP, 50, -5, false, 0, 0, 0, 50, -5, 0, 0},
    };
    for (const Case& c : cases) {
        TColEvent::Flush();
        Ref<TZone> zone = TZone::Create(kSquare, c.style, 0, 1, 4);
        Ref<TMass> m = TMass::Create(c.mx, c.my, 1, 5, 0, 2);
        const Seen seen = CollideOnce(zone, m);
        EXPECT_EQ(seen.calls, c.contact ? 1 : 0) << c.what;
        EXPECT_NEAR(m->posX, c.endX, 1e-4) << c.what;
        EXPECT_NEAR(m->posY, c.endY, 1e-4) << c.what;
        Ref<TColEvent> e = TColEvent::Poll();
        EXPECT_EQ(bool(e), c.contact) << c.what;
        if (c.contact) {
            EXPECT_NEAR(seen.nx, c.nx, 1e-5) << c.what;
            EXPECT_NEAR(seen.ny, c.ny, 1e-5) << c.what;
            EXPECT_NEAR(seen.depth, c.depth, 1e-4) << c.what;
            // The check of `e` above does not stop the test on failure, so a missing event must
            // not be dereferenced.
            if (e) {
                EXPECT_EQ(e->GetID(), TColEvent::MASS_ZONE) << c.what;
                EXPECT_EQ(e->GetMass1(), m) << c.what;
                EXPECT_EQ(e->GetZone(), zone) << c.what;
                EXPECT_NEAR(e->GetX(), c.eventX, 1e-4) << c.what;
                EXPECT_NEAR(e->GetY(), c.eventY, 1e-4) << c.what;
                EXPECT_NEAR(e->GetForce(), c.depth, 1e-4) << c.what;
            }
        }
        zone->Free();
    }
}

TEST_F(ZoneCollisionTest, LineEndAndQuadTreeRejection) {
    Ref<TZone> line = TZone::Create({0, 0, 100, 0}, TZone::LINE, 0, 1, 4);
    // The nearest point is the end (100, 0), 3 away, so the depth is 5 - 3 = 2 and the normal
    // points along the line.
    Ref<TMass> m = TMass::Create(103, 0, 1, 5, 0, 2);
    Seen seen = CollideOnce(line, m);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_NEAR(seen.nx, 1, 1e-6);
    EXPECT_NEAR(seen.ny, 0, 1e-6);
    EXPECT_NEAR(seen.depth, 2, 1e-5);

    // Stretch the cached vertices without rebuilding the tree: the exact test would now
    // find a contact at (150, 0), so only the tree can be what turns the mass away.
    line->area[2] = 160;
    Ref<TMass> far = TMass::Create(150, 0, 1, 5, 0, 2);
    seen = CollideOnce(line, far);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(far->posX, 150);
    // The rebuilt tree covers the stretched line, so the same mass at the same place now reaches
    // the exact test.
    line->CalcQuadTree(4);
    seen = CollideOnce(line, far);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(ZoneCollisionTest, FrictionTakesTheSlideDown) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 0.5f, 1, 4);
    Ref<TMass> m = TMass::Create(50, -3, 1, 5, 0.5f, 2);
    m->oldPosX = 47;
    zone->Collide(m);
    // The mass slid 3, from 47 to 50. Depth 2 at friction 0.5 on both sides gives a budget of 1,
    // which takes it back to 49.
    EXPECT_NEAR(m->posX, 49, 1e-4);
    EXPECT_NEAR(m->posY, -5, 1e-4);

    zone->SetFriction(1);
    Ref<TMass> n = TMass::Create(50, -1, 1, 5, 1, 2);
    n->oldPosX = 47;
    zone->Collide(n);
    // Depth 4 at friction 1 exceeds the slide of 3. The slide is cancelled and not reversed, so
    // the mass stops at its old x.
    EXPECT_NEAR(n->posX, 47, 1e-4);
    EXPECT_NEAR(n->posY, -5, 1e-4);
}

TEST_F(ZoneCollisionTest, CentreOnTheOutlineGetsNoPushButFriction) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::LOOP, 1, 1, 4);
    Ref<TMass> m = TMass::Create(50, 0, 1, 5, 1, 2);
    m->oldPosX = 48;
    // At distance 0 there is no direction to push in, so the normal is zero, yet the response
    // still runs with the full radius as depth.
    const Seen seen = CollideOnce(zone, m);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.nx, 0);
    EXPECT_EQ(seen.ny, 0);
    // The budget 5 covers the whole slide of 2.
    EXPECT_NEAR(m->posX, 48, 1e-4);
    EXPECT_NEAR(m->posY, 0, 1e-4);
}

TEST_F(ZoneCollisionTest, ReplacedResponseGetsTheValuesAndTheEventFollows) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::FILL, 0, 1, 4);
    Ref<TMass> m = TMass::Create(50, 10, 1, 5, 0, 2);
    // Starts true so that the check below fails if the response never runs.
    bool queuedBefore = true;
    Ref<TZone> gotZone;
    Ref<TMass> gotMass;
    float got[3] = {};
    zone->OverrideCollision([&](Ref<TZone> z, Ref<TMass> mass, float nx, float ny, float depth) {
        gotZone = z;
        gotMass = mass;
        got[0] = nx;
        got[1] = ny;
        got[2] = depth;
        queuedBefore = bool(TColEvent::Peek());
        mass->posX = 999;  // the event's point is taken before the response
        return 0;
    });
    zone->Collide(m);
    EXPECT_EQ(gotZone, zone);
    EXPECT_EQ(gotMass, m);
    EXPECT_NEAR(got[0], 0, 1e-6);
    EXPECT_NEAR(got[1], -1, 1e-6);
    EXPECT_NEAR(got[2], 15, 1e-4);
    EXPECT_FALSE(queuedBefore);
    Ref<TColEvent> e = TColEvent::Poll();
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->GetX(), 50, 1e-4);
    EXPECT_NEAR(e->GetY(), 0, 1e-4);
    EXPECT_EQ(m->posX, 999);
    EXPECT_EQ(m->posY, 10);  // the replaced response did not push

    zone->OverrideCollision(nullptr);
    Ref<TMass> n = TMass::Create(50, 10, 1, 5, 0, 2);
    zone->Collide(n);
    EXPECT_NEAR(n->posY, -5, 1e-4);
}

TEST_F(ZoneCollisionTest, MovingTheZoneMovesEveryResult) {
    Ref<TZone> zone = TZone::Create(kSquare, TZone::FILL, 0, 1, 4);
    Ref<TQuadTree> tree = zone->quadTree;
    zone->Position(300, -200);
    // The tree is kept relative to the zone's offset, so a move needs no rebuild and the same
    // object must remain.
    EXPECT_EQ(zone->quadTree, tree);
    Ref<TMass> m = TMass::Create(350, -150, 1, 5, 0, 2);
    const Seen seen = CollideOnce(zone, m);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_NEAR(seen.nx, -1, 1e-6);
    // Relative to the zone the mass is at (50, 50), so this is the FILL centre case again: 50 to
    // the closing edge plus the radius 5.
    EXPECT_NEAR(seen.depth, 55, 1e-4);
    EXPECT_NEAR(m->posX, 295, 1e-4);
    EXPECT_NEAR(m->posY, -150, 1e-4);
    Ref<TColEvent> e = TColEvent::Poll();
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->GetX(), 300, 1e-4);
    EXPECT_NEAR(e->GetY(), -150, 1e-4);
    // The old place is empty now.
    Ref<TMass> old = TMass::Create(50, 10, 1, 5, 0, 2);
    EXPECT_EQ(CollideOnce(zone, old).calls, 0);
}

TEST_F(ZoneCollisionTest, ConcaveFill) {
    // A U shape open at the top: the notch is free, the arms are solid.
    const std::vector<float> u = {0, 0, 30, 0, 30, 70, 70, 70, 70, 0, 100, 0, 100, 100, 0, 100};
    Ref<TZone> zone = TZone::Create(u, TZone::FILL, 0, 1, 5);
    Ref<TMass> inNotch = TMass::Create(50, 30, 1, 5, 0, 2);
    // The notch sides are 20 away and its floor 40, both beyond the radius, so only a wrong inside
    // test could report a contact.
    EXPECT_EQ(CollideOnce(zone, inNotch).calls, 0);
    Ref<TMass> inArm = TMass::Create(15, 30, 1, 5, 0, 2);
    const Seen seen = CollideOnce(zone, inArm);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_NEAR(seen.depth, 20, 1e-4);  // 15 to either side; the left edge comes first
    EXPECT_NEAR(inArm->posX, -5, 1e-4);
}

TEST_F(ZoneCollisionTest, TheStepCollidesActiveZonesByGroup) {
    TPhysics::Create(1000, 1000, 0, 0, 1);
    Ref<TZone> zone = TZone::Create({0, 500, 1000, 500}, TZone::LINE, 0, 1, 6);
    // Builds a body of two masses joined by a constraint. Only the first is near the line at y =
    // 500; the second, at y = 100, is far from it. The body is returned too, so the caller holds a
    // reference to it during the update.
    auto dropMass = [](float x, int group) {
        Ref<TMass> a = TMass::Create(x, 497, 1, 5, 0, group);
        Ref<TMass> b = TMass::Create(x, 100, 1, 5, 0, group);
        Ref<TConstraint> c = TConstraint::Create(a, b, 0, 1);
        Ref<TBody> body = TBody::New();
        c->Assign(body);
        return std::make_pair(a, body);
    };
    auto [hit, hitBody] = dropMass(200, 2);
    TPhysics::Update();
    // The centre is 3 above the line, so the depth is 2 and the mass moves from 497 to 495.
    EXPECT_NEAR(hit->posY, 495, 1e-3);
    Ref<TColEvent> e = TColEvent::Seek(hit, zone);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetID(), TColEvent::MASS_ZONE);

    auto [same, sameBody] = dropMass(500, 1);  // the zone's own group passes through
    TPhysics::Update();
    EXPECT_NEAR(same->posY, 497, 1e-3);

    zone->DeActivate();  // an inactive zone is not in the pass
    // Group 3 differs from the zone's group 1, so only the deactivation can explain the missing
    // contact. The separate x values keep the three bodies apart.
    auto [free, freeBody] = dropMass(800, 3);
    TPhysics::Update();
    EXPECT_NEAR(free->posY, 497, 1e-3);
}
