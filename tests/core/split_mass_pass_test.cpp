#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <cstdint>
#include <vector>

#include <pliant/bodies/body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/split/helper_thread.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/random.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/build_cost.hpp>
#include <support/second_thread.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

// How a test runs the mass pass: on one thread on the masses, on two threads, or on one
// thread on the grid's entries.
enum class PassWay { MASSES, TWO_THREADS, TABLE };
constexpr PassWay MASSES = PassWay::MASSES;
constexpr PassWay TWO_THREADS = PassWay::TWO_THREADS;
constexpr PassWay TABLE = PassWay::TABLE;

// Runs the same scene with the mass pass on one thread and on two, and on one thread on
// the grid's entries: every position must come out the same to the bit.
class SplitPassTest : public testing::WorldTest {
protected:
    // Sends every one of the current world's mass passes that may go that way.
    static void usePass(PassWay way) {
        TWorldSettings settings = TPhysics::GetSettings();
        settings.splitMassPassFrom = way == TWO_THREADS ? 0 : INT_MAX;
        settings.tablePassFrom = way == TABLE ? 0 : INT_MAX;
        TPhysics::SetSettings(settings);
    }

    // Builds the scene with `build`, then runs `steps` steps, calling `between` before
    // each; returns the final positions hash.
    template <class Build, class Between>
    std::uint64_t run(PassWay way, int steps, Build build, Between between) {
        auto keep = build();
        usePass(way);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        for (int s = 0; s < steps; ++s) {
            between(s);
            TPhysics::Update();
        }
        counters_ = TPhysics::GetCounters();
        return scenes::PositionsHash();
    }

    static bool twoThreads() { return testing::StepUsesASecondThread(); }

    // The counts of the world of the last run.
    TStepCounters counters_;
};

auto noChange = [](int) {};

TEST_F(SplitPassTest, SoftBoxScenesComeOutTheSameEveryWay) {
    // Most passes run on two threads. In the row-ordered scene masses soon move fast
    // enough that some passes must be run again, each keeping the next few on one
    // thread, and how many depends on how the two threads' timing falls: there, some.
    struct Case {
        const char* name;
        scenes::SoftBoxOptions options;
        int steps;
        bool mostPassesSplit;
    } cases[] = {
        {"sparse", {600, 3000, 48, 1, 1, 11}, 60, true},
        {"crowded, two iterations", {1500, 2400, 40, 1, 2, 12}, 60, true},
        {"packed, rows order", {2500, 2400, 32, 1, 1, 13, true}, 40, false},
    };
    for (const Case& k : cases) {
        const auto build = [&] { return scenes::BuildSoftBoxScene(k.options); };
        const int steps = testing::CountForThisBuild(k.steps, 20);
        const std::uint64_t one = run(MASSES, steps, build, noChange);
        const std::uint64_t two = run(TWO_THREADS, steps, build, noChange);
        EXPECT_EQ(one, two) << k.name;
        const long passes = steps * k.options.iterations;
        EXPECT_GT(counters_.splitPasses, !twoThreads() ? -1 : k.mostPassesSplit ? passes / 2 : 0) << k.name;
        EXPECT_EQ(counters_.tablePasses, 0) << k.name;
        EXPECT_EQ(run(TABLE, steps, build, noChange), one) << k.name;
        EXPECT_EQ(counters_.tablePasses, passes) << k.name;
        EXPECT_EQ(counters_.splitPasses, 0) << k.name;
    }
}

