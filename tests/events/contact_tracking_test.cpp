#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::ActiveMass;
using testing::WorldTest;


// Puts `m` at (x, y) at rest: each scripted step decides afresh what touches.
void placeAtRest(TMass& m, float x, float y) {
    m.posX = m.oldPosX = x;
    m.posY = m.oldPosY = y;
}

// What the last step delivered for the one pair a script follows, as a letter: b(egin),
// p(ersist), e(nd) or . (nothing).
char phaseOfLastStep() {
    const size_t begins = TContacts::Begins().size();
    const size_t persists = TContacts::Persists().size();
    const size_t ends = TContacts::Ends().size();
    if (begins + persists + ends == 0) return '.';
    EXPECT_EQ(begins + persists + ends, 1u) << "a script follows one pair";
    return begins ? 'b' : (persists ? 'p' : 'e');
}

const TContact& recordOfLastStep() {
    if (!TContacts::Begins().empty()) return TContacts::Begins().front();
    if (!TContacts::Persists().empty()) return TContacts::Persists().front();
    return TContacts::Ends().front();
}

// A scripted contact: `place(step)` (from 0) sets the scene before each step, and the
// step's expected phase is `phases[step]`. The pair must be (`mass`, `other`), `other`
// none for the bounds.
struct Script {
    const char* name;
    int kind;
    std::string phases;
    std::function<void(int step)> place;
    Ref<TMass> mass;
    Ref<TObject> other;
};

class ContactScriptTest : public WorldTest {
protected:
    // Runs the script and checks each step's record: its phase, its pair, its count of
    // steps, and (while it touches) the point and force of the queue's event of the pair,
    // which also sums the step's reports and keeps the newest point.
    void Run(const Script& s) {
        SCOPED_TRACE(s.name);
        TContacts::Track(true);
        std::string seen;
        int touching = 0;
        for (int step = 0; step < static_cast<int>(s.phases.size()); ++step) {
            s.place(step);
            TPhysics::Update();
            const char phase = phaseOfLastStep();
            seen += phase;
            if (phase == '.') continue;
            const TContact& c = recordOfLastStep();
            EXPECT_EQ(c.kind, s.kind);
            EXPECT_EQ(TEventPair::Of(c.mass.get(), c.other.get()), TEventPair::Of(s.mass.get(), s.other.get()));
            if (phase == 'e') {
                EXPECT_EQ(c.steps, touching) << "step " << step;
                touching = 0;
                continue;
            }
            EXPECT_EQ(c.steps, ++touching) << "step " << step;
            Ref<TColEvent> e = TColEvent::Seek(c.mass, c.other);
            ASSERT_TRUE(e) << "step " << step;
            EXPECT_EQ(c.x, e->x);
            EXPECT_EQ(c.y, e->y);
            EXPECT_EQ(c.force, e->force);
            EXPECT_GT(c.force, 0.0f);
        }
        EXPECT_EQ(seen, s.phases);
    }
};

TEST_F(ContactScriptTest, PairsBeginPersistAndEnd) {
    // Two iterations: a pair reports in both, and its record sums them.
    TPhysics::SetIterations(2);
    Ref<TMass> a = ActiveMass(100, 300, 10, 1);
    Ref<TMass> b = ActiveMass(140, 300, 10, 2);
    Ref<TZone> edge = TZone::Create({200, 400, 600, 400}, TZone::LINE, 0.5f, 3, 4);
    Ref<TMass> slider = ActiveMass(150, 395, 10, 4);
    Ref<TMass> walled = ActiveMass(300, 100, 10, 5);
    const Script scripts[] = {
        {"two masses meet, rest against each other and part", TColEvent::MASS_MASS, "..bpppe..",
         [&](int step) {
             placeAtRest(*a, 100, 300);
             placeAtRest(*b, step >= 2 && step <= 5 ? 118.0f : 140.0f, 300);
         },
         a, b},
        // From x 150 in steps of 30: within reach of the edge from x 210 to x 600.
        {"a mass slides along a zone's edge and off its end", TColEvent::MASS_ZONE, ".b" + std::string(13, 'p') + "e..",
         [&](int step) { placeAtRest(*slider, 150.0f + 30.0f * static_cast<float>(step + 1), 395); }, slider, edge},
        // In the corner both walls report, in each iteration: one pair, their depths summed.
        {"a mass is held in the top left corner", TColEvent::MASS_BOUNDS, ".bppe.",
         [&](int step) {
             const bool held = step >= 1 && step <= 3;
             placeAtRest(*walled, held ? 6.0f : 300.0f, held ? 7.0f : 100.0f);
         },
         walled, nullptr},
    };
    for (const Script& s : scripts) Run(s);
}

