/*
 * Checks the hook chains: functions registered under an id run by priority, and each one's result
 * becomes the data of the next. Each test allocates its own id, so chains do not mix. Hooks that a
 * test leaves registered refer to its local variables, so that id must not be run after the test
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pliant/platform/hooks.hpp>

namespace pliant {
namespace {

struct Tag : TObject {
    explicit Tag(std::string n) : name(std::move(n)) {}
    std::string name;
};

TEST(Hooks, EmptyChainGivesDataBack) {
    int id = AllocHookId();
    Ref<TObject> data(new Tag("d"));
    EXPECT_EQ(RunHooks(id, data), data);
    EXPECT_FALSE(HasHooks(id));
}

TEST(Hooks, RunByDescendingPriorityNewcomersAfterEquals) {
    int id = AllocHookId();
    std::vector<std::string> order;
    // Returns the data it was given, so the chain carries on unchanged and the run order is the
    // one thing observed.
    auto record = [&order](const char* name) {
        return [&order, name](int, Ref<TObject> d, Ref<TObject>) {
            order.push_back(name);
            return d;
        };
    };
    AddHook(id, record("low"), nullptr, 1);
    AddHook(id, record("high"), nullptr, 5);
    AddHook(id, record("mid-a"), nullptr, 3);
    AddHook(id, record("mid-b"), nullptr, 3);
    RunHooks(id, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"high", "mid-a", "mid-b", "low"}));
}

TEST(Hooks, EachResultIsTheNextData) {
    int id = AllocHookId();
    Ref<TObject> context(new Tag("ctx"));
    Ref<TObject> substitute(new Tag("sub"));
    Ref<TObject> seenBySecond;
    AddHook(id, [&](int gotId, Ref<TObject>, Ref<TObject> ctx) {
        EXPECT_EQ(gotId, id);
        EXPECT_EQ(ctx, context);
        return substitute;
    }, context, 2);
    AddHook(id, [&](int, Ref<TObject> d, Ref<TObject>) {
        seenBySecond = d;
        return Ref<TObject>();
    }, nullptr, 1);
    // Priority 2 swaps "orig" for substitute, priority 1 sees substitute and returns null, and
    // that null is the final result; RunHooks does not fall back to the original data.
    EXPECT_FALSE(RunHooks(id, Ref<TObject>(new Tag("orig"))));
    EXPECT_EQ(seenBySecond, substitute);
}

TEST(Hooks, RemovedHookNoLongerRuns) {
    int id = AllocHookId();
    int calls = 0;
    int h = AddHook(id, [&](int, Ref<TObject> d, Ref<TObject>) { ++calls; return d; }, nullptr, 0);
    RunHooks(id, nullptr);
    RemoveHook(id, h);
    RunHooks(id, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(HasHooks(id));
}

TEST(Hooks, AHookMayRemoveItselfWhileRunning) {
    int id = AllocHookId();
    int h = 0, calls = 0;
    // h is captured by reference because AddHook returns it after the lambda is made. The captures
    // are still used after RemoveHook, so the running function must outlive its removal.
    h = AddHook(id, [&](int i, Ref<TObject> d, Ref<TObject>) { RemoveHook(i, h); ++calls; return d; }, nullptr, 0);
    RunHooks(id, nullptr);
    RunHooks(id, nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pliant
