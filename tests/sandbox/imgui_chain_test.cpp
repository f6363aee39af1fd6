// ImGui's GLFW backend installs its callbacks over the window backend's; the window's
// events must still reach pliant::input through it, and the window backend's callbacks
// must be back once ImGui is shut down. Needs a display (Xvfb under scripts/test.sh).
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <pliant/gl/window.hpp>
#include <pliant/platform/input.hpp>
#include <sandbox/ui/imgui_layer.hpp>

namespace sandbox {
namespace {

namespace input = pliant::input;

// What GLFW would call for a button press and a wheel turn on the window now.
void SendButtonAndWheel(GLFWwindow* window, bool down, double wheel) {
    GLFWmousebuttonfun button = glfwSetMouseButtonCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, button);
    GLFWscrollfun scroll = glfwSetScrollCallback(window, nullptr);
    glfwSetScrollCallback(window, scroll);
    ASSERT_TRUE(button && scroll);
    button(window, GLFW_MOUSE_BUTTON_RIGHT, down ? GLFW_PRESS : GLFW_RELEASE, 0);
    scroll(window, 0.0, wheel);
}

TEST(ImGuiChain, WindowEventsReachTheInputThroughImGuiAndAfterIt) {
    ASSERT_TRUE(pliant::gl::OpenWindow(320, 240));
    GLFWwindow* window = pliant::gl::NativeWindow();
    ASSERT_NE(window, nullptr);
    GLFWmousebuttonfun ours = glfwSetMouseButtonCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, ours);

    ImGuiLayer imgui;
    ASSERT_TRUE(imgui.Init(window));
    GLFWmousebuttonfun installed = glfwSetMouseButtonCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, installed);
    EXPECT_NE(installed, ours);  // ImGui's own callback sits in front
    SendButtonAndWheel(window, true, 2.0);
    EXPECT_TRUE(input::MouseDown(input::MOUSE_RIGHT));
    EXPECT_EQ(input::MouseHit(input::MOUSE_RIGHT), 1);
    EXPECT_EQ(input::MouseWheel(), 2.0f);

    imgui.Shutdown();
    installed = glfwSetMouseButtonCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, installed);
    EXPECT_EQ(installed, ours);  // given back
    SendButtonAndWheel(window, false, -1.0);
    EXPECT_FALSE(input::MouseDown(input::MOUSE_RIGHT));
    EXPECT_EQ(input::MouseWheel(), -1.0f);
    pliant::gl::CloseWindow();
}

}  // namespace
}  // namespace sandbox
