// The invariant checks: silent on real scenes, in every build, and each one naming the
// invariant a deliberate corruption breaks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pliant/pliant.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/detail/validate.hpp>
#include <pliant/platform/detail/assert.hpp>
#include <scenes/cave_scene.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

constexpr bool VALIDATE_BUILD =
#if defined(PLIANT_VALIDATE) && PLIANT_VALIDATE
    true;
#else
    false;
#endif

// Small enough to step often in a debug build, crowded enough for every kind of contact.
scenes::SoftBoxOptions crowdedBoxes(int gridOn) {
    scenes::SoftBoxOptions options;
    options.boxes = 300;
    options.worldSize = 2000.0f;
    options.gridSize = 32;
    options.gridOn = gridOn;
    return options;
}

scenes::CaveSceneOptions smallCave() {
    scenes::CaveSceneOptions options;
    options.boxes = 300;
    options.worldSize = 2000.0f;
    options.gravity = 0.5f;
    return options;
}

// Steps the world, checking after every step (with `copies`, also that the grid's
// copies are current, as a fast step through the grid leaves them); returns how many
// steps ended with recorded events, so that the event checks are known to have had
// something to read.
int stepValidating(int steps, bool copies = false) {
    int withEvents = 0;
    for (int s = 0; s < steps; ++s) {
        TPhysics::Update();
        std::string failure = ValidateWorld();
        if (failure.empty() && copies) failure = ValidateGridCopies(TPhysics::world->shiftgrid);
        EXPECT_EQ(failure, "") << "after step " << s;
        if (!failure.empty()) break;
        withEvents += !TColEvent::eventPairs.empty();
    }
    return withEvents;
}

TEST_F(WorldTest, ScenesHoldEveryInvariantStepAfterStep) {
    struct Scene {
        const char* name;
        std::function<void()> build;
        bool throughGrid;
    };
    // Whatever each scene keeps alive, until the end of the test.
    std::vector<Ref<TBody>> boxes;
    scenes::CaveScene cave;
    const std::vector<Scene> cases = {
        {"soft boxes through the grid", [&] { boxes = scenes::BuildSoftBoxScene(crowdedBoxes(1)); }, true},
        {"soft boxes, every pair tested", [&] { boxes = scenes::BuildSoftBoxScene(crowdedBoxes(0)); }, false},
        {"boxes falling into a cave", [&] { cave = scenes::BuildCaveScene(smallCave()); }, true},
    };
    for (const Scene& scene : cases) {
        SCOPED_TRACE(scene.name);
        scene.build();
        ASSERT_GT(TPhysics::world->shiftgrid.Count(), 0);
        EXPECT_EQ(ValidateWorld(), "");
        EXPECT_GT(stepValidating(60, scene.throughGrid), 0);
        EXPECT_EQ(ValidateGrid(*TPhysics::world), "");
    }
    EXPECT_GT(TZone::CountActive(), 0);
}

// Objects outlive the world they were registered in: their slots and grid places are
// stale, which is allowed, and must not read as broken.
TEST_F(WorldTest, StaleObjectsOfAnEarlierWorldAreNoFault) {
    std::vector<Ref<TBody>> old = scenes::BuildSoftBoxScene(crowdedBoxes(1));
    Ref<TPhysics> oldWorld = TPhysics::world;
    stepValidating(5);
    scenes::CaveScene cave = scenes::BuildCaveScene(smallCave());
    EXPECT_EQ(ValidateWorld(), "");
    // Only the runs of a grid that is no longer current are read.
    EXPECT_EQ(ValidateGrid(*oldWorld), "");
    stepValidating(5);
    TPhysics::Free();
    EXPECT_EQ(ValidateWorld(), "");
    old.clear();
    cave = {};
    EXPECT_EQ(ValidateWorld(), "");
}

// Finds something in the scene to corrupt.
TMass* filedMass() {
    for (const Ref<TMass>& m : TMass::activeArray) {
        if (m && TGrid::IsFiled(*m)) return m.get();
    }
    return nullptr;
}

TConstraint* registeredConstraint() {
    for (const Ref<TConstraint>& c : TConstraint::activeArray) {
        if (c) return c.get();
    }
    return nullptr;
}

// The first cell whose run holds at least `size` masses and has spare capacity past them.
int cellWith(int size) {
    const TGrid& grid = TPhysics::world->shiftgrid;
    for (int c = 0; c < TGrid::SIDE * TGrid::SIDE; ++c) {
        const TGrid::Span& s = grid.SpanOf(c);
        if (s.size >= size && s.capacity > s.size) return c;
    }
    return -1;
}

// The grid offers its table read-only; a test corrupts it on purpose.
TMass*& ownerAt(int entry) { return const_cast<TMass**>(TPhysics::world->shiftgrid.Table().owner)[entry]; }
float& groupAt(int entry) { return const_cast<float*>(TPhysics::world->shiftgrid.Table().group)[entry]; }

