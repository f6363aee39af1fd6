#pragma once

#include <string>

#include <pliant/platform/image.hpp>

struct GLFWwindow;

// The window: one GLFW window with an OpenGL context at a time. Opening it routes the
// drawing layer (pliant::gfx) to OpenGL and sets the graphics size; its events feed the
// input state (pliant::input). Everything here runs on the program's main thread.
/// The window backend (target `pliant_gl`): a GLFW window drawn with OpenGL.
namespace pliant::gl {

/// Opens a window of `width` × `height` pixels (windowed; the refresh rate is a hint that
/// only full-screen modes honour) and makes it the drawing target. A window already
/// open is closed first. False when none can be opened (no display, no OpenGL 2.0);
/// WindowError then says why.
bool OpenWindow(int width, int height, int refreshRate = 60, const std::string& title = "Pliant");
/// Why the last OpenWindow failed, followed by GLFW's own words when it gave any ("GLFW
/// cannot start: X11: Failed to open display :0", say); empty after one that succeeded.
const std::string& WindowError();
/// Closes the window; drawing does nothing afterwards and the graphics size is 0 × 0.
void CloseWindow();
/// The open window's GLFW handle, or null: for a user interface library that sits on
/// GLFW beside the drawing layer. The window's key, cursor, mouse button and scroll
/// callbacks feed pliant::input; whoever installs callbacks of its own must call the
/// ones it replaces (glfwSet...Callback returns them), as Dear ImGui's GLFW backend does
/// when it installs its callbacks, and must take its own away again before CloseWindow.
GLFWwindow* NativeWindow();
/// True while a window is open.
bool WindowIsOpen();
/// True once the user has asked to close the window (its close button).
bool WindowCloseRequested();

/// Shows the frame drawn so far, waiting for the vertical retrace when `sync` is true,
/// then takes in pending events. What the back buffer holds afterwards is undefined: clear it.
void Flip(bool sync);
/// Draws what the drawing layer has gathered so far. The window draws primitives in
/// batches, at the latest when a frame is shown (Flip) or read (GrabFrame); call this
/// before drawing into the window with OpenGL yourself (a user interface library over
/// NativeWindow, say), so that your drawing lands on top of the layer's, and leave GL's
/// state as you found it.
void FlushDrawing();
/// Takes in pending window and input events without showing a frame.
void PollEvents();

/// The frame drawn so far (the back buffer; call it before Flip), top row first, opaque.
/// None when no window is open.
Ref<TImage> GrabFrame();
/// GrabFrame saved as a PNG file; false when there is no window or the file cannot be written.
bool SaveScreenshot(const std::string& path);

}  // namespace pliant::gl
