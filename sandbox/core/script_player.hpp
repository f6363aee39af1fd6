#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <sandbox/core/script.hpp>

namespace sandbox {

class Sandbox;

/// Plays a parsed script into pliant::input and the sandbox, frame by frame, so that
/// scripted runs go through the same input path as a person at the mouse.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events);
    /// Applies the events of `frame` (in script order), after letting go of the keys
    /// that `key` events pressed on the frame before and putting the pointer back where
    /// the script last put it (the window's own pointer events, such as the one it sends
    /// when it opens, would move it). World points become window points through the
    /// camera as it is at that moment.
    void Apply(int frame, Sandbox& sandbox);
    /// The frame of the last event; 0 for an empty script.
    int LastFrame() const;
    /// The wheel's notches the last Apply turned, for a user interface that reads the
    /// wheel apart from pliant::input.
    float WheelThisFrame() const { return wheel_; }

private:
    void ApplyEvent(const ScriptEvent& event, Sandbox& sandbox);
    void MoveMouse(const ScriptEvent& event, Sandbox& sandbox);

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::vector<int> keysToRelease_;
    float wheel_ = 0.0f;
    std::optional<std::pair<int, int>> pointer_;  // window pixels, once the script moves it
};

}  // namespace sandbox