using Undo = std::function<void()>;

struct Corruption {
    const char* name;
    std::function<Undo()> apply;  // breaks one invariant and returns how to mend it
    std::function<std::string()> check;
    const char* expect;  // part of the check's message
};

const std::function<std::string()> registries = ValidateRegistries;
const std::function<std::string()> grid = [] { return ValidateGrid(*TPhysics::world); };
const std::function<std::string()> events = ValidateEvents;

template <class V>
Undo restoring(V& field) {
    return [&field, was = field] { field = was; };
}

const std::vector<Corruption> corruptions = {
    // Registries.
    {"a mass names another slot",
     [] {
         TMass* m = filedMass();
         Undo undo = restoring(m->aIndex);
         ++m->aIndex;
         return undo;
     },
     registries, "TMass registry: slot"},
    {"a free slot listed twice",
     [] {
         Undo undo = restoring(TMass::freeArray[1]);
         TMass::freeArray[1] = TMass::freeArray[0];
         return undo;
     },
     registries, "is listed free twice"},
    {"an occupied slot listed free",
     [] {
         Undo undo = [place = restoring(TConstraint::freeArray[TConstraint::freeCount]),
                      count = restoring(TConstraint::freeCount)] {
             count();
             place();
         };
         TConstraint::freeArray[TConstraint::freeCount++] = registeredConstraint()->aIndex;
         return undo;
     },
     registries, "TConstraint registry: free slot"},
    {"a registered constraint holding no reference",
     [] {
         TConstraint* c = registeredConstraint();
         Undo undo = restoring(c->refCounter);
         c->refCounter = 0;
         return undo;
     },
     registries, "refCounter is 0"},
    {"more free slots than slots",
     [] {
         Undo undo = restoring(TZone::freeCount);
         TZone::freeCount = TZone::activeCount + 1;
         return undo;
     },
     registries, "TZone registry: freeCount"},
    {"an occupied slot past the high-water mark",
     [] {
         Undo undo = restoring(TAdvBody::activeCount);
         --TAdvBody::activeCount;
         return undo;
     },
     registries, "TAdvBody registry: slot 0 past activeCount"},

    // The grid.
    {"a mass linked to another cell",
     [] {
         TMass* m = filedMass();
         Undo undo = restoring(m->gridlink.cell);
         m->gridlink.cell = (m->gridlink.cell + 1) % (TGrid::SIDE * TGrid::SIDE);
         return undo;
     },
     grid, "is linked to cell"},
    {"a mass linked to another grid",
     [] {
         TMass* m = filedMass();
         Undo undo = restoring(m->gridlink.generation);
         m->gridlink.generation += 1000;
         return undo;
     },
     grid, "is not linked to this grid"},
    {"an entry without its mass",
     [] {
         TMass*& owner = ownerAt(TPhysics::world->shiftgrid.SpanOf(cellWith(1)).offset);
         Undo undo = restoring(owner);
         owner = nullptr;
         return undo;
     },
     grid, "has no mass"},
    {"one mass in two entries",
     [] {
         const int first = TPhysics::world->shiftgrid.SpanOf(cellWith(2)).offset;
         Undo undo = restoring(ownerAt(first + 1));
         ownerAt(first + 1) = ownerAt(first);
         return undo;
     },
     grid, "hold the same mass"},
    {"a group in the spare capacity past a run",
     [] {
         const TGrid::Span& s = TPhysics::world->shiftgrid.SpanOf(cellWith(1));
         float& group = groupAt(s.offset + s.size);
         Undo undo = restoring(group);
         group = 1.0f;
         return undo;
     },
     grid, "not 0"},
    {"a registered mass linked to a place in no run",
     [] {
         // Registered by hand as its first activation reference would, but never filed.
         Ref<TMass> stray = TMass::Create(10, 10, 1, 1, 0, 1);
         Registry<TMass>::Take(*stray);
         stray->refCounter = 1;
         stray->gridlink = filedMass()->gridlink;
         return Undo([stray] {
             stray->gridlink = TGridLink{};
             stray->refCounter = 0;
             Registry<TMass>::GiveBack(*stray);
         });
     },
     grid, "but is in no run"},

    // Events.
    {"a null in the queue",
     [] {
         TColEvent::eventQueue.events.push_back(nullptr);
         return Undo([] { TColEvent::eventQueue.events.pop_back(); });
     },
     events, "is null"},
    {"the read position past the queue",
     [] {
         Undo undo = restoring(TColEvent::eventQueue.head);
         TColEvent::eventQueue.head = TColEvent::eventQueue.events.size() + 1;
         return undo;
     },
     events, "is past its"},
    {"an event recorded under another pair",
     [] {
         TColEvent& e = *TColEvent::eventPairs.begin()->second;
         Undo undo = restoring(e.obj2);
         e.obj2 = Ref<TObject>(filedMass() == e.obj2.get() ? e.obj1.get() : filedMass());
         return undo;
     },
     events, "recorded under a pair other than its objects'"},
    {"a pair without its event",
     [] {
         Ref<TColEvent>& e = TColEvent::eventPairs.begin()->second;
         Undo undo = restoring(e);
         e = nullptr;
         return undo;
     },
     events, "a pair without an event"},
    {"a queued event that is not the recorded one",
     [] {
         const Ref<TColEvent>& queued = TColEvent::eventQueue.Front();
         Ref<TColEvent>& recorded = TColEvent::eventPairs.at(TEventPair::Of(queued->obj1.get(), queued->obj2.get()));
         Undo undo = restoring(recorded);
         recorded = TColEvent::Create(queued->obj1, queued->obj2, queued->x, queued->y, queued->force);
         return undo;
     },
     events, "is not the one recorded for its pair"},
};

