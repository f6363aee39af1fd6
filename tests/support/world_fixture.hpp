#pragma once
// A fresh world and an empty, updating event queue for every test: the library's
// state is type-level, so each test starts from the same ground.

#include <gtest/gtest.h>

#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>

namespace pliant::testing {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
        TColEvent::Flush();
        TPhysics::Create(800, 600, 0, 0, 1);
    }
    void TearDown() override {
        TColEvent::Flush();
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
        TPhysics::Free();
    }
};

/// A mass of weight 1 and no friction at (x, y), active in the current world.
inline Ref<TMass> ActiveMass(float x, float y, float radius, int group) {
    Ref<TMass> m = TMass::Create(x, y, 1, radius, 0, group);
    m->AddRef();
    return m;
}

}  // namespace pliant::testing