// Masses flung a few cells before a step are re-filed far from where the step filed
// them, some across the split: their turns must still come out in slot order, whether
// the other thread stands still for them or the pass is run again on one thread.
TEST_F(SplitPassTest, FlungMassesKeepTheOrder) {
    const scenes::SoftBoxOptions options{1200, 2400, 40, 1, 1, 21};
    const auto build = [&] { return scenes::BuildSoftBoxScene(options); };
    const auto fling = [](int step) {
        SeedRnd(1000 + step);
        for (int n = 0; n < 6; ++n) {
            TMass* m = TMass::activeArray[static_cast<int>(Rnd(0, TMass::activeCount - 1))].get();
            if (!m) continue;
            // The step moves it on by as much again before its turn: up to five cells.
            m->oldPosX = m->posX - Rnd(-150, 150);
            m->oldPosY = m->posY - Rnd(-150, 150);
        }
    };
    const std::uint64_t one = run(MASSES, 40, build, fling);
    const std::uint64_t two = run(TWO_THREADS, 40, build, fling);
    EXPECT_EQ(one, two);
    EXPECT_GT(counters_.splitPasses, twoThreads() ? 0 : -1);
    EXPECT_EQ(run(TABLE, 40, build, fling), one);
    EXPECT_EQ(counters_.tablePasses, 40);
}

// The two-thread pass works on the grid's entries and copies them back into the masses
// at its end: frozen masses, masses that meet nothing (group 0) and masses pressed
// against the floor by gravity, whose wall friction moves their previous positions,
// must all come out as on one thread, and so must their cells and the grid's lists.
TEST_F(SplitPassTest, FrozenGroupZeroAndWallMassesComeOutTheSame) {
    const auto build = [] {
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene({1500, 2400, 40, 1, 2, 31});
        TPhysics::world->gravityY = 0.5f;
        for (int s = 0; s < TMass::activeCount; ++s) {
            TMass* m = TMass::activeArray[s].get();
            if (m && s % 7 == 0) m->frozen = 1;
            if (m && s % 11 == 0) m->colGroup = 0;
        }
        return boxes;
    };
    // Every final position and, through the steps after it, every previous one; each
    // mass's cell, and each cell's list in slot numbers.
    const auto checkSum = [] {
        std::uint64_t h = scenes::PositionsHash();
        for (int s = 0; s < TMass::activeCount; ++s) {
            const TMass* m = TMass::activeArray[s].get();
            if (!m) continue;
            h = h * 31 + std::hash<float>{}(m->oldPosX + 2 * m->oldPosY);
            h = h * 31 + static_cast<std::uint64_t>(m->gridx * TGrid::SIDE + m->gridy);
        }
        const TPhysics& w = *TPhysics::world;
        for (int gx = 0; gx < w.gridsize; ++gx) {
            for (int gy = 0; gy < w.gridsize; ++gy) {
                for (const TMass* m : w.shiftgrid.List(gx, gy)) h = h * 31 + static_cast<std::uint64_t>(m->aIndex);
                h = h * 31 + 1;
            }
        }
        return h;
    };
    const auto runAndSum = [&](PassWay way) {
        const std::vector<Ref<TBody>> keep = build();
        usePass(way);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        for (int s = 0; s < 70; ++s) TPhysics::Update();
        counters_ = TPhysics::GetCounters();
        EXPECT_EQ(TMass::CountActive(), 7500);
        return checkSum();
    };
    const std::uint64_t one = runAndSum(MASSES);
    const std::uint64_t two = runAndSum(TWO_THREADS);
    EXPECT_EQ(one, two);
    EXPECT_GT(counters_.splitPasses, twoThreads() ? 70 : -1);
    EXPECT_EQ(runAndSum(TABLE), one);
    EXPECT_EQ(counters_.tablePasses, 140);
}

// Where the pass may run on two threads, both threads integrate blocks of slots, each
// block into its own share of the grid's queue. Slots freed in the first block leave
// places of its share unused, which the join must close, so that the grid still files
// every mass in slot order.
TEST_F(SplitPassTest, IntegrationOnTwoThreadsFilesTheMassesInSlotOrder) {
    const auto build = [] {
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene({1500, 2400, 40, 1, 1, 51});
        for (std::size_t k = 0; k < boxes.size() / 2; k += 3) boxes[k]->Free();
        EXPECT_EQ(TMass::CountActive(), 7500 - 5 * 250);
        return boxes;
    };
    const std::uint64_t one = run(MASSES, 30, build, noChange);
    EXPECT_EQ(counters_.helperTasks, 0);
    EXPECT_EQ(run(TWO_THREADS, 30, build, noChange), one);
    // Each step hands the helper integration, the grid's rebuild and the pass.
    EXPECT_GE(counters_.helperTasks, twoThreads() ? 3 * 30 : 0);
}

