#include <sandbox/ui/imgui_layer.hpp>

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <pliant/gl/window.hpp>
#include <pliant/platform/input.hpp>

namespace sandbox {

namespace {

namespace input = pliant::input;

// Puts the scripted pointer where the GLFW backend put the system's, before ImGui
// reads it. A press and its release must come on different frames, as ImGui sees
// only whether a button is down.
void FeedScriptedInput(float wheel) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(static_cast<float>(input::MouseX()), static_cast<float>(input::MouseY()));
    // pliant::input numbers the buttons as ImGui does: left, right, middle.
    for (int button = 0; button < 3; ++button) io.MouseDown[button] = input::MouseDown(button);
    io.MouseWheel += wheel;
    io.KeyCtrl = input::KeyDown(input::KEY_LEFT_CONTROL) || input::KeyDown(input::KEY_RIGHT_CONTROL);
    io.KeyShift = input::KeyDown(input::KEY_LEFT_SHIFT) || input::KeyDown(input::KEY_RIGHT_SHIFT);
    io.KeyAlt = input::KeyDown(input::KEY_LEFT_ALT) || input::KeyDown(input::KEY_RIGHT_ALT);
}

}  // namespace

bool ImGuiLayer::Init(GLFWwindow* window) {
    if (!window) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // the layout is fixed; nothing to remember
    ImGui::StyleColorsDark();
    // The panels hide the world behind them: a see-through panel lets it show under the text.
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 1.0f;
    // `true`: ImGui installs its callbacks and chains to the window backend's.
    if (!ImGui_ImplGlfw_InitForOpenGL(window, true)) {
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 130")) {
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    running_ = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!running_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    running_ = false;
}

void ImGuiLayer::NewFrame(bool scripted, float scriptedWheel) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    if (scripted) FeedScriptedInput(scriptedWheel);
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    ImGui::Render();
    pliant::gl::FlushDrawing();  // the world the window has gathered goes under the panels
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::WantsMouse() const { return running_ && ImGui::GetIO().WantCaptureMouse; }

}  // namespace sandbox
