/*
 * Replays frame-ordered events as calls on pliant::input and the sandbox. The position in the list
 * only moves forward, so Apply needs rising frame numbers and must run before that frame's input
 * is read. Each call first undoes what the previous one left for a single frame, then runs the
 * events that have come due.
 */
#include <sandbox/core/script_player.hpp>

#include <cmath>
#include <utility>

#include <pliant/core/physics.hpp>
#include <pliant/platform/input.hpp>
#include <sandbox/core/sandbox.hpp>

namespace sandbox {

namespace input = pliant::input;

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

// The events are in frame order, so the last one holds the largest frame.
int ScriptPlayer::LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

// Events of skipped frames are applied late, not lost, because the test is <=: with events at
// frames 3 and 5, a call for 5 straight after 2 runs both.
void ScriptPlayer::Apply(int frame, Sandbox& sandbox) {
    for (int key : keysToRelease_) input::SetKeyDown(key, false);
    keysToRelease_.clear();
    wheel_ = 0.0f;
    if (pointer_) input::SetMousePosition(pointer_->first, pointer_->second);
    while (next_ < events_.size() && events_[next_].frame <= frame) ApplyEvent(events_[next_++], sandbox);
}

void ScriptPlayer::MoveMouse(const ScriptEvent& e, Sandbox& sandbox) {
    float x = e.x, y = e.y;
    if (e.world) {
        // The camera goes to the library first, since ScreenX and ScreenY convert with it.
        sandbox.ApplyCamera();
        x = pliant::TPhysics::ScreenX(e.x, e.y);
        y = pliant::TPhysics::ScreenY(e.x, e.y);
    }
    // Window pixels are whole, as the window reports them.
    pointer_.emplace(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    input::SetMousePosition(pointer_->first, pointer_->second);
}

void ScriptPlayer::ApplyEvent(const ScriptEvent& e, Sandbox& sandbox) {
    switch (e.action) {
        case ScriptAction::PRESS:
        case ScriptAction::RELEASE:
            // The pointer moves before the button changes, so the press or release happens at the
            // event's own point.
            MoveMouse(e, sandbox);
            input::SetMouseDown(e.button, e.action == ScriptAction::PRESS);
            break;
        case ScriptAction::MOVE: MoveMouse(e, sandbox); break;
        case ScriptAction::KEY:
            input::SetKeyDown(e.key, true);
            keysToRelease_.push_back(e.key);
            break;
        case ScriptAction::KEY_DOWN: input::SetKeyDown(e.key, true); break;
        case ScriptAction::KEY_UP: input::SetKeyDown(e.key, false); break;
        case ScriptAction::WHEEL:
            input::AddMouseWheel(e.x);
            wheel_ += e.x;
            break;
        case ScriptAction::SAVE: sandbox.SaveWorld(e.path); break;
        case ScriptAction::LOAD: sandbox.LoadWorld(e.path); break;
        case ScriptAction::RESET: sandbox.Reset(); break;
        case ScriptAction::GRAVITY:
            sandbox.controls.gravityX = e.x;
            sandbox.controls.gravityY = e.y;
            break;
    }
}

}  // namespace sandbox
