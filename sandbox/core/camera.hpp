#pragma once

#include <sandbox/core/scene.hpp>

namespace sandbox {

/// The part of the window the world is seen through: the window less the side panel.
struct Viewport {
    float width = 0.0f;   ///< pixels from the window's left edge
    float height = 0.0f;  ///< pixels from the window's top edge
    float windowWidth = 0.0f;
};

/// Pan, zoom and rotation of the world's view transform, kept here and handed to
/// TPhysics (SetDrawCoords, SetDrawZoom, SetDrawRotation) by Apply. The world point
/// `centerX, centerY` is shown in the middle of the viewport, which need not be the
/// middle of the window.
class Camera {
public:
    float centerX = 0.0f;
    float centerY = 0.0f;
    float zoom = 1.0f;      ///< window pixels per world unit
    float rotation = 0.0f;  ///< degrees, clockwise on screen

    /// Shows the scene's rectangle whole in the viewport, unturned.
    void Fit(const SceneView& view, const Viewport& viewport);
    /// Hands the view to the current world; call after any change and before drawing
    /// or converting window points.
    void Apply(const Viewport& viewport) const;
    /// Moves the view by a mouse movement in pixels, so the world follows the mouse.
    void PanPixels(float dx, float dy);
    /// Multiplies the zoom by `factor` (kept within sane limits), keeping the world
    /// point under window point (x, y) where it is.
    void ZoomAt(float factor, float x, float y, const Viewport& viewport);
};

}  // namespace sandbox
