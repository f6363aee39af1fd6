#pragma once

#include <memory>
#include <string>

#include <sandbox/core/camera.hpp>
#include <sandbox/core/drag_tool.hpp>
#include <sandbox/core/messages.hpp>
#include <sandbox/core/profile_history.hpp>
#include <sandbox/core/scene_registry.hpp>
#include <sandbox/core/world_controls.hpp>

namespace sandbox {

/// The sandbox without its window: the scene list, the current scene and its world, the
/// camera, the drag tool, the world's sliders, pause and single step, the profile's
/// history and the messages. The windowed program and headless runs drive it alike;
/// nothing here knows of the user interface.
class Sandbox {
public:
    explicit Sandbox(SceneRegistry scenes);
    ~Sandbox();

    const SceneRegistry& Scenes() const { return scenes_; }
    /// Builds the named scene in a new world; false (and nothing changes) for an
    /// unknown name.
    bool OpenScene(const std::string& name);
    /// Builds the current scene again from the start, clearing an explosion.
    void Reset();
    /// Writes the world's bodies and zones into folder `dir` (see SaveWorldFiles).
    void SaveWorld(const std::string& dir);
    /// Replaces the scene by the bodies and zones saved in folder `dir`, in a world of
    /// the current size and settings; Reset loads them again.
    void LoadWorld(const std::string& dir);

    /// One frame's simulation: applies the sliders, and unless paused runs the scene's
    /// before-step work, pulls the dragged mass, steps once and checks the result.
    void Frame();
    /// Draws the world in the camera's view: the debug draw, the scene's own drawing
    /// and the drag line. The caller clears the window first.
    void Draw();

    /// The viewport the camera maps the world into; set when the window changes.
    void SetViewport(const Viewport& viewport);
    const Viewport& GetViewport() const { return viewport_; }
    /// Puts the camera's view into the world (before converting window points).
    void ApplyCamera() const { camera.Apply(viewport_); }

    Scene& CurrentScene() { return *scene_; }
    const std::string& SceneName() const { return sceneName_; }
    /// Steps taken since the scene was built.
    int Steps() const { return steps_; }
    /// Why the world is held after exploding, or empty while it is sound.
    const std::string& Explosion() const { return explosion_; }

    Camera camera;
    DragTool drag;
    WorldControls controls;
    ProfileHistory profile;
    Messages messages;
    /// Debug-draw flags (pliant::debug::DRAW_...); each scene starts with its own.
    int drawFlags = 0;
    bool paused = false;
    /// Take one step on the next Frame even while paused.
    bool stepOnce = false;

private:
    void Build();

    SceneRegistry scenes_;
    std::unique_ptr<Scene> scene_;
    std::string sceneName_;
    std::string loadedFrom_;  // the folder the current world was loaded from, if any
    Viewport viewport_;
    int steps_ = 0;
    std::string explosion_;
};

}  // namespace sandbox
