#pragma once

#include <pliant/bodies/adv_body.hpp>

namespace demo {

/// The window looks at the whole world at one tenth scale.
inline constexpr int WINDOW_SIZE = 768;
inline constexpr int WINDOW_REFRESH_RATE = 60;
inline constexpr float WORLD_SIZE = 7680.0f;
inline constexpr float VIEW_ZOOM = 0.1f;
inline constexpr int GRID_CELLS = 128;
inline constexpr int BACKGROUND_GREY = 127;

/// Creates the demo's world (7680 x 7680, no gravity, one relaxation iteration, a grid
/// of 128 cells), centres the view on it at VIEW_ZOOM for the current graphics size,
/// lets collision events reach hooks without being queued, sets the grey clear colour,
/// and loads the template box, inactive, from the built-in file. The built-in file must
/// be registered first (RegisterBoxResource). Returns none when the box cannot be read.
pliant::Ref<pliant::TAdvBody> SetUpBoxWorld();

}  // namespace demo