// A run that must move and finds no room in its thread's share of the table ends the
// pass on two threads, or on one on the entries: the world is put back and the pass runs
// again on the masses, and the next pass has more room.
TEST_F(SplitPassTest, APassThatRunsOutOfRoomIsRunAgainOnOneThread) {
    const auto build = [] {
        TPhysics::Create(1600, 1600, 0, 0, 1);
        TPhysics::UseShiftedGrid(1);
        TPhysics::SetGridSize(32);  // cells of 50 units
        // The grid still covers 1600 units; masses right of 800 are pushed back inside.
        TPhysics::SetBounds(0, 0, 800, 1600);
        std::vector<Ref<TMass>> masses;
        // y is drawn before x, one by one: the order in which a call's arguments are
        // worked out is the compiler's choice, and the scene must not depend on it.
        const auto add = [&](float x0, float x1, float y0, float y1, int group) {
            const float y = Rnd(y0, y1);
            const float x = Rnd(x0, x1);
            masses.push_back(TMass::Create(x, y, 1, 1, 0, group));
            masses.back()->AddRef();
        };
        // A pile of masses nothing collides with fills the cell left of the bound...
        SeedRnd(5);
        for (int n = 0; n < 9000; ++n) add(751, 799, 801, 849, 0);
        // ... and masses beyond the bound join it during the pass, until its run must
        // move with more room than a thread has.
        for (int n = 0; n < 1500; ++n) add(802, 849, 801, 849, -2);
        return masses;
    };
    std::vector<float> one, two;
    const auto positions = [](std::vector<float>& out) {
        for (int s = 0; s < TMass::activeCount; ++s) {
            const TMass* m = TMass::activeArray[s].get();
            out.insert(out.end(), {m->posX, m->posY, m->oldPosX, m->oldPosY});
        }
    };
    run(MASSES, 2, build, noChange);
    positions(one);
    ASSERT_EQ(one.size(), 4u * 10500);
    run(TWO_THREADS, 2, build, noChange);
    positions(two);
    EXPECT_EQ(one, two);
    EXPECT_EQ(counters_.splitPasses, twoThreads() ? 1 : 0);
    EXPECT_EQ(counters_.redonePasses, twoThreads() ? 1 : 0);
    std::vector<float> table;
    run(TABLE, 2, build, noChange);
    positions(table);
    EXPECT_EQ(table, one);
    EXPECT_EQ(counters_.tablePasses, 1);  // the first ran out of room
}

// A helper that the system does not run when the step needs it, as on a machine whose
// cores are busy: its tasks are taken back and done on the caller's thread, or waited
// for when it has begun them, and nothing comes out different however late it starts.
// Held for good, it begins nothing, so every task handed to it must come back.
TEST_F(SplitPassTest, AHelperThatStartsLateOrNeverChangesNothing) {
    const scenes::SoftBoxOptions options{3200, 2400, 40, 1, 1, 3};
    const auto build = [&] { return scenes::BuildSoftBoxScene(options); };
    const int steps = testing::CountForThisBuild(30, 10);
    const std::uint64_t one = run(MASSES, steps, build, noChange);
    const auto runWithHelperLate = [&](long delay) {
        THelperThread::testDelayMicroseconds = delay;
        const std::vector<Ref<TBody>> keep = build();
        TWorldSettings settings = TPhysics::GetSettings();
        settings.splitMassPassFrom = 1;  // not forced: a late helper's share may come back
        TPhysics::SetSettings(settings);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        for (int s = 0; s < steps; ++s) TPhysics::Update();
        counters_ = TPhysics::GetCounters();
        THelperThread::testDelayMicroseconds = 0;  // the helper must go before its world
        return scenes::PositionsHash();
    };
    const struct Case {
        const char* name;
        long delay;  // microseconds before the helper begins each task
    } cases[] = {
        {"starts at once", 0},
        {"starts 0.05 ms late", 50},
        {"starts 0.5 ms late", 500},
        {"starts 3 ms late", 3000},
        {"never starts", THelperThread::HOLD},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(runWithHelperLate(k.delay), one) << k.name;
        if (k.delay == THelperThread::HOLD && twoThreads()) {
            EXPECT_EQ(counters_.splitPasses, 0) << k.name;
            EXPECT_GE(counters_.helperTasks, 2) << k.name;  // the grid's rebuild and a pass at least
            EXPECT_EQ(counters_.takenBack, counters_.helperTasks) << k.name;
        }
    }
}

