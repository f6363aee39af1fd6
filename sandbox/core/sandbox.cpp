/*
 * Owns the running scene and takes it through building, stepping and drawing. OpenScene and
 * LoadWorld install a scene and then call Build, which resets the state kept per scene; Reset goes
 * through one of those two. Frame takes at most one step and pauses the run once a mass has no
 * finite position. The drag tool is released before a world is replaced, since it holds a
 * reference to one of its masses.
 */
#include <sandbox/core/sandbox.hpp>

#include <utility>

#include <pliant/core/physics.hpp>
#include <pliant/debug/debug_draw.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/gfx.hpp>
#include <sandbox/core/health_check.hpp>
#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/world_files.hpp>

namespace sandbox {

Sandbox::Sandbox(SceneRegistry scenes) : scenes_(std::move(scenes)) {}

Sandbox::~Sandbox() {
    // The held mass and the scene go first, so the world is freed last.
    drag.Release();
    scene_.reset();  // a scene may hold hooks and bodies of the world
    pliant::TPhysics::Free();
}

bool Sandbox::OpenScene(const std::string& name) {
    const SceneEntry* entry = scenes_.Find(name);
    // The lookup comes before any release, so an unknown name leaves the running scene as it was.
    if (!entry) return false;
    drag.Release();
    // Destroys the old scene before the new one is made; the assignment alone would make the new
    // one first.
    scene_.reset();
    scene_ = entry->make();
    sceneName_ = name;
    loadedFrom_.clear();
    Build();
    return true;
}

void Sandbox::Reset() {
    if (!scene_) return;
    if (!loadedFrom_.empty()) {
        const std::string dir = loadedFrom_;  // LoadWorld replaces it
        LoadWorld(dir);
        return;
    }
    // OpenScene gets a reference to the very member it assigns, which is harmless because a string
    // may be assigned to itself.
    OpenScene(sceneName_);
}

void Sandbox::Build() {
    drag.Release();
    // Every scene starts with events queued, so the debug draw can show them.
    pliant::TColEvent::SetMode(pliant::TColEvent::MODE_UPDATE);
    const SceneView view = scene_->Build();
    for (const std::string& problem : scene_->Problems()) messages.Add(problem, true);
    // Taken anew from the built world, because Frame applies the controls on each call and those
    // of the previous scene would otherwise carry over.
    controls = WorldControls::FromWorld();
    camera.Fit(view, viewport_);
    drawFlags = scene_->DrawFlags();
    profile.Clear();
    steps_ = 0;
    explosion_.clear();
    // A scene opened or reset after an explosion runs again at once.
    paused = false;
}

void Sandbox::SaveWorld(const std::string& dir) {
    const FileReport report = SaveWorldFiles(dir);
    for (const std::string& failure : report.failures) messages.Add("not saved: " + failure, true);
    messages.Add("saved " + std::to_string(report.bodies) + " bodies and " + std::to_string(report.zones) +
                     " zones in " + dir,
                 false);
}

void Sandbox::LoadWorld(const std::string& dir) {
    // Without a world to ask, the new scene is given a size of 1000 by 1000.
    float minX = 0, minY = 0, maxX = 1000, maxY = 1000;
    if (pliant::TPhysics::world) pliant::TPhysics::GetBounds(minX, minY, maxX, maxY);
    // The new scene reads the sliders of the world it replaces.
    std::unique_ptr<Scene> loaded = scenes::MakeLoaded(dir, maxX - minX, maxY - minY);
    drag.Release();
    scene_ = std::move(loaded);
    sceneName_ = "loaded";
    Build();
    // A directory stored here makes Reset read the files again instead of looking up a scene
    // called "loaded"; OpenScene clears it.
    loadedFrom_ = dir;
    messages.Add("loaded " + dir, false);
}

void Sandbox::Frame() {
    if (!scene_) return;
    // Applied before the pause check, so the controls are handed on while the world stands still
    // too.
    controls.Apply();
    if (paused && !stepOnce) return;
    stepOnce = false;
    scene_->BeforeStep();
    // The pull belongs between two steps, so it comes before Update and not in the middle of one.
    drag.Pull();
    pliant::TPhysics::Update();
    ++steps_;
    scene_->AfterStep();
    profile.AddStep(pliant::TPhysics::GetProfile());
    explosion_ = FindExplosion();
    if (!explosion_.empty()) {
        // Pausing also keeps the next frames from stepping the broken world and adding the same
        // error again.
        paused = true;
        drag.Release();
        messages.Add("the world exploded at step " + std::to_string(steps_) + ": " + explosion_ +
                         "; paused, Reset starts the scene again",
                     true);
    }
}

void Sandbox::Draw() {
    if (!scene_) return;
    ApplyCamera();
    pliant::debug::DrawWorld(drawFlags);
    scene_->Draw();
    if (const pliant::Ref<pliant::TMass>& m = drag.Mass()) {
        pliant::gfx::SetColor(255, 255, 255);
        pliant::TPhysics::DrawLine(m->posX, m->posY, drag.TargetX(), drag.TargetY());
    }
}

// Only stores the size; the camera is not fitted to it until the next Build.
void Sandbox::SetViewport(const Viewport& viewport) { viewport_ = viewport; }

}  // namespace sandbox
