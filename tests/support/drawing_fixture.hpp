#pragma once
// A fresh world drawn into a recording backend, in a window of a given size. The
// drawing layer starts from its default state and is put back afterwards, so no test
// sees another's colour, transform or backend.

#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>
#include <pliant/platform/recording_backend.hpp>
#include <support/world_fixture.hpp>

namespace pliant::testing {

class DrawingTest : public WorldTest {
protected:
    DrawingTest(int windowWidth, int windowHeight) : width_(windowWidth), height_(windowHeight) {}

    void SetUp() override {
        gfx::SetGraphicsSize(width_, height_);
        gfx::ResetState();
        gfx::SetBackend(backend);
        WorldTest::SetUp();
    }
    void TearDown() override {
        WorldTest::TearDown();
        gfx::SetBackend(nullptr);
        gfx::ResetState();
        gfx::SetGraphicsSize(0, 0);
        input::SetMousePosition(0, 0);
    }

    Ref<gfx::RecordingBackend> backend = gfx::RecordingBackend::New();

private:
    int width_;
    int height_;
};

}  // namespace pliant::testing
