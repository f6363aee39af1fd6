/*
 * Maps GLFW key and mouse button codes to the library's own numbering with stateless functions.
 * Runs of consecutive codes are shifted by arithmetic, the remaining keys go through a switch, and
 * whatever neither covers comes back as -1.
 */
#include <pliant/gl/detail/key_map.hpp>

#include <GLFW/glfw3.h>

#include <pliant/platform/input.hpp>

namespace pliant::gl {

int TranslateKey(int glfwKey) {
    using namespace pliant::input;
    // GLFW numbers printable keys by their US-layout ASCII code, as we do.
    if (glfwKey >= GLFW_KEY_SPACE && glfwKey <= GLFW_KEY_GRAVE_ACCENT) return glfwKey;
    // Relies on the library's twelve function key codes being consecutive: F5 lies 4 past F1, so
    // it gives KEY_F1 + 4. F13 and up fall through to -1.
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return KEY_F1 + (glfwKey - GLFW_KEY_F1);
    // Keypad digits share the codes of the top-row digits, so keypad 7 gives '7' and callers
    // cannot tell the two apart.
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return '0' + (glfwKey - GLFW_KEY_KP_0);
    switch (glfwKey) {
        case GLFW_KEY_ESCAPE: return KEY_ESCAPE;
        case GLFW_KEY_ENTER: return KEY_ENTER;
        case GLFW_KEY_KP_ENTER: return KEY_ENTER;
        case GLFW_KEY_TAB: return KEY_TAB;
        case GLFW_KEY_BACKSPACE: return KEY_BACKSPACE;
        case GLFW_KEY_DELETE: return KEY_DELETE;
        case GLFW_KEY_INSERT: return KEY_INSERT;
        case GLFW_KEY_UP: return KEY_UP;
        case GLFW_KEY_DOWN: return KEY_DOWN;
        case GLFW_KEY_LEFT: return KEY_LEFT;
        case GLFW_KEY_RIGHT: return KEY_RIGHT;
        case GLFW_KEY_HOME: return KEY_HOME;
        case GLFW_KEY_END: return KEY_END;
        case GLFW_KEY_PAGE_UP: return KEY_PAGE_UP;
        case GLFW_KEY_PAGE_DOWN: return KEY_PAGE_DOWN;
        case GLFW_KEY_LEFT_SHIFT: return KEY_LEFT_SHIFT;
        case GLFW_KEY_RIGHT_SHIFT: return KEY_RIGHT_SHIFT;
        case GLFW_KEY_LEFT_CONTROL: return KEY_LEFT_CONTROL;
        case GLFW_KEY_RIGHT_CONTROL: return KEY_RIGHT_CONTROL;
        case GLFW_KEY_LEFT_ALT: return KEY_LEFT_ALT;
        case GLFW_KEY_RIGHT_ALT: return KEY_RIGHT_ALT;
        default: return -1;
    }
}

int TranslateMouseButton(int glfwButton) {
    // GLFW numbers left, right and middle 0, 1 and 2, as we do, and extra buttons after them.
    if (glfwButton < GLFW_MOUSE_BUTTON_1 || glfwButton > GLFW_MOUSE_BUTTON_LAST) return -1;
    const int ours = glfwButton - GLFW_MOUSE_BUTTON_1;
    // A result other than -1 is at least 0 and below MOUSE_BUTTON_COUNT.
    return ours < input::MOUSE_BUTTON_COUNT ? ours : -1;
}

}  // namespace pliant::gl
