/*
 * Checks the translation of GLFW key and mouse button numbers into the library's own codes, where
 * -1 means no counterpart. Two tables pin chosen pairs, and a sweep checks the range of every key
 * result. No window is opened.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <pliant/gl/detail/key_map.hpp>
#include <pliant/platform/input.hpp>

namespace pliant::gl {
namespace {

TEST(KeyMap, GlfwKeysBecomeOurCodes) {
    using namespace pliant::input;
    // Several keys may share a code, as both Enter keys do. F12 as KEY_F1 + 11 requires the
    // function keys to be consecutive, and F13 is the first one past them.
    struct { int glfw, ours; } cases[] = {
        {GLFW_KEY_SPACE, 32},          {GLFW_KEY_ESCAPE, 27},      {GLFW_KEY_A, 'A'},
        {GLFW_KEY_Z, 'Z'},             {GLFW_KEY_0, '0'},          {GLFW_KEY_9, '9'},
        {GLFW_KEY_COMMA, ','},         {GLFW_KEY_GRAVE_ACCENT, '`'}, {GLFW_KEY_ENTER, KEY_ENTER},
        {GLFW_KEY_KP_ENTER, KEY_ENTER}, {GLFW_KEY_KP_7, '7'},      {GLFW_KEY_TAB, KEY_TAB},
        {GLFW_KEY_BACKSPACE, KEY_BACKSPACE}, {GLFW_KEY_DELETE, KEY_DELETE}, {GLFW_KEY_LEFT, KEY_LEFT},
        {GLFW_KEY_RIGHT, KEY_RIGHT},   {GLFW_KEY_UP, KEY_UP},      {GLFW_KEY_DOWN, KEY_DOWN},
        {GLFW_KEY_F1, KEY_F1},         {GLFW_KEY_F12, KEY_F1 + 11}, {GLFW_KEY_LEFT_SHIFT, KEY_LEFT_SHIFT},
        {GLFW_KEY_RIGHT_ALT, KEY_RIGHT_ALT}, {GLFW_KEY_F13, -1},   {GLFW_KEY_UNKNOWN, -1},
        {GLFW_KEY_MENU, -1},
    };
    for (auto c : cases) EXPECT_EQ(TranslateKey(c.glfw), c.ours) << c.glfw;
}

TEST(KeyMap, GlfwMouseButtonsBecomeOurNumbers) {
    using namespace pliant::input;
    // GLFW's last button is 7, so MOUSE_BUTTON_COUNT must be 8; the numbers just outside either
    // end give -1.
    struct { int glfw, ours; } cases[] = {
        {GLFW_MOUSE_BUTTON_LEFT, MOUSE_LEFT}, {GLFW_MOUSE_BUTTON_RIGHT, MOUSE_RIGHT},
        {GLFW_MOUSE_BUTTON_MIDDLE, MOUSE_MIDDLE}, {GLFW_MOUSE_BUTTON_LAST, MOUSE_BUTTON_COUNT - 1},
        {-1, -1}, {GLFW_MOUSE_BUTTON_LAST + 1, -1},
    };
    for (auto c : cases) EXPECT_EQ(TranslateMouseButton(c.glfw), c.ours) << c.glfw;
}

TEST(KeyMap, EveryKnownKeyFitsTheInputTable) {
    // The sweep includes numbers GLFW gives no name. A code equal to KEY_COUNT would already be
    // one past the table's end.
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        const int code = TranslateKey(key);
        EXPECT_TRUE(code == -1 || (code >= 0 && code < input::KEY_COUNT)) << key;
    }
}

}  // namespace
}  // namespace pliant::gl