TEST_F(ContactScriptTest, ARemovedMassEndsOnTheNextStepAndIsHeldUntilThen) {
    Ref<TMass> a = ActiveMass(100, 300, 10, 1);
    Ref<TMass> b = ActiveMass(118, 300, 10, 2);
    TContacts::Track(true);
    for (int step = 0; step < 3; ++step) {
        placeAtRest(*a, 100, 300);
        placeAtRest(*b, 118, 300);
        TPhysics::Update();
    }
    ASSERT_EQ(TContacts::Persists().size(), 1u);
    b->SubRef();
    const int heldByUs = 1;
    EXPECT_GT(b->RefCount(), heldByUs);  // the last step's pair holds it
    TPhysics::Update();
    ASSERT_EQ(TContacts::Ends().size(), 1u);
    const TContact& end = TContacts::Ends().front();
    EXPECT_EQ(TEventPair::Of(end.mass.get(), end.other.get()), TEventPair::Of(a.get(), b.get()));
    EXPECT_EQ(end.steps, 3);
    TPhysics::Update();
    EXPECT_TRUE(TContacts::Ends().empty());
    EXPECT_EQ(b->RefCount(), heldByUs);
}

TEST_F(ContactScriptTest, RecordsComeInFirstReportOrderAndEndsInTheLastStepsOrder) {
    // Three masses in a row on the left wall: the wall pairs and the mass pairs report
    // in slot order, mass by mass.
    std::vector<Ref<TMass>> row;
    for (int k = 0; k < 3; ++k) row.push_back(ActiveMass(8, 100 + 18 * static_cast<float>(k), 10, k + 1));
    auto place = [&] {
        for (int k = 0; k < 3; ++k) placeAtRest(*row[k], 8, 100 + 18 * static_cast<float>(k));
    };
    auto pairs = [](const std::vector<TContact>& records) {
        std::vector<std::tuple<TMass*, TObject*, int>> out;
        for (const TContact& c : records) out.emplace_back(c.mass.get(), c.other.get(), c.kind);
        return out;
    };
    TContacts::Track(true);
    place();
    TPhysics::Update();
    const std::vector<std::tuple<TMass*, TObject*, int>> expected = {
        {row[0].get(), nullptr, TColEvent::MASS_BOUNDS},
        {row[0].get(), row[1].get(), TColEvent::MASS_MASS},
        {row[1].get(), nullptr, TColEvent::MASS_BOUNDS},
        {row[1].get(), row[2].get(), TColEvent::MASS_MASS},
        {row[2].get(), nullptr, TColEvent::MASS_BOUNDS},
    };
    EXPECT_EQ(pairs(TContacts::Begins()), expected);
    place();
    TPhysics::Update();
    EXPECT_TRUE(TContacts::Begins().empty());
    EXPECT_EQ(pairs(TContacts::Persists()), expected);
    for (const Ref<TMass>& m : row) placeAtRest(*m, 400 + 100 * static_cast<float>(m->colGroup), 300);
    TPhysics::Update();
    EXPECT_EQ(pairs(TContacts::Ends()), expected);
}

