#include <pliant/core/physics.hpp>

#include <algorithm>
#include <cstdlib>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/detail/angles.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/detail/engine.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

TPhysics::TPhysics()
    : centerX(static_cast<float>(gfx::GraphicsWidth()) * 0.5f),
      centerY(static_cast<float>(gfx::GraphicsHeight()) * 0.5f),
      drawIX(CosDeg(drawRot) * drawScale),
      drawIY(-SinDeg(drawRot) * drawScale),
      drawJX(SinDeg(drawRot) * drawScale),
      drawJY(CosDeg(drawRot) * drawScale),
      engine_(std::make_unique<TEngine>()) {}

TPhysics::~TPhysics() = default;

TEngine& EngineOf(const TPhysics& w) { return *w.engine_; }

namespace {

// A program's own globals may hold masses, constraints and bodies. They are destroyed
// after main returns, possibly after the world and the registries they would give
// themselves back to. Ending the world before any of that storage goes (bodies first,
// as the registries' own teardown does) leaves their releases nothing to touch.
void endWorldAtExit() {
    Registry<TAdvBody>::Drop();
    TPhysics::Free();
}

// Registered in the first world's making, after every static of the library and of
// the program was built: the handler then runs before any of them is destroyed.
void endWorldBeforeStaticsGo() {
    static const bool registered = std::atexit(endWorldAtExit) == 0;
    (void)registered;
}

}  // namespace

TWorldSettings TPhysics::GetSettings() { return world ? world->engine_->settings : TWorldSettings{}; }

int TPhysics::SetSettings(const TWorldSettings& settings) {
    if (!world) return 0;
    const bool fitNow = settings.autoGridSize && !world->engine_->settings.autoGridSize;
    world->engine_->settings = settings;
    if (fitNow) FitGridToMasses(*world);
    return 0;
}

TStepProfile TPhysics::GetProfile() { return world ? world->engine_->profile : TStepProfile{}; }

TStepCounters TPhysics::GetCounters() { return world ? world->engine_->counters : TStepCounters{}; }

Ref<TPhysics> TPhysics::New() {
    endWorldBeforeStaticsGo();
    Ref<TPhysics> w(new TPhysics);
    Registry<TMass>::Reset();
    Registry<TConstraint>::Reset();
    Registry<TZone>::Reset();
    Registry<TAdvBody>::Reset();
    // Masses filed in the previous world's grid become stale from here on: only the
    // current world's grid is followed.
    world = w;
    return w;
}

Ref<TPhysics> TPhysics::Create(float width, float height, float gravityY, float gravityX, int iterations) {
    Ref<TPhysics> w = New();
    w->boundsMinX = 0.0f;
    w->boundsMinY = 0.0f;
    w->boundsMaxX = width;
    w->boundsMaxY = height;
    w->gravityY = gravityY;
    w->gravityX = gravityX;
    w->i = iterations;
    w->friction = 1.0f;
    w->gridsize = 8;
    w->ratiox = 8.0f / width;
    w->ratioy = 8.0f / height;
    return w;
}

int TPhysics::Free() {
    // Emptied registries, not merely dropped storage: counts and walks between Free
    // and the next Create then agree with each other.
    Registry<TMass>::Drop();
    Registry<TConstraint>::Drop();
    Registry<TZone>::Drop();
    if (!world) return 0;
    TPhysics& w = *world;
    w.boundsMinX = w.boundsMinY = w.boundsMaxX = w.boundsMaxY = 0.0f;
    w.gravityX = w.gravityY = 0.0f;
    w.friction = 0.0f;
    w.i = 0;
    world = nullptr;
    return 0;
}

int TPhysics::FileMass(TMass& m) {
    // Only the current world's grid is live; links into any other would go stale.
    if (world.get() != this) return -1;
    TGrid::Unlink(m);
    return shiftgrid.Append(m, PlaceInCell(m));
}

int TPhysics::PlaceInCell(TMass& m) const { return CellOf(m.posX, m.posY, m.gridx, m.gridy); }

int TPhysics::SetGravity(float x, float y) {
    if (!world) return 0;
    world->gravityX = x;
    world->gravityY = y;
    return 0;
}

int TPhysics::SetIterations(int n) {
    if (world) world->i = n;
    return 0;
}

int TPhysics::SetBounds(float x1, float y1, float x2, float y2) {
    if (!world) return 0;
    world->boundsMinX = std::min(x1, x2);
    world->boundsMinY = std::min(y1, y2);
    world->boundsMaxX = std::max(x1, x2);
    world->boundsMaxY = std::max(y1, y2);
    return 0;
}

int TPhysics::GetBounds(float& minX, float& minY, float& maxX, float& maxY) {
    if (!world) return 0;
    minX = world->boundsMinX;
    minY = world->boundsMinY;
    maxX = world->boundsMaxX;
    maxY = world->boundsMaxY;
    return 0;
}

int TPhysics::SetFriction(float f) {
    if (world) world->friction = f;
    return 0;
}

int TPhysics::UseShiftedGrid(int flag) {
    if (!world) return 0;
    world->gridon = flag;
    if (flag != 0) FitGridToMasses(*world);
    return 0;
}

int TPhysics::SetGridSize(int n) {
    if (!world) return 0;
    ApplyGridSize(*world, n);
    FitGridToMasses(*world);
    return 0;
}

}  // namespace pliant
