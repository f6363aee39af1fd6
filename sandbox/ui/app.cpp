/*
 * Runs the windowed program as a list of modes around one sandbox, with one mode current at a
 * time. Open has to succeed before Run, and Close comes last. Run drives the frames and DrawFrame
 * paints them; both look the current mode up by its index, so at least one mode must have been
 * added. The index changes through SelectMode or in the panel, which is handed it while drawing.
 */
#include <sandbox/ui/app.hpp>

#include <chrono>

#include <pliant/gl/window.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/script_player.hpp>
#include <sandbox/core/window_layout.hpp>
#include <sandbox/ui/plots_panel.hpp>

namespace sandbox {

void App::AddMode(std::unique_ptr<Mode> mode) { modes_.push_back(std::move(mode)); }

Mode* App::FindMode(const std::string& name) {
    for (const auto& mode : modes_) {
        if (name == mode->Name()) return mode.get();
    }
    return nullptr;
}

// Leave runs while the old index still stands, Enter once the new one is set. Asking for the mode
// that is already current calls neither, so its state is kept. An unknown name changes nothing.
bool App::SelectMode(const std::string& name) {
    for (int k = 0; k < static_cast<int>(modes_.size()); ++k) {
        if (name != modes_[k]->Name()) continue;
        if (k == currentMode_) return true;
        modes_[currentMode_]->Leave(sandbox_);
        currentMode_ = k;
        modes_[currentMode_]->Enter(sandbox_);
        return true;
    }
    return false;
}

bool App::Open(std::string& error) {
    if (!pliant::gl::OpenWindow(WINDOW_WIDTH, WINDOW_HEIGHT, 60, "Pliant sandbox")) {
        error = "cannot open a window (" + pliant::gl::WindowError() + "); --headless runs without one";
        return false;
    }
    if (!imgui_.Init(pliant::gl::NativeWindow())) {
        // The window is already open at this point, and the caller does not call Close after a
        // failed Open, so it is closed here.
        pliant::gl::CloseWindow();
        error = "Dear ImGui cannot start on this OpenGL (it needs GLSL 1.30)";
        return false;
    }
    pliant::gfx::SetClsColor(24, 26, 32);
    sandbox_.SetViewport(ViewportFor(pliant::gfx::GraphicsWidth(), pliant::gfx::GraphicsHeight()));
    return true;
}

void App::Close() {
    if (!modes_.empty()) modes_[currentMode_]->Leave(sandbox_);
    imgui_.Shutdown();  // gives the window backend its callbacks back while the window lives
    pliant::gl::CloseWindow();
}

bool App::Run(ScriptPlayer* script, int frames, const std::string& screenshot) {
    bool saved = true;
    for (int frame = 1;; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        sandbox_.SetViewport(ViewportFor(pliant::gfx::GraphicsWidth(), pliant::gfx::GraphicsHeight()));
        if (script) script->Apply(frame, sandbox_);
        // A script's pointer goes to ImGui too, so the panel keeps it from the world as
        // it keeps a person's.
        imgui_.NewFrame(script != nullptr, script ? script->WheelThisFrame() : 0.0f);
        Mode& mode = *modes_[currentMode_];
        mode.HandleInput(sandbox_, !imgui_.WantsMouse());
        if (mode.Simulates()) sandbox_.Frame();
        DrawFrame();
        // Frames count from 1, so a limit of 0 is never met and the loop runs until Escape or a
        // close request. With a limit of 3 the third frame is the last.
        const bool last = frame == frames || pliant::input::KeyHit(pliant::input::KEY_ESCAPE) != 0 ||
                          pliant::gl::WindowCloseRequested();
        // Saved between drawing and flip: after a buffer swap the content of the back buffer is
        // undefined.
        if (last && !screenshot.empty()) saved = pliant::gl::SaveScreenshot(screenshot);
        pliant::gl::Flip(frames == 0);  // timed runs go as fast as they can
        // Measured after the flip, so the time includes any wait in there.
        const std::chrono::duration<float, std::milli> took = std::chrono::steady_clock::now() - start;
        sandbox_.profile.AddFrame(took.count());
        if (last) break;
    }
    return saved;
}

void App::DrawFrame() {
    pliant::gfx::Cls();
    pliant::gfx::SetOrigin(0.0f, 0.0f);
    Mode& mode = *modes_[currentMode_];
    if (mode.ShowsScene()) sandbox_.Draw();
    mode.DrawOverlay(sandbox_);
    panel_.Draw(sandbox_, modes_, currentMode_);
    // The mode may have changed in the panel; the plots belong to the scene.
    if (modes_[currentMode_]->ShowsScene()) DrawPlotsPanel(sandbox_.profile);
    imgui_.Render();
}

}  // namespace sandbox