TEST_F(ContactScriptTest, TheHookSeesEachRecordOnceInTheArraysOrder) {
    Ref<TMass> a = ActiveMass(100, 300, 10, 1);
    Ref<TMass> b = ActiveMass(118, 300, 10, 2);
    Ref<TMass> c = ActiveMass(8, 100, 10, 3);
    std::vector<std::tuple<int, TMass*, int>> heard;
    std::vector<Ref<TObject>> kept;
    const int hook = AddHook(TContacts::hookId, [&](int, Ref<TObject> data, Ref<TObject>) {
        Ref<TContactEvent> e = RefCast<TContactEvent>(data);
        heard.emplace_back(e->phase, e->contact.mass.get(), e->contact.steps);
        if (heard.size() == 1) kept.push_back(data);  // a kept event must stay as it was
        return Ref<TObject>();
    }, nullptr, 0);
    TContacts::Track(true);
    std::vector<std::tuple<int, TMass*, int>> expected;
    auto expect = [&](int phase, const std::vector<TContact>& records) {
        for (const TContact& r : records) expected.emplace_back(phase, r.mass.get(), r.steps);
    };
    for (int step = 0; step < 4; ++step) {
        placeAtRest(*a, 100, 300);
        placeAtRest(*b, step < 2 ? 118.0f : 300.0f, 300);  // a and b part after two steps
        placeAtRest(*c, step == 0 ? 100.0f : 8.0f, 100);   // c meets the wall after one
        TPhysics::Update();
        expect(TContacts::BEGIN, TContacts::Begins());
        expect(TContacts::PERSIST, TContacts::Persists());
        expect(TContacts::END, TContacts::Ends());
    }
    RemoveHook(TContacts::hookId, hook);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(heard.size(), 1u + 1u + 1u + 1u + 1u + 1u);  // a-b: b p e; wall: b p p
    ASSERT_EQ(kept.size(), 1u);
    Ref<TContactEvent> first = RefCast<TContactEvent>(kept.front());
    EXPECT_EQ(first->phase, TContacts::BEGIN);
    EXPECT_TRUE(first->contact.mass == a || first->contact.mass == b);
}

TEST_F(WorldTest, TrackingBelongsToTheWorld) {
    EXPECT_FALSE(TContacts::IsTracking());
    TContacts::Track(true);
    EXPECT_TRUE(TContacts::IsTracking());
    Ref<TMass> m = ActiveMass(5, 300, 10, 1);
    TPhysics::Update();
    EXPECT_EQ(TContacts::Begins().size(), 1u);

    TPhysics::Create(800, 600, 0, 0, 1);
    EXPECT_FALSE(TContacts::IsTracking());
    EXPECT_TRUE(TContacts::Begins().empty());
    TPhysics::Free();
    EXPECT_FALSE(TContacts::IsTracking());
    EXPECT_EQ(TContacts::Track(true), 0);  // no world: nothing to turn on
    EXPECT_FALSE(TContacts::IsTracking());
    EXPECT_TRUE(TContacts::Ends().empty());
}

TEST_F(WorldTest, TurningTrackingOffForgetsWithoutEnds) {
    // Held against the left bound in every step.
    Ref<TMass> m = ActiveMass(5, 300, 10, 1);
    auto step = [&] {
        placeAtRest(*m, 5, 300);
        TPhysics::Update();
    };
    TContacts::Track(true);
    step();
    ASSERT_EQ(TContacts::Begins().size(), 1u);
    TContacts::Track(false);
    EXPECT_TRUE(TContacts::Begins().empty());
    step();
    EXPECT_TRUE(TContacts::Ends().empty());
    TContacts::Track(true);
    step();
    EXPECT_EQ(TContacts::Begins().size(), 1u);  // afresh: a begin, not a persist
    step();
    EXPECT_EQ(TContacts::Persists().size(), 1u);
}

TEST_F(WorldTest, AnEventHookMayRestartTheTrackingInTheMiddleOfAStep) {
    // Three masses in a row on the left wall: five pairs, reported one after another.
    std::vector<Ref<TMass>> row;
    for (int k = 0; k < 3; ++k) row.push_back(ActiveMass(8, 100 + 18 * static_cast<float>(k), 10, k + 1));
    auto step = [&] {
        for (int k = 0; k < 3; ++k) placeAtRest(*row[k], 8, 100 + 18 * static_cast<float>(k));
        TPhysics::Update();
    };
    TContacts::Track(true);
    step();
    ASSERT_EQ(TContacts::Begins().size(), 5u);
    // At the step's first contact the tracking forgets the last step's pairs: the four
    // pairs reported after it begin afresh, and nothing ends.
    bool restarted = false;
    const int hook = AddHook(TColEvent::eventHookId, [&restarted](int, Ref<TObject> data, Ref<TObject>) {
        if (!restarted) {
            TContacts::Track(false);
            TContacts::Track(true);
            restarted = true;
        }
        return data;
    }, nullptr, 0);
    step();
    RemoveHook(TColEvent::eventHookId, hook);
    EXPECT_EQ(TContacts::Begins().size(), 4u);
    EXPECT_TRUE(TContacts::Persists().empty());
    EXPECT_TRUE(TContacts::Ends().empty());
    step();
    EXPECT_EQ(TContacts::Begins().size(), 1u);  // the pair reported before the restart
    EXPECT_EQ(TContacts::Persists().size(), 4u);
}

