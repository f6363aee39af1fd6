#pragma once
// What lies under the pointer, for the edit panel's clicks and rubber band. Points are
// world coordinates; the panel maps the mouse through the view first.

#include <vector>

#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// The mass whose disc holds (x, y), the highest slot winning where discs overlap (it is
/// drawn last); -1 when none.
int MassAt(const EditBody& body, float x, float y);

/// The mass slots whose centres lie in the box from (x0, y0) to (x1, y1), corners in any
/// order, ascending.
std::vector<int> MassesInBox(const EditBody& body, float x0, float y0, float x1, float y1);

/// Where vertex `index` of the zone stands in the world: scaled, turned and placed as
/// the library places it. False for a vertex the zone does not have.
bool ZoneVertexInWorld(const EditZone& zone, int index, float& x, float& y);

/// Where world point (x, y) lies in the zone's own frame: the inverse of
/// ZoneVertexInWorld, for placing a vertex under the pointer. False when the zone's
/// scale has a zero axis, which maps every point of its frame onto a line.
bool ZonePointFromWorld(const EditZone& zone, float x, float y, float& zoneX, float& zoneY);

/// The zone vertex nearest (x, y) within `reach` world units; -1 when none is that near.
int ZoneVertexAt(const EditZone& zone, float x, float y, float reach);

}  // namespace pliant::editor
