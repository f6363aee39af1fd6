/*
 * Checks the normal and depth that a contact carries, in the tracking's record and in the queue's
 * event of the same pair. Most scenes are built so that one step gives exactly one contact, which
 * StepOnce fetches in both forms for comparison. The normal belongs to the record's first mass and
 * points the way that mass is pushed; since either mass of a pair may come first, the mass-to-mass
 * tests flip the expected sign to suit. The last test uses an event hook to report one pair from
 * both sides within a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::ActiveMass;
using testing::WorldTest;

// The one contact of a single step: its record, and the queue's event of the pair.
struct OneContact {
    // A copy, so it outlasts the tracking's arrays, which change with the next step. `event` stays
    // null when the step gave no contact, and callers check it before use.
    TContact record;
    Ref<TColEvent> event;
};

// Tracking has to be on before the update for the step's contacts to be recorded. A wrong count
// fails the test without ending it, and an empty list returns early because front() needs an
// element.
OneContact StepOnce() {
    TContacts::Track(true);
    TPhysics::Update();
    EXPECT_EQ(TContacts::Begins().size(), 1u);
    OneContact c;
    if (TContacts::Begins().empty()) return c;
    c.record = TContacts::Begins().front();
    c.event = TColEvent::Seek(c.record.mass, c.record.other);
    EXPECT_TRUE(c.event);
    return c;
}

// The unit direction from (x2, y2) to (x1, y1).
void Away(float x1, float y1, float x2, float y2, float& nx, float& ny) {
    // The two points must differ: at distance 0 the divisions give no direction.
    const float d = std::hypot(x1 - x2, y1 - y2);
    nx = (x1 - x2) / d;
    ny = (y1 - y2) / d;
}

TEST_F(WorldTest, ContactsCarryTheNormalTheMassWasPushedAlongAndTheDepth) {
    // 800 x 600, one iteration, no gravity: each scene reports its contact once.
    struct Case {
        const char* name;
        std::function<void()> build;
        float normalX, normalY, depth;
    };
    // Holds references to the objects a case builds until the next case clears them.
    std::vector<Ref<TObject>> kept;
    // Depth is how far the circle of radius 10 reaches past the surface: 595 + 10 - 600 = 5 at the
    // floor, 10 - 6 = 4 at the left wall, 797 + 10 - 800 = 7 at the right, 393 + 10 - 400 = 3 and
    // 400 - (408 - 10) = 2 at the line. Y grows downwards, so a push up is -1.
    const Case cases[] = {
        {"resting on the floor", [&] { kept.push_back(ActiveMass(400, 595, 10, 1)); }, 0, -1, 5},
        {"against the left wall", [&] { kept.push_back(ActiveMass(6, 300, 10, 1)); }, 1, 0, 4},
        {"against the right wall", [&] { kept.push_back(ActiveMass(797, 300, 10, 1)); }, -1, 0, 7},
        {"on a line zone below",
         [&] {
             kept.push_back(TZone::Create({200, 400, 600, 400}, TZone::LINE, 0.5f, 3, 4));
             kept.push_back(ActiveMass(400, 393, 10, 1));
         },
         0, -1, 3},
        {"under a line zone",
         [&] {
             kept.push_back(TZone::Create({200, 400, 600, 400}, TZone::LINE, 0.5f, 3, 4));
             kept.push_back(ActiveMass(400, 408, 10, 1));
         },
         0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kept.clear();
        // A new world and an empty queue for each case, so that neither an earlier mass nor an
        // earlier event can be counted.
        TPhysics::Create(800, 600, 0, 0, 1);
        TColEvent::Flush();
        c.build();
        const OneContact one = StepOnce();
        // StepOnce has already recorded the failure; this only avoids using a null event.
        if (!one.event) continue;
        EXPECT_NEAR(one.record.normalX, c.normalX, 1e-6f);
        EXPECT_NEAR(one.record.normalY, c.normalY, 1e-6f);
        EXPECT_NEAR(one.record.depth, c.depth, 1e-4f);
        // Compared exactly, unlike the lines above: both must hold the same values, whatever
        // rounding went into them.
        EXPECT_EQ(one.event->normalX, one.record.normalX);
        EXPECT_EQ(one.event->normalY, one.record.normalY);
        EXPECT_EQ(one.event->depth, one.record.depth);
    }
}

TEST_F(WorldTest, BetweenTwoMassesTheNormalPointsAwayFromTheOther) {
    Ref<TMass> a = ActiveMass(100, 300, 10, 1);
    Ref<TMass> b = ActiveMass(109, 312, 10, 2);  // 15 apart: 5 deep
    float nx, ny;
    // Worked out before the step, which may move the masses. From b to a it is (-9, -12) / 15 =
    // (-0.6, -0.8), the way a is pushed; if the record is b's, `sign` turns it round.
    Away(a->posX, a->posY, b->posX, b->posY, nx, ny);
    const OneContact one = StepOnce();
    ASSERT_TRUE(one.event);
    const float sign = one.record.mass == a ? 1.0f : -1.0f;
    EXPECT_NEAR(one.record.normalX, sign * nx, 1e-6f);
    EXPECT_NEAR(one.record.normalY, sign * ny, 1e-6f);
    EXPECT_NEAR(one.record.depth, 5.0f, 1e-4f);
    EXPECT_EQ(one.event->obj1, one.record.mass);
    EXPECT_EQ(one.event->normalX, one.record.normalX);
    EXPECT_EQ(one.event->normalY, one.record.normalY);
}

// A pair is unordered: a second report of it from the other mass's side, with that
// side's normal, must not turn the kept normal around.
TEST_F(WorldTest, AReportFromTheOtherSideKeepsTheNormalOfTheKeptMass) {
    Ref<TMass> a = ActiveMass(100, 300, 10, 1);
    Ref<TMass> b = ActiveMass(115, 300, 10, 2);
    bool inner = false;
    // Posts the first report by hand, then reports the pair again from the other mass with depth 2
    // and the opposite normal. That nested Report calls this hook too, so `inner` must be set
    // first to let it pass. Returning none drops the first report, which would otherwise be queued
    // twice.
    const int hook = AddHook(
        TColEvent::eventHookId,
        [&](int, Ref<TObject> data, Ref<TObject>) -> Ref<TObject> {
            Ref<TColEvent> e = RefCast<TColEvent>(data);
            if (inner || !e || e->id != TColEvent::MASS_MASS) return data;
            inner = true;
            Ref<TMass> other = e->GetMass2();
            TColEvent::Post(e, TColEvent::queueMode);  // the first report is queued first
            TColEvent::Report(*other, e->obj1.get(), e->x, e->y, 2.0f, TColEvent::MASS_MASS, -e->normalX,
                              -e->normalY);
            return nullptr;
        },
        nullptr, 0);
    TContacts::Track(true);
    TPhysics::Update();
    RemoveHook(TColEvent::eventHookId, hook);
    ASSERT_EQ(TContacts::Begins().size(), 1u);
    const TContact& c = TContacts::Begins().front();
    const float sign = c.mass == a ? 1.0f : -1.0f;
    EXPECT_EQ(c.normalX, -sign) << "a is left of b: pushed to the left";
    EXPECT_EQ(c.normalY, 0.0f);
    EXPECT_EQ(c.depth, 2.0f);
    // The masses are 15 apart with radii summing to 20, so the first report has force 5; the
    // second adds 2. Force sums while depth keeps the newest value, 2.
    EXPECT_EQ(c.force, 7.0f);
    Ref<TColEvent> e = TColEvent::Seek(a, b);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->normalX, e->obj1 == a ? -1.0f : 1.0f);
    EXPECT_EQ(e->depth, 2.0f);
    EXPECT_EQ(e->force, 7.0f);
}

}  // namespace
}  // namespace pliant
