#pragma once

#include <memory>
#include <vector>

#include <pliant/core/grid.hpp>
#include <pliant/core/step_profile.hpp>
#include <pliant/core/world_settings.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;
struct TEngine;

/// The simulation world: bounds, gravity, friction, relaxation iterations, the
/// spatial grid and the view (pan, zoom, rotation) that maps world coordinates to
/// window pixels. There is one current world, `TPhysics::world`; every function here
/// is type-level and acts on it. Without a current world they do nothing and return 0.
class TPhysics : public TObject {
public:
    static constexpr int MAX_GRID = TGrid::SIDE;

    float boundsMaxX = 0.0f;
    float boundsMaxY = 0.0f;
    float boundsMinX = 0.0f;
    float boundsMinY = 0.0f;
    float friction = 1.0f;
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    int i = 0;
    int gridon = 0;
    TGrid shiftgrid;
    int gridsize = 0;
    float ratiox = 0.0f;
    float ratioy = 0.0f;
    // The view: window = offset + matrix * world, the matrix a rotation by drawRot
    // scaled by drawScale. Only UpdateTransform recomputes the matrix and offsets.
    float drawOffsetX = 0.0f;
    float drawOffsetY = 0.0f;
    float drawScale = 1.0f;
    float centerX;  // world point shown at the middle of the window
    float centerY;
    float drawRot = 0.0f;
    float drawIX;
    float drawIY;
    float drawJX;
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

    static int SetGravity(float x, float y);
    /// Relaxation iterations per `Update`; 0 or less: masses fly freely.
    static int SetIterations(int n);
    /// Sets the bounds from two corners in any order. The grid ratios are not refitted.
    static int SetBounds(float x1, float y1, float x2, float y2);
    /// Writes minX, minY, maxX, maxY.
    static int GetBounds(float& minX, float& minY, float& maxX, float& maxY);
    /// World friction, added to a mass's own when it slides along a bound.
    static int SetFriction(float f);
    /// Non-zero: mass-mass collision through the grid; 0: every pair is tested.
    static int UseShiftedGrid(int flag);
    /// Cells per side, clamped to 8 .. MAX_GRID, fitted to the current bounds.
    static int SetGridSize(int n);

    /// Centres the view on world point (x, y).
    static int SetDrawCoords(float x, float y);
    /// Window pixels per world unit.
    static int SetDrawZoom(float zoom);
    /// View rotation in degrees, clockwise on screen.
    static int SetDrawRotation(float degrees);
    /// Recomputes the view matrix and offsets, reading the graphics size anew.
    static int UpdateTransform();
    /// The world position under the mouse (no finite value at zoom 0).
    static float MouseX();
    static float MouseY();
    /// World coordinates of window point (x, y).
    static float SimX(float x, float y);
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
    /// Window coordinates of world point (x, y).
    static float ScreenX(float x, float y);
    static float ScreenY(float x, float y);

    /// Files `m` at the end of the list of the grid cell of its position: what
    /// `TMass::AddToGrid` does. Only for the current world.
    /// Returns the entry's index in the grid table, or -1 when nothing was filed.
    int FileMass(TMass& m);
    /// Sets m's `gridx` and `gridy` to the cell of its position and returns the cell's
    /// number in the grid.
    int PlaceInCell(TMass& m) const;
    /// The same for position (x, y), into `gx` and `gy`.
    int CellOf(float x, float y, int& gx, int& gy) const;

    /// Advances the current world by one step (no time argument: velocities are
    /// displacements per step). Runs the collision-event hooks of every contact.
    /// Without a current world it does nothing and reports NO_WORLD (LastError).
    static int Update();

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
