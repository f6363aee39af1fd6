#pragma once

#include <string>
#include <vector>

namespace sandbox {

/// A choice a scene offers in the side panel, such as the event queue's mode. The
/// panel writes `value` (an index into `options`); the scene reads it between steps.
struct SceneChoice {
    std::string label;
    std::vector<std::string> options;
    int value = 0;
};

/// What the camera shows at the start: a world rectangle, by its middle and size,
/// fitted whole into the view.
struct SceneView {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

/// One sample world. `Build` makes a new current world (TPhysics::Create) and fills it;
/// the sandbox steps it and draws it with the debug draw, and calls the hooks below
/// around each step. Scenes know nothing of the window or the user interface, so
/// tests and headless runs drive them alike.
class Scene {
public:
    virtual ~Scene() = default;
    /// Creates the world and everything in it; returns the starting view.
    virtual SceneView Build() = 0;
    /// Runs between steps, before the next one (never inside a step).
    virtual void BeforeStep() {}
    /// Runs right after each step, while the step's events are still queued.
    virtual void AfterStep() {}
    /// Draws what the debug draw does not show (pictures, labels), in the world's view.
    virtual void Draw() {}
    /// The debug-draw flags (pliant::debug::DRAW_...) the scene is best seen with.
    virtual int DrawFlags() const;
    /// The scene's choices for the panel; empty when it has none.
    virtual std::vector<SceneChoice>& Choices();
    /// What failed while building (a file that did not load), one line each; the
    /// sandbox shows them as errors and the scene goes on without what failed.
    virtual std::vector<std::string> Problems() const { return {}; }
    /// Lines about the scene's state for the panel.
    virtual std::vector<std::string> Notes() const { return {}; }

private:
    std::vector<SceneChoice> noChoices_;
};

}  // namespace sandbox
