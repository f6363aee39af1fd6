/*
 * Checks keyboard and mouse state that sits behind free functions: setters feed in presses, moves
 * and wheel turns, and queries report them. KeyDown and MouseDown only look, while KeyHit,
 * MouseHit and MouseWheel hand over a running total and clear it. The functions take no handle, so
 * the tests share one state, and the fixture flushes it before and after each of them.
 */
#include <gtest/gtest.h>

#include <limits>

#include <pliant/platform/input.hpp>

namespace pliant::input {
namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override { FlushKeys(); }
    void TearDown() override { FlushKeys(); }
};

TEST_F(Input, HeldKeysFollowSetKeyDown) {
    EXPECT_FALSE(KeyDown(KEY_SPACE));
    SetKeyDown(KEY_SPACE, true);
    EXPECT_TRUE(KeyDown(KEY_SPACE));
    EXPECT_TRUE(KeyDown(KEY_SPACE));  // asking does not release it
    EXPECT_FALSE(KeyDown(KEY_ESCAPE));
    SetKeyDown(KEY_SPACE, false);
    EXPECT_FALSE(KeyDown(KEY_SPACE));
}

TEST_F(Input, HitsCountPressesSinceTheLastQuery) {
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
    SetKeyDown(KEY_ESCAPE, true);
    SetKeyDown(KEY_ESCAPE, true);  // still held: not a new press
    SetKeyDown(KEY_ESCAPE, false);
    SetKeyDown(KEY_ESCAPE, true);
    EXPECT_EQ(KeyHit('A'), 0);
    // Down, down, up, down holds two changes from up to down, so the total is 2. Asking about 'A'
    // just before must not use it up.
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 2);
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
    EXPECT_TRUE(KeyDown(KEY_ESCAPE));
}

TEST_F(Input, FlushForgetsHeldKeysAndHits) {
    SetKeyDown('Z', true);
    FlushKeys();
    EXPECT_FALSE(KeyDown('Z'));
    EXPECT_EQ(KeyHit('Z'), 0);
}

TEST_F(Input, CodesOutOfRangeAreIgnored) {
    // One below the first code, the first past the end, and one far beyond it.
    for (int code : {-1, KEY_COUNT, 100000}) {
        SetKeyDown(code, true);
        EXPECT_FALSE(KeyDown(code));
        EXPECT_EQ(KeyHit(code), 0);
    }
}

TEST_F(Input, MousePositionRoundTrips) {
    SetMousePosition(384, -12);
    EXPECT_EQ(MouseX(), 384);
    EXPECT_EQ(MouseY(), -12);
}

TEST_F(Input, MouseButtonsAreHeldAndHitLikeKeys) {
    SetMouseDown(MOUSE_RIGHT, true);
    SetMouseDown(MOUSE_RIGHT, true);  // still held: not a new press
    EXPECT_TRUE(MouseDown(MOUSE_RIGHT));
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    SetMouseDown(MOUSE_RIGHT, false);
    EXPECT_FALSE(MouseDown(MOUSE_RIGHT));
    SetMouseDown(MOUSE_RIGHT, true);
    // Releasing the button did not clear its earlier press, so both presses are still waiting
    // here.
    EXPECT_EQ(MouseHit(MOUSE_RIGHT), 2);
    EXPECT_EQ(MouseHit(MOUSE_RIGHT), 0);
    EXPECT_EQ(MouseHit(MOUSE_MIDDLE), 0);
    for (int button : {-1, MOUSE_BUTTON_COUNT, 1 << 30}) {
        SetMouseDown(button, true);
        EXPECT_FALSE(MouseDown(button));
        EXPECT_EQ(MouseHit(button), 0);
    }
}

TEST_F(Input, TheWheelSumsItsTurnsUntilRead) {
    AddMouseWheel(1.0f);
    AddMouseWheel(-0.25f);
    AddMouseWheel(std::numeric_limits<float>::quiet_NaN());
    AddMouseWheel(std::numeric_limits<float>::infinity());
    // 1 - 0.25 is exact in binary, so plain equality works. A NaN or infinity let into the sum
    // would have stuck there.
    EXPECT_EQ(MouseWheel(), 0.75f);
    EXPECT_EQ(MouseWheel(), 0.0f);
}

TEST_F(Input, FlushForgetsButtonsAndTheWheel) {
    SetMouseDown(MOUSE_LEFT, true);
    AddMouseWheel(3.0f);
    // Despite its name, this clears mouse buttons and the wheel too.
    FlushKeys();
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    EXPECT_EQ(MouseWheel(), 0.0f);
}

}  // namespace
}  // namespace pliant::input
