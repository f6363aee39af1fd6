// The fast step against the guarded reference step: every scene of the suite, run once
// on each path, must leave every mass with the same bits, every cell with the same list
// and the queue with the same events, step after step. The reference path is reached
// in each of the ways a world takes it: the settings ask for it, an event hook observes
// the contacts, or a mass of the caller's own type is registered.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/zones/zone.hpp>
#include <scenes/cave_scene.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/build_cost.hpp>
#include <support/second_thread.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// A mass of the caller's own type that behaves as the library's: only its type differs.
class CallersMass : public TMass {};

enum class Path { FAST, SETTINGS, HOOK, CALLERS_MASS };

const char* nameOf(Path p) {
    switch (p) {
        case Path::FAST: return "fast";
        case Path::SETTINGS: return "reference by settings";
        case Path::HOOK: return "reference by an observing hook";
        case Path::CALLERS_MASS: return "reference by a caller's mass";
    }
    return "";
}

// Everything a step leaves that the paths must agree on.
struct Trace {
    std::vector<std::uint32_t> masses;  // position, previous position, cell of each slot
    std::vector<int> lists;             // each cell's list, in slots
    std::vector<std::uint32_t> events;  // each step's queued events, in queue order
    long referenceSteps = 0;
    long splitPasses = 0;
};

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

void recordEvents(Trace& t) {
    while (Ref<TColEvent> e = TColEvent::Poll()) {
        const Ref<TMass> other = RefCast<TMass>(e->obj2);
        t.events.insert(t.events.end(), {static_cast<std::uint32_t>(e->id), static_cast<std::uint32_t>(e->obj1->aIndex),
                                         other ? static_cast<std::uint32_t>(other->aIndex) : 0xffffffffu, bits(e->x),
                                         bits(e->y), bits(e->force)});
    }
    t.events.push_back(0xe0e0e0e0u);  // the end of a step's events
}

void recordWorld(Trace& t) {
    for (int s = 0; s < TMass::activeCount; ++s) {
        const TMass* m = TMass::activeArray[s].get();
        if (!m) continue;
        t.masses.insert(t.masses.end(), {bits(m->posX), bits(m->posY), bits(m->oldPosX), bits(m->oldPosY),
                                         static_cast<std::uint32_t>(m->gridx), static_cast<std::uint32_t>(m->gridy)});
    }
    const TPhysics& w = *TPhysics::world;
    for (int gx = 0; gx < w.gridsize; ++gx) {
        for (int gy = 0; gy < w.gridsize; ++gy) {
            for (const TMass* m : w.shiftgrid.List(gx, gy)) t.lists.push_back(m->aIndex);
            t.lists.push_back(-1);
        }
    }
    const TStepCounters counters = TPhysics::GetCounters();
    t.referenceSteps = counters.referenceSteps;
    t.splitPasses = counters.splitPasses;
}

struct Scene {
    const char* name;
    std::function<std::vector<Ref<TObject>>()> build;
    int mode;
    int fullSteps;  // in a fast build; fewer under sanitizers and validation
    int splitFrom = 15000;

    int steps() const { return testing::CountForThisBuild(fullSteps, 10); }
};

// Builds the scene, takes the path, runs it and records what it left.
Trace run(const Scene& scene, Path path) {
    std::vector<Ref<TObject>> keep = scene.build();
    TWorldSettings settings = TPhysics::GetSettings();
    settings.splitMassPassFrom = scene.splitFrom;
    settings.referenceStep = path == Path::SETTINGS;
    TPhysics::SetSettings(settings);
    // One more mass, far from everything, in every run: of the caller's type on the path
    // that needs one, of the library's own on the others.
    Ref<TMass> extra = path == Path::CALLERS_MASS ? Ref<TMass>(new CallersMass) : TMass::New();
    extra->Position(1, 1);
    extra->mass = 1;
    extra->radius = 0.5f;
    extra->AddRef();
    const int hook = path == Path::HOOK ? AddHook(TColEvent::eventHookId,
                                                   [](int, Ref<TObject> data, Ref<TObject>) { return data; }, nullptr, 0)
                                        : 0;
    TColEvent::SetMode(scene.mode);
    Trace t;
    for (int s = 0; s < scene.steps(); ++s) {
        TPhysics::Update();
        recordEvents(t);
    }
    recordWorld(t);
    if (hook) RemoveHook(TColEvent::eventHookId, hook);
    extra->SubRef();
    return t;
}

