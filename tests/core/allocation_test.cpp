// Counts every call of the global operator new while the step runs. Replacing the
// global allocation functions here affects the whole test_core program; they only count
// and forward to malloc and free.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include <pliant/core/physics.hpp>
#include <pliant/core/world_snapshot.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/hooks.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/second_thread.hpp>
#include <support/world_fixture.hpp>

namespace {
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace pliant {
namespace {

class AllocationTest : public testing::WorldTest {
protected:
    void SetUp() override {
        testing::WorldTest::SetUp();
        // A crowded little world: many contacts between boxes and with the walls.
        boxes = scenes::BuildSoftBoxScene({150, 900, 15, 1, 2, 7});
    }
    // Allocations made by `steps` updates.
    long AllocationsOver(int steps) {
        long before = allocations;
        for (int s = 0; s < steps; ++s) TPhysics::Update();
        return allocations - before;
    }
    std::vector<Ref<TBody>> boxes;
};

TEST_F(AllocationTest, DiscardedEventsWithoutHooksAreNeverBuilt) {
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    TPhysics::Update();
    EXPECT_EQ(AllocationsOver(5), 0);
}

TEST_F(AllocationTest, RestoringAWorldOfTheSameShapeAllocatesNothing) {
    // Events in the queue and a hook: the restore puts back the pair table too.
    const int hook = AddHook(
        TColEvent::eventHookId, [](int, Ref<TObject> data, Ref<TObject>) { return data; }, nullptr, 0);
    TPhysics::Update();
    Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
    TPhysics::Snapshot(snapshot);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        AllocationsOver(5);
        const long before = allocations;
        EXPECT_EQ(TPhysics::Restore(snapshot), 0);
        EXPECT_EQ(allocations - before, 0);
    }
    RemoveHook(TColEvent::eventHookId, hook);
}

TEST_F(AllocationTest, TrackedContactsAllocateNothingOnceWarmed) {
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    TContacts::Track(true);
    for (int s = 0; s < 10; ++s) TPhysics::Update();  // the lists and the pair table grow
    EXPECT_EQ(AllocationsOver(5), 0);
    EXPECT_GT(TContacts::Persists().size(), 100u);
}

TEST_F(AllocationTest, ThePassOnTwoThreadsAllocatesNothingOnceUnderWay) {
    boxes = scenes::BuildSoftBoxScene({600, 2400, 40, 1, 2, 8});
    TWorldSettings settings = TPhysics::GetSettings();
    settings.splitMassPassFrom = 0;
    TPhysics::SetSettings(settings);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    for (int s = 0; s < 3; ++s) TPhysics::Update();  // the second thread starts, tables grow
    const long passes = TPhysics::GetCounters().splitPasses;
    EXPECT_EQ(AllocationsOver(5), 0);
    EXPECT_EQ(TPhysics::GetCounters().splitPasses, passes + (testing::StepUsesASecondThread() ? 10 : 0));
}

TEST_F(AllocationTest, QueuedEventsCostOneAllocationEach) {
    TColEvent::SetMode(TColEvent::MODE_UPDATE);
    for (int s = 0; s < 3; ++s) TPhysics::Update();  // the queue and pair table grow
    long made = AllocationsOver(1);
    size_t queued = TColEvent::eventQueue.Size();
    ASSERT_GT(queued, 100u);
    EXPECT_LE(made, static_cast<long>(queued));
}

TEST_F(AllocationTest, HookedEventsCostOneAllocationEach) {
    long seen = 0;
    int handle = AddHook(TColEvent::eventHookId, [&seen](int, Ref<TObject> data, Ref<TObject>) {
        ++seen;
        return data;
    }, nullptr, 0);
    for (int mode : {TColEvent::MODE_DISCARD, TColEvent::MODE_REPLACE}) {
        TColEvent::SetMode(mode);
        for (int s = 0; s < 3; ++s) TPhysics::Update();
        seen = 0;
        long made = AllocationsOver(1);
        ASSERT_GT(seen, 100);
        EXPECT_LE(made, seen) << mode;
    }
    RemoveHook(TColEvent::eventHookId, handle);
}

}  // namespace
}  // namespace pliant