// Everything a step shows outside the tracking: each step's positions, the events the
// hook saw and the events left in the queue, the objects named by slot.
// And what the tracking delivered.
struct Observed {
    std::vector<std::uint64_t> positions;
    std::vector<std::tuple<int, int, int, float, float, float>> hooked, queued;
    std::vector<std::tuple<int, int, int, int, float, float, float, int>> tracked;
};

int slotOf(const Ref<TObject>& o) {
    if (Ref<TMass> m = RefCast<TMass>(o)) return m->aIndex;
    if (Ref<TZone> z = RefCast<TZone>(o)) return 100000 + z->aIndex;
    return -1;
}

std::tuple<int, int, int, float, float, float> describe(const TColEvent& e) {
    return {e.id, e.obj1->aIndex, slotOf(e.obj2), e.x, e.y, e.force};
}

void noteRecords(Observed& seen, int phase, const std::vector<TContact>& records) {
    for (const TContact& c : records) {
        seen.tracked.emplace_back(phase, c.kind, c.mass->aIndex, slotOf(c.other), c.x, c.y, c.force, c.steps);
    }
}

// A crowded little box scene with a zone across it, `steps` steps under `mode`.
Observed observe(bool tracking, int mode, bool hook, int gridOn) {
    auto boxes = scenes::BuildSoftBoxScene({120, 700, 12, gridOn, 2, 9});
    Ref<TZone> ramp = TZone::Create({0, 500, 700, 300}, TZone::LINE, 0.4f, -1, 4);
    TPhysics::SetGravity(0, 0.3f);
    TColEvent::SetMode(mode);
    TContacts::Track(tracking);
    Observed seen;
    int handle = -1;
    if (hook) {
        handle = AddHook(TColEvent::eventHookId, [&seen](int, Ref<TObject> data, Ref<TObject>) {
            seen.hooked.push_back(describe(*RefCast<TColEvent>(data)));
            return data;
        }, nullptr, 0);
    }
    for (int step = 0; step < 40; ++step) {
        TPhysics::Update();
        seen.positions.push_back(scenes::PositionsHash());
        while (Ref<TColEvent> e = TColEvent::Poll()) seen.queued.push_back(describe(*e));
        noteRecords(seen, TContacts::BEGIN, TContacts::Begins());
        noteRecords(seen, TContacts::PERSIST, TContacts::Persists());
        noteRecords(seen, TContacts::END, TContacts::Ends());
    }
    if (hook) RemoveHook(TColEvent::eventHookId, handle);
    TColEvent::Flush();
    return seen;
}

// The tracking also sees the same contacts whatever the queue's mode and hooks.
TEST_F(WorldTest, TrackingChangesNoPositionAndNoEvent) {
    for (int gridOn : {1, 0}) {
        std::vector<std::tuple<int, int, int, int, float, float, float, int>> firstTracked;
        for (int mode : {TColEvent::MODE_DISCARD, TColEvent::MODE_UPDATE, TColEvent::MODE_REPLACE}) {
            for (bool hook : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "mode " << mode << " hook " << hook << " grid " << gridOn);
                const Observed off = observe(false, mode, hook, gridOn);
                const Observed on = observe(true, mode, hook, gridOn);
                EXPECT_TRUE(off.tracked.empty());
                EXPECT_GT(on.tracked.size(), 100u);
                if (firstTracked.empty()) firstTracked = on.tracked;
                EXPECT_EQ(on.tracked, firstTracked);
                EXPECT_EQ(on.positions, off.positions);
                EXPECT_EQ(on.hooked, off.hooked);
                EXPECT_EQ(on.queued, off.queued);
                EXPECT_EQ(off.queued.empty(), mode == TColEvent::MODE_DISCARD);
                EXPECT_EQ(off.hooked.empty(), !hook);
            }
        }
    }
}

}  // namespace
}  // namespace pliant