std::vector<Ref<TObject>> asObjects(const std::vector<Ref<TBody>>& bodies) {
    return std::vector<Ref<TObject>>(bodies.begin(), bodies.end());
}

std::vector<Ref<TObject>> softBoxes(const scenes::SoftBoxOptions& options) {
    return asObjects(scenes::BuildSoftBoxScene(options));
}

std::vector<Ref<TObject>> cave() {
    scenes::CaveScene scene = scenes::BuildCaveScene({300, true, 2000, 0.3f, 2, 4});
    std::vector<Ref<TObject>> keep = asObjects(scene.boxes);
    keep.push_back(scene.cave.walls);
    keep.insert(keep.end(), scene.cave.rocks.begin(), scene.cave.rocks.end());
    return keep;
}

// Boxes under gravity on the floor, some frozen, some in group 0 (bounds only).
std::vector<Ref<TObject>> frozenAndGroupless() {
    std::vector<Ref<TObject>> keep = softBoxes({400, 1200, 24, 1, 2, 5});
    TPhysics::SetGravity(0, 0.4f);
    for (int s = 0; s < TMass::activeCount; ++s) {
        TMass* m = TMass::activeArray[s].get();
        if (m && s % 9 == 0) m->frozen = 1;
        if (m && s % 13 == 0) m->colGroup = 0;
    }
    return keep;
}

TEST_F(WorldTest, TheFastAndTheReferenceStepLeaveTheSameBits) {
    const Scene suite[] = {
        {"grid, events discarded", [] { return softBoxes({300, 1500, 25, 1, 1, 3}); }, TColEvent::MODE_DISCARD, 60},
        {"pairs, events merged", [] { return softBoxes({80, 700, 8, 0, 2, 4}); }, TColEvent::MODE_UPDATE, 40},
        {"crowded grid, three iterations, events replaced", [] { return softBoxes({400, 900, 15, 1, 3, 5}); },
         TColEvent::MODE_REPLACE, 40},
        {"cave of zones under gravity", cave, TColEvent::MODE_UPDATE, 60},
        {"frozen and groupless masses on the floor", frozenAndGroupless, TColEvent::MODE_UPDATE, 60},
        {"mass pass on two threads", [] { return softBoxes({1500, 2400, 40, 1, 2, 12}); },
         TColEvent::MODE_DISCARD, 30, 0},
    };
    for (const Scene& scene : suite) {
        const Trace fast = run(scene, Path::FAST);
        EXPECT_EQ(fast.referenceSteps, 0) << scene.name;
        for (Path path : {Path::SETTINGS, Path::HOOK, Path::CALLERS_MASS}) {
            const Trace reference = run(scene, path);
            EXPECT_EQ(reference.referenceSteps, scene.steps()) << scene.name << ", " << nameOf(path);
            EXPECT_EQ(reference.splitPasses, 0) << scene.name << ", " << nameOf(path);
            EXPECT_TRUE(reference.masses == fast.masses) << scene.name << ", " << nameOf(path);
            EXPECT_TRUE(reference.lists == fast.lists) << scene.name << ", " << nameOf(path);
            EXPECT_TRUE(reference.events == fast.events) << scene.name << ", " << nameOf(path);
        }
        if (scene.splitFrom == 0) {
            EXPECT_GT(fast.splitPasses, testing::StepUsesASecondThread() ? scene.steps() : -1) << scene.name;
        }
        if (scene.mode != TColEvent::MODE_DISCARD) {
            EXPECT_GT(fast.events.size(), 10u * scene.steps()) << scene.name;
        }
    }
}

}  // namespace
}  // namespace pliant
