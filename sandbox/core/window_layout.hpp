#pragma once

#include <sandbox/core/camera.hpp>

namespace sandbox {

/// The window's size and the side panel's width, the same with or without a window so
/// that scripts name the same pixels in both.
inline constexpr int WINDOW_WIDTH = 1280;
inline constexpr int WINDOW_HEIGHT = 800;
inline constexpr int PANEL_WIDTH = 340;
/// The share of the window's height the controls take; the profile's plots take the rest.
inline constexpr float PANEL_SHARE = 0.6f;

/// The viewport left of the panel in a window of the given size.
inline Viewport ViewportFor(int windowWidth, int windowHeight) {
    const float width = static_cast<float>(windowWidth > 2 * PANEL_WIDTH ? windowWidth - PANEL_WIDTH : windowWidth);
    return {width, static_cast<float>(windowHeight), static_cast<float>(windowWidth)};
}

}  // namespace sandbox
