#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include <pliant/core/grid.hpp>
#include <pliant/core/step_profile.hpp>
#include <pliant/core/world_settings.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;
class TWorldSnapshot;
struct TEngine;

/// The simulation world: bounds, gravity, friction, relaxation iterations, the
/// spatial grid and the view (pan, zoom, rotation) that maps world coordinates to
/// window pixels. There is one current world, `TPhysics::world`; every function here
/// is type-level and acts on it. Without a current world they do nothing and return 0.
class TPhysics : public TObject {
public:
    /// Most grid cells per side (`SetGridSize` clamps to 8 .. MAX_GRID).
    static constexpr int MAX_GRID = TGrid::SIDE;

    /// Right bound in world units: masses are held at least their radius inside it.
    float boundsMaxX = 0.0f;
    /// Bottom bound in world units (y grows downward).
    float boundsMaxY = 0.0f;
    /// Left bound in world units.
    float boundsMinX = 0.0f;
    /// Top bound in world units.
    float boundsMinY = 0.0f;
    /// World friction at the bounds, averaged with the mass's own when a mass slides along one.
    float friction = 1.0f;
    /// Horizontal gravity: world units per step added each step to the velocity of every
    /// mass that is not frozen.
    float gravityX = 0.0f;
    /// Vertical gravity in world units per step per step; positive pulls down on screen.
    float gravityY = 0.0f;
    /// Relaxation iterations per step (constraints, bounds, zones and mass contacts);
    /// 0 or less: masses only integrate.
    int i = 0;
    /// Non-zero: masses collide through the grid; 0: every pair of masses is tested.
    int gridon = 0;
    /// The grid the active masses are filed in; kept by the step.
    TGrid shiftgrid;
    /// Grid cells per side in use, 8 .. MAX_GRID (`SetGridSize`).
    int gridsize = 0;
    /// Grid cells per world unit along x: gridsize over the bounds' width when last fitted.
    float ratiox = 0.0f;
    /// Grid cells per world unit along y: gridsize over the bounds' height when last fitted.
    float ratioy = 0.0f;
    // The view: window = offset + matrix * world, the matrix a rotation by drawRot
    // scaled by drawScale. Only UpdateTransform recomputes the matrix and offsets.
    /// Window x of world point (0, 0) under the view.
    float drawOffsetX = 0.0f;
    /// Window y of world point (0, 0) under the view.
    float drawOffsetY = 0.0f;
    /// View zoom: window pixels per world unit.
    float drawScale = 1.0f;
    /// World x shown at the middle of the window.
    float centerX;  // world point shown at the middle of the window
    /// World y shown at the middle of the window.
    float centerY;
    /// View rotation in degrees, clockwise on screen.
    float drawRot = 0.0f;
    /// View matrix, first row, x term: cos(drawRot) * drawScale.
    float drawIX;
    /// View matrix, first row, y term: -sin(drawRot) * drawScale.
    float drawIY;
    /// View matrix, second row, x term: sin(drawRot) * drawScale.
    float drawJX;
    /// View matrix, second row, y term: cos(drawRot) * drawScale.
    float drawJY;

    /// The current world, or none.
    static Ref<TPhysics> world;
    /// The next automatic collision group; handed out as -2, -3, ... and never reset.
    static int autoColGroup;

    /// Constructs a world with every field at its construction value, gives the mass,
    /// constraint, zone and body registries fresh, empty storage and makes the new
    /// world current. Objects registered before keep stale slot numbers, which are
    /// safe to give back.
    static Ref<TPhysics> New();

    /// Fields at their construction values; the view centred on the middle of the
    /// current graphics size, unzoomed and unturned (the identity mapping).
    TPhysics();
    ~TPhysics() override;

    /// A new current world with bounds (0, 0)-(width, height). Note the order: the
    /// third argument is the vertical gravity, the fourth the horizontal one.
    static Ref<TPhysics> Create(float width, float height, float gravityY, float gravityX, int iterations);

    /// Clears the settings, empties the mass, constraint and zone registries (the body
    /// registry keeps its storage) and leaves no current world.
    static int Free();

    /// Sets gravity in world units per step per step: `x` horizontal, `y` vertical
    /// (positive pulls down). Returns 0.
    static int SetGravity(float x, float y);
    /// Relaxation iterations per `Update`; 0 or less: masses fly freely.
    static int SetIterations(int n);
    /// Sets the bounds from two corners in any order. The grid ratios are not refitted.
    static int SetBounds(float x1, float y1, float x2, float y2);
    /// Writes minX, minY, maxX, maxY.
    static int GetBounds(float& minX, float& minY, float& maxX, float& maxY);
    /// World friction at the bounds, averaged with a mass's own when it slides along one.
    static int SetFriction(float f);
    /// Non-zero: mass-mass collision through the grid; 0: every pair is tested.
    /// Turning the grid on checks its cells against the masses, as `SetGridSize` does.
    static int UseShiftedGrid(int flag);
    /// Cells per side, clamped to 8 .. MAX_GRID, fitted to the current bounds. A cell
    /// must be at least as wide as the two largest radii of the colliding masses
    /// together, or such masses can overlap unseen: narrower cells are reported once
    /// (GRID_TOO_FINE, through `LastError` and the diagnostic handler), here or when a
    /// mass joins the world. With `TWorldSettings::autoGridSize` the world fits the
    /// size itself and `n` is overruled.
    static int SetGridSize(int n);

