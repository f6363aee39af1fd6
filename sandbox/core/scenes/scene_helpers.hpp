#pragma once

#include <string>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/zones/zone.hpp>
#include <sandbox/core/label_layout.hpp>

// Small pieces the sample scenes share.
namespace sandbox::scenes {

/// A new world of `width` × `height` with gravity `gravityY`, `iterations` relaxation
/// passes and the grid on at `gridSize` cells a side; every step keeps its profile.
void CreateWorld(float width, float height, float gravityY, int iterations, int gridSize);

/// A FILL floor across the bottom of the current world, `depth` deep, with a gentle
/// bump in the middle, in the given colour.
pliant::Ref<pliant::TZone> AddFloor(float depth, int r, int g, int b);

/// Where `text` goes to stand centred above world point (x, y), in the window's pixels
/// under the current view, so that it stays readable at any zoom.
ScreenLabel LabelAt(const std::string& text, float x, float y);

/// Draws `text` where LabelAt puts it.
void DrawLabel(const std::string& text, float x, float y);

/// Draws every body in the list through its rigs (its pictures).
void DrawBodies(const std::vector<pliant::Ref<pliant::TAdvBody>>& bodies);

/// The middle of a body's active masses.
void BodyCentre(pliant::TAdvBody& body, float& x, float& y);

}  // namespace sandbox::scenes
