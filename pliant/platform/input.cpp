/*
 * Holds one shared record of keys, mouse buttons, pointer position and wheel, written by the
 * setters and polled by the getters. Held state and hit counts are kept apart, so a press and
 * release between two polls is still seen. Reading hits or the wheel empties them, so one caller's
 * read takes them from any other.
 */
#include <pliant/platform/input.hpp>

#include <array>
#include <cmath>

namespace pliant::input {
namespace {

struct InputState {
    std::array<bool, KEY_COUNT> down{};
    std::array<int, KEY_COUNT> hits{};
    std::array<bool, MOUSE_BUTTON_COUNT> buttonDown{};
    std::array<int, MOUSE_BUTTON_COUNT> buttonHits{};
    float wheel = 0.0f;
    int mouseX = 0;
    int mouseY = 0;
};

InputState& state() {
    static InputState s;
    return s;
}

bool validCode(int code) { return code >= 0 && code < KEY_COUNT; }
bool validButton(int button) { return button >= 0 && button < MOUSE_BUTTON_COUNT; }

}  // namespace

bool KeyDown(int code) { return validCode(code) && state().down[code]; }

int KeyHit(int code) {
    if (!validCode(code)) return 0;
    int hits = state().hits[code];
    state().hits[code] = 0;
    return hits;
}

int MouseX() { return state().mouseX; }
int MouseY() { return state().mouseY; }

bool MouseDown(int button) { return validButton(button) && state().buttonDown[button]; }

int MouseHit(int button) {
    if (!validButton(button)) return 0;
    int hits = state().buttonHits[button];
    state().buttonHits[button] = 0;
    return hits;
}

float MouseWheel() {
    float turned = state().wheel;
    state().wheel = 0.0f;
    return turned;
}

void SetKeyDown(int code, bool down) {
    if (!validCode(code)) return;
    InputState& s = state();
    // Only a change from up to down counts: down, down, up, down gives two hits, so repeated down
    // events for a held key add none.
    if (down && !s.down[code]) ++s.hits[code];
    s.down[code] = down;
}

void SetMousePosition(int x, int y) {
    state().mouseX = x;
    state().mouseY = y;
}

void SetMouseDown(int button, bool down) {
    if (!validButton(button)) return;
    InputState& s = state();
    if (down && !s.buttonDown[button]) ++s.buttonHits[button];
    s.buttonDown[button] = down;
}

void AddMouseWheel(float notches) {
    // A NaN or infinity, once added, would spoil the sum until it was next reset.
    if (std::isfinite(notches)) state().wheel += notches;
}

// The mouse position is kept, as it is not a pending event.
void FlushKeys() {
    InputState& s = state();
    s.down.fill(false);
    s.hits.fill(0);
    s.buttonDown.fill(false);
    s.buttonHits.fill(0);
    s.wheel = 0.0f;
}

}  // namespace pliant::input