    /// Centres the view on world point (x, y).
    static int SetDrawCoords(float x, float y);
    /// Window pixels per world unit.
    static int SetDrawZoom(float zoom);
    /// View rotation in degrees, clockwise on screen.
    static int SetDrawRotation(float degrees);
    /// Recomputes the view matrix and offsets, reading the graphics size anew.
    static int UpdateTransform();
    /// World x under the mouse (no finite value at zoom 0); 0 without a world.
    static float MouseX();
    /// World y under the mouse (no finite value at zoom 0); 0 without a world.
    static float MouseY();
    /// World x of window point (x, y); 0 without a world.
    static float SimX(float x, float y);
    /// World y of window point (x, y); 0 without a world.
    static float SimY(float x, float y);
    /// Draws `image` with its handle at world point (x, y), zoomed and turned with the
    /// view on top of the drawing layer's own scale and rotation.
    static int DrawImage(Ref<TImage> image, float x, float y, int frame);
    /// Draws the polygon `xy` (x0, y0, x1, y1, ... in world units, relative to world
    /// point (x, y)) at the view's zoom, which replaces the layer's scale.
    static int DrawPoly(const std::vector<float>& xy, float x, float y);
    /// A line between two world points, last pixel drawn.
    static int DrawLine(float x1, float y1, float x2, float y2);
    /// An oval inside the world rectangle with corner (x, y) and size w by h.
    static int DrawOval(float x, float y, float w, float h);
    /// A world rectangle with corner (x, y) and size w by h.
    static int DrawRect(float x, float y, float w, float h);
    /// Window x of world point (x, y); 0 without a world.
    static float ScreenX(float x, float y);
    /// Window y of world point (x, y); 0 without a world.
    static float ScreenY(float x, float y);

    /// Files `m` at the end of the list of the grid cell of its position: what
    /// `TMass::AddToGrid` does. Only for the current world.
    /// Returns the entry's index in the grid table, or -1 when nothing was filed.
    int FileMass(TMass& m);
    /// Sets m's `gridx` and `gridy` to the cell of its position and returns the cell's
    /// number in the grid.
    int PlaceInCell(TMass& m) const;
    /// The same for position (x, y), into `gx` and `gy`.
    int CellOf(float x, float y, int& gx, int& gy) const {
        const int side = std::clamp(gridsize, 1, MAX_GRID);
        gx = TGrid::CellIndex(x, ratiox, side);
        gy = TGrid::CellIndex(y, ratioy, side);
        return TGrid::CellAt(gx, gy);
    }

    /// Advances the current world by one step (no time argument: velocities are
    /// displacements per step). Runs the collision-event hooks of every contact.
    /// Without a current world it does nothing and reports NO_WORLD (LastError).
    static int Update();

    /// Copies the current world into `into`, replacing what it held: every registered
    /// object with its values, the registries, the grid, the bodies' tables, the event
    /// queue and pair table, the contact tracking, `autoColGroup`, and the constraint
    /// lists of the plain bodies (not the bodies). Returns 0; -1 when there is no world
    /// (NO_WORLD) or `into` is none.
    static int Snapshot(Ref<TWorldSnapshot> into);
    /// Brings the current world back to the moment `from` was taken, to the bit: stepping
    /// afterwards gives the positions stepping gave then. Objects the snapshot holds get
    /// their slots and values back. Objects registered since leave the world: no slot,
    /// counts of 0 (activating them again registers them anew). Every body, plain or
    /// advanced, gets the constraint list it had; one made since gets an empty one.
    /// Left alone: the view, the step settings and counters, hooks and the queue mode,
    /// which belong to the program, and the pixels of pictures. Returns 0; -1, changing
    /// nothing, when `from` is none, empty, was taken from another world than the
    /// current one, or a plain body that listed constraints at the snapshot has gone
    /// since (FOREIGN_SNAPSHOT, or NO_WORLD without a world).
    static int Restore(Ref<TWorldSnapshot> from);

    /// The current world's step settings; the defaults when there is no world.
    static TWorldSettings GetSettings();
    /// Replaces the current world's step settings (none of them changes a result).
    static int SetSettings(const TWorldSettings& settings);
    /// What the current world's last step did, while its settings keep a profile;
    /// all zero otherwise, and when there is no world.
    static TStepProfile GetProfile();
    /// The current world's counts since it was created; zero without a world.
    static TStepCounters GetCounters();

private:
    friend TEngine& EngineOf(const TPhysics& w);
    std::unique_ptr<TEngine> engine_;
};

}  // namespace pliant
