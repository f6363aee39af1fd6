#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

/// What a line of an input script does.
enum class ScriptAction {
    PRESS,     ///< a mouse button goes down at a point
    RELEASE,   ///< a mouse button goes up at a point
    MOVE,      ///< the mouse moves to a point
    KEY,       ///< a key goes down, and up again on the next frame
    KEY_DOWN,  ///< a key goes down and stays down
    KEY_UP,    ///< a key goes up
    WHEEL,     ///< the wheel turns by some notches
    SAVE,      ///< the world is saved into a folder
    LOAD,      ///< the world is replaced by a saved folder
    RESET,     ///< the scene starts again
    GRAVITY,   ///< the gravity slider is set
};

/// One event of an input script, applied at the start of frame `frame` (counted from
/// 1), before the frame's input is read and its step taken.
struct ScriptEvent {
    int frame = 0;
    ScriptAction action = ScriptAction::MOVE;
    int button = -1;     ///< PRESS, RELEASE: pliant::input::MOUSE_...
    int key = -1;        ///< KEY, KEY_DOWN, KEY_UP: a pliant::input key code
    bool world = false;  ///< the point is in world units (else window pixels)
    float x = 0.0f;      ///< the point, or the wheel's notches, or gravity x
    float y = 0.0f;      ///< the point, or gravity y
    std::string path;    ///< SAVE, LOAD: the folder
    int line = 0;        ///< line number in the script, for messages
};

/// The largest frame number a script may name.
inline constexpr int MAX_SCRIPT_FRAME = 10000000;
/// The largest magnitude of a coordinate in a script.
inline constexpr float MAX_SCRIPT_COORDINATE = 1.0e9f;

/// Reads one line of a script. Returns true when the line is good: then `isEvent`
/// says whether it holds an event (blank lines and `#` comments do not). Returns false
/// with a sentence in `error` for anything else; nothing is guessed.
///
///     FRAME press BUTTON [world] X Y      BUTTON: left, right or middle
///     FRAME release BUTTON [world] X Y
///     FRAME move [world] X Y              without `world`, X and Y are window pixels
///     FRAME key NAME | keydown NAME | keyup NAME
///     FRAME wheel NOTCHES
///     FRAME save FOLDER | load FOLDER
///     FRAME reset
///     FRAME gravity X Y
///
/// NAME is one letter or digit, or SPACE, ESCAPE, ENTER, TAB, LEFT, RIGHT, UP, DOWN,
/// SHIFT, CTRL, ALT or DELETE. Numbers are decimal; frames run from 1 to MAX_SCRIPT_FRAME.
bool ParseScriptLine(std::string_view line, ScriptEvent& event, bool& isEvent, std::string& error);

/// Reads a whole script, line by line; frames must not go back. On a bad line returns
/// false with "line N: ..." in `error`.
bool ParseScript(std::string_view text, std::vector<ScriptEvent>& events, std::string& error);

/// Reads the script file at `path` (at most a megabyte) and parses it.
bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace sandbox