TEST_F(WorldTest, GridCopiesThatNoLongerMatchTheirMassAreNamed) {
    scenes::CaveScene cave = scenes::BuildCaveScene(smallCave());
    TPhysics::Update();
    ASSERT_EQ(ValidateGridCopies(TPhysics::world->shiftgrid), "");
    TMass* m = filedMass();
    m->posY += 1.0f;
    EXPECT_NE(ValidateGridCopies(TPhysics::world->shiftgrid).find("but its mass is at"), std::string::npos);
    m->posY -= 1.0f;
    m->radius *= 2.0f;
    EXPECT_NE(ValidateGridCopies(TPhysics::world->shiftgrid).find("but its mass is at"), std::string::npos);
}

TEST_F(WorldTest, EachCheckNamesTheInvariantACorruptionBreaks) {
    scenes::CaveScene cave = scenes::BuildCaveScene(smallCave());
    Ref<TAdvBody> body = TAdvBody::New();
    // Two free mass slots below a third that stays, so that the registry keeps them.
    std::vector<Ref<TMass>> spare;
    for (int k = 0; k < 3; ++k) {
        spare.push_back(TMass::Create(20, 20, 1, 1, 0, 1));
        spare.back()->AddRef();
    }
    spare[0]->SubRef();
    spare[1]->SubRef();
    ASSERT_EQ(TMass::freeCount, 2);
    for (int s = 0; s < 60 && TColEvent::eventQueue.Empty(); ++s) TPhysics::Update();
    ASSERT_FALSE(TColEvent::eventQueue.Empty());
    ASSERT_GE(cellWith(2), 0);
    ASSERT_EQ(ValidateWorld(), "");

    for (const Corruption& c : corruptions) {
        SCOPED_TRACE(c.name);
        Undo undo = c.apply();
        const std::string failure = c.check();
        EXPECT_NE(failure.find(c.expect), std::string::npos) << failure;
        // The whole world's check reports the same first failure.
        EXPECT_EQ(ValidateWorld(), failure);
        undo();
        ASSERT_EQ(ValidateWorld(), "");
    }
}

TEST(Assert, ConditionIsEvaluatedOnlyInTheValidationBuild) {
    int evaluated = 0;
    PLIANT_ASSERT(++evaluated == 1);
    PLIANT_ASSERT_MSG(++evaluated == 2, "counted twice");
    EXPECT_EQ(evaluated, VALIDATE_BUILD ? 2 : 0);
}

TEST_F(WorldTest, BrokenPreconditionsAndInvariantsStopTheProgram) {
    if constexpr (!VALIDATE_BUILD) {
        GTEST_SKIP() << "assertions are compiled out without PLIANT_VALIDATE";
    } else {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const int expected = 1;
        EXPECT_DEATH(PLIANT_ASSERT(expected + 1 == 3), "validate_test\\.cpp:[0-9]+: assertion failed: expected \\+ 1 == 3");
        EXPECT_DEATH(PLIANT_ASSERT_MSG(expected == 2, "one is not two"), "expected == 2: one is not two");
        // A precondition of the registry: no object registered twice.
        Ref<TMass> m = TMass::Create(10, 10, 1, 1, 0, 1);
        m->AddRef();
        EXPECT_DEATH(Registry<TMass>::Take(*m), "registry\\.hpp:[0-9]+: assertion failed: !Holds\\(obj\\)");
        // And the check at the end of a step.
        EXPECT_DEATH(
            {
                ++m->aIndex;
                ValidateAfterStep(false);
            },
            "broken invariant after a step: TMass registry");
        m->SubRef();
    }
}

}  // namespace
}  // namespace pliant
