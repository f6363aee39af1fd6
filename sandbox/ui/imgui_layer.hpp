#pragma once

struct GLFWwindow;

namespace sandbox {

/// Dear ImGui on the sandbox's window. ImGui's GLFW backend installs its callbacks
/// over the window backend's and calls those it replaced, so pliant::input still sees
/// every key, button and wheel turn; Shutdown puts the window backend's callbacks
/// back and must come before the window closes.
class ImGuiLayer {
public:
    /// Creates the ImGui context and its GLFW and OpenGL 3 backends; false when the
    /// OpenGL backend cannot start (the context is then gone again).
    bool Init(GLFWwindow* window);
    void Shutdown();
    /// Starts an ImGui frame; panels are drawn between this and Render. With
    /// `scripted`, ImGui takes the mouse, its buttons and the modifier keys from
    /// pliant::input, where an input script puts them, and `scriptedWheel` notches of
    /// the wheel, instead of the system's cursor: scripted clicks then reach the panels
    /// as a person's do.
    void NewFrame(bool scripted = false, float scriptedWheel = 0.0f);
    /// Draws the frame's panels over what is drawn so far.
    void Render();
    /// True while ImGui owns the mouse (over or dragging a panel).
    bool WantsMouse() const;

private:
    bool running_ = false;
};

}  // namespace sandbox
