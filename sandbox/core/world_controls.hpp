#pragma once

namespace sandbox {

/// The world settings the panel's sliders change. Read from the current world after a
/// scene is built; Apply hands any change back to it between steps.
struct WorldControls {
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    int iterations = 1;
    float friction = 1.0f;
    int gridSize = 8;
    bool gridOn = true;

    /// The current world's values.
    static WorldControls FromWorld();
    /// Sets the current world to these values (the grid size clamped by the world).
    void Apply() const;
};

}  // namespace sandbox
