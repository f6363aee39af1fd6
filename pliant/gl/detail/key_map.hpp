#pragma once

namespace pliant::gl {

/// The library's key code (pliant::input) for a GLFW key, or -1 for keys it does not know.
int TranslateKey(int glfwKey);
/// The library's mouse button number (pliant::input) for a GLFW button, or -1.
int TranslateMouseButton(int glfwButton);

}  // namespace pliant::gl
