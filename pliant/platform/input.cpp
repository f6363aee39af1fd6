#include <pliant/platform/input.hpp>

#include <array>

namespace pliant::input {
namespace {

struct InputState {
    std::array<bool, KEY_COUNT> down{};
    std::array<int, KEY_COUNT> hits{};
    int mouseX = 0;
    int mouseY = 0;
};

InputState& state() {
    static InputState s;
    return s;
}

bool validCode(int code) { return code >= 0 && code < KEY_COUNT; }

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

void SetKeyDown(int code, bool down) {
    if (!validCode(code)) return;
    InputState& s = state();
    if (down && !s.down[code]) ++s.hits[code];
    s.down[code] = down;
}

void SetMousePosition(int x, int y) {
    state().mouseX = x;
    state().mouseY = y;
}

void FlushKeys() {
    state().down.fill(false);
    state().hits.fill(0);
}

}  // namespace pliant::input
