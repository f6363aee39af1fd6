#pragma once

// Polled keyboard and mouse state. The window backend feeds it from its events; tests
// set it directly. Key codes below KEY_COUNT; printable keys use their upper-case ASCII
// code ('A' is 65, '0' is 48, ',' is 44), the rest are named here.
namespace pliant::input {

inline constexpr int KEY_BACKSPACE = 8;
inline constexpr int KEY_TAB = 9;
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_DELETE = 127;
inline constexpr int KEY_UP = 128;
inline constexpr int KEY_DOWN = 129;
inline constexpr int KEY_LEFT = 130;
inline constexpr int KEY_RIGHT = 131;
inline constexpr int KEY_INSERT = 132;
inline constexpr int KEY_HOME = 133;
inline constexpr int KEY_END = 134;
inline constexpr int KEY_PAGE_UP = 135;
inline constexpr int KEY_PAGE_DOWN = 136;
inline constexpr int KEY_LEFT_SHIFT = 140;
inline constexpr int KEY_RIGHT_SHIFT = 141;
inline constexpr int KEY_LEFT_CONTROL = 142;
inline constexpr int KEY_RIGHT_CONTROL = 143;
inline constexpr int KEY_LEFT_ALT = 144;
inline constexpr int KEY_RIGHT_ALT = 145;
inline constexpr int KEY_F1 = 150;  // F1 .. F12 are 150 .. 161
inline constexpr int KEY_COUNT = 256;

/// True while the key is held. Codes outside 0 .. KEY_COUNT - 1 are never held.
bool KeyDown(int code);
/// How many times the key went down since the last KeyHit for it; the count restarts at 0.
int KeyHit(int code);
/// Mouse position in window pixels.
int MouseX();
int MouseY();

/// Records a key going down or up; going down from up counts one hit. Codes out of
/// range are ignored.
void SetKeyDown(int code, bool down);
void SetMousePosition(int x, int y);
/// Forgets every held key and every hit not yet asked for.
void FlushKeys();

}  // namespace pliant::input