// A constraint of the caller's own type that looks at the grid while the constraints
// relax: the grid must be the one the step filed after integration, as on one thread.
class GridReadingConstraint : public TConstraint {
public:
    static inline std::uint64_t seen = 0;
    int Satisfy() override {
        const TMass& a = *m[0];
        seen = seen * 31 + TPhysics::world->shiftgrid.List(a.gridx, a.gridy).size();
        return TConstraint::Satisfy();
    }
};

TEST_F(SplitPassTest, CallersConstraintsSeeTheFiledGrid) {
    const scenes::SoftBoxOptions options{1500, 2400, 40, 1, 1, 41};
    const auto build = [&] {
        auto boxes = scenes::BuildSoftBoxScene(options);
        Ref<TBody> body = TBody::New();
        for (int n = 0; n < 50; ++n) {
            Ref<TConstraint> c(new GridReadingConstraint);
            c->m[0] = TMass::activeArray[n * 25].get();
            c->m[1] = TMass::activeArray[n * 25 + 1].get();
            c->SetRestLength(0);
            c->stiffness = 0.5f;
            c->Assign(body);
        }
        boxes.push_back(body);  // keeps the constraints active
        return boxes;
    };
    GridReadingConstraint::seen = 0;
    const std::uint64_t one = run(MASSES, 20, build, noChange);
    const std::uint64_t seenOnOne = GridReadingConstraint::seen;
    GridReadingConstraint::seen = 0;
    const std::uint64_t two = run(TWO_THREADS, 20, build, noChange);
    EXPECT_EQ(one, two);
    EXPECT_EQ(GridReadingConstraint::seen, seenOnOne);
    EXPECT_NE(seenOnOne, 0u);
}

// The passes on the grid's entries never report a contact: what would see one keeps
// the pass on the masses, on one thread. Here the event queue.
TEST_F(SplitPassTest, ObservedEventsKeepThePassOnTheMasses) {
    const scenes::SoftBoxOptions options{600, 3000, 48, 1, 1, 31};
    for (const PassWay way : {TWO_THREADS, TABLE}) {
        auto boxes = scenes::BuildSoftBoxScene(options);
        usePass(way);
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
        TPhysics::Update();
        EXPECT_EQ(TPhysics::GetCounters().splitPasses + TPhysics::GetCounters().tablePasses, 0);
        EXPECT_GT(TColEvent::eventQueue.Size(), 0u);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        TPhysics::Update();
        EXPECT_EQ(TPhysics::GetCounters().splitPasses, way == TWO_THREADS && twoThreads() ? 1 : 0);
        EXPECT_EQ(TPhysics::GetCounters().tablePasses, way == TABLE ? 1 : 0);
    }
}

TEST_F(SplitPassTest, TrackedContactsKeepThePassOnTheMasses) {
    const scenes::SoftBoxOptions options{600, 3000, 48, 1, 1, 31};
    for (const PassWay way : {TWO_THREADS, TABLE}) {
        auto boxes = scenes::BuildSoftBoxScene(options);
        usePass(way);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        TContacts::Track(true);
        TPhysics::Update();
        EXPECT_EQ(TPhysics::GetCounters().splitPasses + TPhysics::GetCounters().tablePasses, 0);
        EXPECT_FALSE(TContacts::Begins().empty());
        TContacts::Track(false);
        TPhysics::Update();
        EXPECT_EQ(TPhysics::GetCounters().splitPasses, way == TWO_THREADS && twoThreads() ? 1 : 0);
        EXPECT_EQ(TPhysics::GetCounters().tablePasses, way == TABLE ? 1 : 0);
    }
}

}  // namespace
}  // namespace pliant
