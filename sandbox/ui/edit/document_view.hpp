#pragma once

#include <sandbox/core/scene.hpp>
#include <sandbox/editor/document.hpp>

namespace sandbox {

/// The world rectangle that shows the whole document with a margin: every mass's disc
/// and every zone vertex, at least `minimum` units on a side so a small body is not
/// blown up past seeing what is around it. An empty document gives the play area.
SceneView DocumentView(const pliant::editor::Document& doc, float playWidth, float playHeight, float minimum = 300.0f);

}  // namespace sandbox
