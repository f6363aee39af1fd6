#pragma once

namespace pliant::gl {

/// The library's key code (pliant::input) for a GLFW key, or -1 for keys it does not know.
int TranslateKey(int glfwKey);

}  // namespace pliant::gl
