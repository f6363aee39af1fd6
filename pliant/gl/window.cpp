/*
 * Keeps one GLFW window at a time, ties an OpenGL renderer to it and passes its events to the
 * input state. OpenWindow creates the handle and renderer, then stores them in one shared record
 * that the callbacks, Flip, GrabFrame and CloseWindow read; a null handle there means no window is
 * open. Flip ends a frame by flushing gathered drawing, swapping the buffers and polling, and
 * polling is when GLFW delivers input to the callbacks. CloseWindow takes it all down in reverse,
 * so that OpenWindow can start afresh.
 */
#include <pliant/gl/window.hpp>

#include <cmath>
#include <algorithm>
#include <string>

#include <GLFW/glfw3.h>

#include <pliant/gl/detail/key_map.hpp>
#include <pliant/gl/detail/renderer.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>

namespace pliant::gl {
namespace {

struct Window {
    GLFWwindow* handle = nullptr;
    Ref<Renderer> renderer;
    // The interval last given to GLFW; -1 matches neither 0 nor 1, so the first Flip after opening
    // sets it.
    int swapInterval = -1;
    std::string error;  // why the last OpenWindow failed
    GLFWerrorfun callerErrorCallback = nullptr;
};

Window& window() {
    static Window w;
    return w;
}

// Window size and framebuffer size can differ: at a display scale of 2, an 800 × 600 window may
// have 1600 × 1200 framebuffer pixels. The drawing layer is told the first, the renderer both.
// Needs the renderer to be stored already.
void resize(GLFWwindow* handle) {
    int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
    glfwGetWindowSize(handle, &width, &height);
    glfwGetFramebufferSize(handle, &fbWidth, &fbHeight);
    gfx::SetGraphicsSize(width, height);
    window().renderer->Resize(width, height, fbWidth, fbHeight);
}

void onKey(GLFWwindow*, int key, int, int action, int) {
    // Without this return a repeat would be passed on as a release, because it is not GLFW_PRESS.
    if (action == GLFW_REPEAT) return;  // a held key is one hit, however long it is held
    input::SetKeyDown(TranslateKey(key), action == GLFW_PRESS);
}

// Rounds down rather than towards zero, so -0.5, just left of the window, becomes -1 and not
// column 0.
void onCursor(GLFWwindow*, double x, double y) {
    input::SetMousePosition(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

void onMouseButton(GLFWwindow*, int button, int action, int) {
    input::SetMouseDown(TranslateMouseButton(button), action == GLFW_PRESS);
}

void onScroll(GLFWwindow*, double, double y) { input::AddMouseWheel(static_cast<float>(y)); }

// Serves both the window size and the framebuffer size callback; each brings only one of the
// sizes, so resize asks for both.
void onSize(GLFWwindow* handle, int, int) { resize(handle); }

// GLFW tells why a call failed only through this callback. While no window is open
// (OpenWindow is opening one) its errors are kept, in order, for WindowError. A
// callback the program set before ours still hears every error.
void onError(int code, const char* description) {
    Window& w = window();
    if (!w.handle) {
        if (!w.error.empty()) w.error += "; ";
        w.error += description ? description : "GLFW error " + std::to_string(code);
    }
    if (w.callerErrorCallback) w.callerErrorCallback(code, description);
}

void listenForErrors() {
    const GLFWerrorfun previous = glfwSetErrorCallback(onError);
    // On a second opening the previous callback is onError itself; storing that would make it call
    // itself without end.
    if (previous != onError) window().callerErrorCallback = previous;
}

// Our reason first, then GLFW's own words when it gave any.
bool fail(const std::string& reason) {
    std::string& error = window().error;
    error = error.empty() ? reason : reason + ": " + error;
    return false;
}

}  // namespace

bool OpenWindow(int width, int height, int refreshRate, const std::string& title) {
    // Does nothing when no window is open. It comes before the error is cleared, so whatever GLFW
    // reports while closing is not taken for a reason why this opening failed.
    CloseWindow();
    window().error.clear();
    if (width <= 0 || height <= 0) return fail("the window's size must be positive");
    listenForErrors();
    if (!glfwInit()) return fail("GLFW cannot start");
    // Hints stay in force from one window to the next, so any the program set earlier are dropped
    // first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);  // concave polygons fill through the stencil
    glfwWindowHint(GLFW_REFRESH_RATE, refreshRate);
    GLFWwindow* handle = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!handle) {
        glfwTerminate();
        return fail("GLFW cannot create the window");
    }
    // The renderer's Init builds shaders, which needs a current context.
    glfwMakeContextCurrent(handle);
    Ref<Renderer> renderer(new Renderer);
    if (!renderer->Init()) {
        glfwDestroyWindow(handle);
        glfwTerminate();
        return fail("OpenGL cannot build the drawing shaders (they need OpenGL 2.0)");
    }

    Window& w = window();
    // The record is filled before the callbacks are installed, since resize reaches the renderer
    // through it. From here on onError no longer gathers text.
    w.handle = handle;
    w.renderer = renderer;
    w.swapInterval = -1;
    glfwSetKeyCallback(handle, onKey);
    glfwSetCursorPosCallback(handle, onCursor);
    glfwSetMouseButtonCallback(handle, onMouseButton);
    glfwSetScrollCallback(handle, onScroll);
    glfwSetWindowSizeCallback(handle, onSize);
    glfwSetFramebufferSizeCallback(handle, onSize);
    resize(handle);
    input::FlushKeys();
    // GLFW reports the cursor only when it moves, so its position is asked for once here;
    // otherwise the input state would not know it until the first movement.
    double mx = 0, my = 0;
    glfwGetCursorPos(handle, &mx, &my);
    onCursor(handle, mx, my);
    gfx::SetBackend(renderer);
    w.error.clear();  // what GLFW said on the way was not fatal
    return true;
}

void CloseWindow() {
    Window& w = window();
    if (!w.handle) return;
    // A backend the program has put in place of this one stays installed.
    if (gfx::GetBackend() == w.renderer) gfx::SetBackend(nullptr);
    w.renderer->Shutdown();  // while the context is still current
    w.renderer = nullptr;
    glfwDestroyWindow(w.handle);
    w.handle = nullptr;
    glfwTerminate();
    gfx::SetGraphicsSize(0, 0);
    input::FlushKeys();
}

const std::string& WindowError() { return window().error; }

GLFWwindow* NativeWindow() { return window().handle; }

bool WindowIsOpen() { return window().handle != nullptr; }

bool WindowCloseRequested() {
    GLFWwindow* handle = window().handle;
    return handle && glfwWindowShouldClose(handle);
}

void Flip(bool sync) {
    Window& w = window();
    if (!w.handle) return;
    const int interval = sync ? 1 : 0;
    // GLFW is told only when the interval changes, not on every frame.
    if (interval != w.swapInterval) {
        glfwSwapInterval(interval);
        w.swapInterval = interval;
    }
    // The gathered batches must reach the back buffer before the swap, or they would miss this
    // frame.
    w.renderer->Flush();
    glfwSwapBuffers(w.handle);
    w.renderer->EndFrame();
    glfwPollEvents();
}

void FlushDrawing() {
    if (window().handle) window().renderer->Flush();
}

void PollEvents() {
    if (window().handle) glfwPollEvents();
}

Ref<TImage> GrabFrame() {
    Window& w = window();
    if (!w.handle) return nullptr;
    int width = 0, height = 0;
    // Measured in framebuffer pixels, so the image can be larger than the graphics size.
    glfwGetFramebufferSize(w.handle, &width, &height);
    Ref<TImage> image = TImage::Create(width, height);
    if (!image) return nullptr;
    w.renderer->Flush();
    glReadBuffer(GL_BACK);
    // Rows must follow each other without padding: at an alignment of 8, a row of 3 pixels (12
    // bytes) would take 16 and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
    // GL's rows run bottom-up; images run top-down.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::uint8_t* p = image->pixels.data();
    // Swaps rows from the outside in: with 5 rows, 0 with 4 and 1 with 3, while row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(p + top * row, p + (top + 1) * row, p + bottom * row);
    }
    // Alpha is every fourth byte (3, 7, 11 and so on); what drawing left there is overwritten.
    for (std::size_t i = 3; i < image->pixels.size(); i += 4) p[i] = 255;
    return image;
}

bool SaveScreenshot(const std::string& path) {
    Ref<TImage> image = GrabFrame();
    return image && image->SavePNG(path, 5);
}

}  // namespace pliant::gl
