// A zone's collision response is the caller's code, run inside the step: it may replace
// itself or roll the world back, and must not free the function that is running.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <pliant/pliant.hpp>

using namespace pliant;

namespace {

// Notes when the last response holding it lets go of it.
struct Witness {
    explicit Witness(bool* goneFlag) : gone(goneFlag) {}
    ~Witness() { *gone = true; }
    bool* gone;
};

class ZoneResponseTest : public ::testing::Test {
protected:
    void SetUp() override {
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        TPhysics::Create(800, 600, 0.5f, 0, 4);
        floor = TZone::Create({0, 500, 800, 500}, TZone::LINE, 0.5f, -1, 4);
        ball = TMass::Create(400, 480, 1, 10, 0.5f, -1);
        ball->AddRef();
    }
    void TearDown() override {
        TPhysics::Free();
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
    }
    // Steps until the ball has met the floor, at most a second.
    void StepUntilContact(const int& calls) {
        for (int s = 0; s < 60 && calls == 0; ++s) TPhysics::Update();
        ASSERT_GT(calls, 0) << "the ball never reached the floor";
    }

    Ref<TZone> floor;
    Ref<TMass> ball;
};

// Every way a response can replace what is running: its captures (the witness) must
// stay until the call returns, and go once nothing holds them any more.
TEST_F(ZoneResponseTest, AResponseThatReplacesItselfFinishesItsCall) {
    Ref<TWorldSnapshot> before = TWorldSnapshot::New();
    TPhysics::Snapshot(before);  // its zone has the default response
    const TZone::Response other = [](Ref<TZone> z, Ref<TMass> m, float nx, float ny, float d) {
        return TZone::ColDefault(z, m, nx, ny, d);
    };
    struct Case {
        const char* what;
        std::function<void(TZone&)> replace;
    };
    const Case cases[] = {
        {"back to the default", [](TZone& z) { z.OverrideCollision(nullptr); }},
        {"by another response", [&](TZone& z) { z.OverrideCollision(other); }},
        {"twice in one call", [&](TZone& z) {
             z.OverrideCollision(other);
             z.OverrideCollision(nullptr);
         }},
        {"by restoring a snapshot", [&](TZone&) { ASSERT_EQ(TPhysics::Restore(before), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPhysics::Restore(before);
        bool gone = false;
        bool goneInCall = true;
        int calls = 0;
        auto witness = std::make_shared<Witness>(&gone);
        floor->OverrideCollision([witness, &c, &calls, &goneInCall, &gone](Ref<TZone> z, Ref<TMass> m, float nx,
                                                                        float ny, float d) {
            ++calls;
            const int r = TZone::ColDefault(z, m, nx, ny, d);
            c.replace(*z);
            goneInCall = gone;
            return r + (witness ? 0 : 1);  // reads a capture after the replacement
        });
        witness.reset();
        StepUntilContact(calls);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(goneInCall) << "the running response was freed under it";
        EXPECT_TRUE(gone) << "the replaced response is let go of once its call returns";
        // The replacement holds: the next contacts run it, not the replaced one.
        for (int s = 0; s < 10; ++s) TPhysics::Update();
        EXPECT_EQ(calls, 1);
    }
}

// A response running within another call of the same zone's response (it collides a
// mass itself) may replace itself too: each running function stays until it returns.
TEST_F(ZoneResponseTest, NestedCallsKeepEveryRunningResponse) {
    bool outerGone = false, innerGone = false;
    bool innerGoneInCall = true, outerGoneInCall = true;
    auto outerWitness = std::make_shared<Witness>(&outerGone);
    auto innerWitness = std::make_shared<Witness>(&innerGone);
    ball->Position(400, 495);
    Ref<TMass> probe = TMass::Create(100, 495, 1, 10, 0.5f, -1);
    const TZone::Response inner = [innerWitness, &innerGone, &innerGoneInCall](Ref<TZone> z, Ref<TMass>, float,
                                                                               float, float) {
        z->OverrideCollision(nullptr);
        innerGoneInCall = innerGone;
        return innerWitness ? 0 : 1;
    };
    floor->OverrideCollision([outerWitness, &outerGone, &outerGoneInCall, &inner, probe](
                                 Ref<TZone> z, Ref<TMass>, float, float, float) {
        z->OverrideCollision(inner);
        z->Collide(probe);  // runs `inner`, which replaces itself in turn
        outerGoneInCall = outerGone;
        return outerWitness ? 0 : 1;
    });
    outerWitness.reset();
    innerWitness.reset();
    floor->Collide(ball);
    EXPECT_FALSE(innerGoneInCall);
    EXPECT_FALSE(outerGoneInCall);
    EXPECT_TRUE(outerGone);
    EXPECT_FALSE(innerGone) << "`inner` is still held by the test";
}

}  // namespace
