#pragma once

#include <gtest/gtest.h>

#include <demo/box_resource.hpp>
#include <demo/box_world.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/random.hpp>

namespace demo::test {

/// The demo's world without a window: a 768 x 768 drawing surface, the built-in box
/// registered, the world set up and the template box loaded.
class DemoWorld : public ::testing::Test {
protected:
    void SetUp() override {
        pliant::gfx::SetBackend(nullptr);
        pliant::gfx::ResetState();
        pliant::gfx::SetGraphicsSize(WINDOW_SIZE, WINDOW_SIZE);
        pliant::SeedRnd(1);
        RegisterBoxResource();
        boxBody = SetUpBoxWorld();
        ASSERT_TRUE(boxBody);
    }
    void TearDown() override {
        pliant::TPhysics::Free();
        pliant::gfx::SetBackend(nullptr);
        pliant::gfx::ResetState();
        pliant::gfx::SetGraphicsSize(0, 0);
    }

    pliant::Ref<pliant::TAdvBody> boxBody;
};

}  // namespace demo::test
