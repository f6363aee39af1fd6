#pragma once

// Polled keyboard and mouse state. The window backend feeds it from its events; tests
// set it directly. Key codes below KEY_COUNT; printable keys use their upper-case ASCII
// code ('A' is 65, '0' is 48, ',' is 44), the rest are named here.
/// Polled keyboard and mouse state, fed by the window backend or set by tests.
namespace pliant::input {

/// Backspace key.
inline constexpr int KEY_BACKSPACE = 8;
/// Tab key.
inline constexpr int KEY_TAB = 9;
/// Enter (Return) key.
inline constexpr int KEY_ENTER = 13;
/// Escape key.
inline constexpr int KEY_ESCAPE = 27;
/// Space bar.
inline constexpr int KEY_SPACE = 32;
/// Delete key.
inline constexpr int KEY_DELETE = 127;
/// Up arrow.
inline constexpr int KEY_UP = 128;
/// Down arrow.
inline constexpr int KEY_DOWN = 129;
/// Left arrow.
inline constexpr int KEY_LEFT = 130;
/// Right arrow.
inline constexpr int KEY_RIGHT = 131;
/// Insert key.
inline constexpr int KEY_INSERT = 132;
/// Home key.
inline constexpr int KEY_HOME = 133;
/// End key.
inline constexpr int KEY_END = 134;
/// Page Up key.
inline constexpr int KEY_PAGE_UP = 135;
/// Page Down key.
inline constexpr int KEY_PAGE_DOWN = 136;
/// Left Shift.
inline constexpr int KEY_LEFT_SHIFT = 140;
/// Right Shift.
inline constexpr int KEY_RIGHT_SHIFT = 141;
/// Left Control.
inline constexpr int KEY_LEFT_CONTROL = 142;
/// Right Control.
inline constexpr int KEY_RIGHT_CONTROL = 143;
/// Left Alt.
inline constexpr int KEY_LEFT_ALT = 144;
/// Right Alt.
inline constexpr int KEY_RIGHT_ALT = 145;
/// F1; F1 .. F12 are KEY_F1 .. KEY_F1 + 11.
inline constexpr int KEY_F1 = 150;  // F1 .. F12 are 150 .. 161
/// Key codes run from 0 to KEY_COUNT - 1.
inline constexpr int KEY_COUNT = 256;

/// Left mouse button.
inline constexpr int MOUSE_LEFT = 0;
/// Right mouse button.
inline constexpr int MOUSE_RIGHT = 1;
/// Middle mouse button (pressing the wheel).
inline constexpr int MOUSE_MIDDLE = 2;
/// Mouse button numbers run from 0 to MOUSE_BUTTON_COUNT - 1; 3 and above are extra buttons.
inline constexpr int MOUSE_BUTTON_COUNT = 8;

/// True while the key is held. Codes outside 0 .. KEY_COUNT - 1 are never held.
bool KeyDown(int code);
/// How many times the key went down since the last KeyHit for it; the count restarts at 0.
int KeyHit(int code);
/// Mouse x in window pixels, from the left edge.
int MouseX();
/// Mouse y in window pixels, downward from the top.
int MouseY();

/// True while the mouse button is held. Numbers outside 0 .. MOUSE_BUTTON_COUNT - 1 are
/// never held.
bool MouseDown(int button);
/// How many times the button went down since the last MouseHit for it; the count
/// restarts at 0.
int MouseHit(int button);
/// How far the wheel turned since the last call, in notches (positive: away from the
/// user, which zooms in by habit); the sum restarts at 0.
float MouseWheel();

/// Records a key going down or up; going down from up counts one hit. Codes out of
/// range are ignored.
void SetKeyDown(int code, bool down);
/// Records the mouse position in window pixels.
void SetMousePosition(int x, int y);
/// Records a mouse button going down or up; going down from up counts one hit.
/// Numbers out of range are ignored.
void SetMouseDown(int button, bool down);
/// Adds a turn of the wheel in notches (a non-finite value is ignored).
void AddMouseWheel(float notches);
/// Forgets every held key and mouse button, every hit not yet asked for and the
/// wheel's unread turn.
void FlushKeys();

}  // namespace pliant::input
