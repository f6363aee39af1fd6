#pragma once

/// A picture of the whole current world for finding faults in a scene: what is in it,
/// where the grid files it, how hard the constraints pull and where it collided in the
/// last step. It draws through the drawing layer (pliant::gfx), so it works with any
/// backend, and only reads the world: drawing never changes a result.
namespace pliant::debug {

/// Every active mass as a disc of its radius; frozen masses in grey.
inline constexpr int DRAW_MASSES = 1 << 0;
/// Every active constraint as a line, green at its rest length, turning red as it is
/// stretched and blue as it is compressed (fully so at a quarter of the rest length).
inline constexpr int DRAW_CONSTRAINTS = 1 << 1;
/// Every active zone's outline in the zone's own colour, filled zones also filled
/// half transparent; pictures are not drawn. Zones of an unknown style draw nothing.
inline constexpr int DRAW_ZONES = 1 << 2;
/// The occupied cells of every active zone's quadtree, as faint rectangles.
inline constexpr int DRAW_QUADTREES = 1 << 3;
/// The grid cells that hold at least one mass, as faint rectangles: the cells masses
/// were filed in when the last step integrated them, which the collisions then used.
inline constexpr int DRAW_GRID = 1 << 4;
/// The world's bounds as a rectangle outline.
inline constexpr int DRAW_BOUNDS = 1 << 5;
/// The collision events recorded since the last step's flush (one per pair of objects,
/// polled ones included): a dot at the event's point whose radius is its force in world
/// units, at least three pixels. The queue keeps them anyway, so this costs nothing while
/// the step runs; under TColEvent::MODE_DISCARD nothing is kept and nothing is drawn.
inline constexpr int DRAW_EVENTS = 1 << 6;
/// All of the above.
inline constexpr int DRAW_ALL = DRAW_MASSES | DRAW_CONSTRAINTS | DRAW_ZONES | DRAW_QUADTREES | DRAW_GRID |
                                DRAW_BOUNDS | DRAW_EVENTS;

/// Draws what `flags` (DRAW_ bits, combined with |) asks for in the current world's view
/// transform, back to front: grid, quadtrees, zones, bounds, masses, constraints, events.
/// Uses its own colours, whatever the caller's; leaves the drawing layer's colour, alpha,
/// blend, rotation, scale and origin as it found them. Without a current world, or with
/// no flag set, nothing is drawn. Returns 0.
int DrawWorld(int flags);

}  // namespace pliant::debug
