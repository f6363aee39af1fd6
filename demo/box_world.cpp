/*
 * Creates the world and its grid, loads the template box, then sets the view, event mode and
 * background, even when reading the box throws StreamReadError.
 */
#include <demo/box_world.hpp>

#include <demo/box_resource.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/stream.hpp>

namespace demo {

using namespace pliant;

Ref<TAdvBody> SetUpBoxWorld() {
    TPhysics::Create(WORLD_SIZE, WORLD_SIZE, 0.0f, 0.0f, 1);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(GRID_CELLS);

    // Stays none when the read throws, so the caller must check it before building a BoxSpawner,
    // which needs a body.
    Ref<TAdvBody> boxBody;
    try {
        boxBody = TAdvBody::Load(BOX_RESOURCE_ADDRESS, 0);
    } catch (const StreamReadError&) {
        // A truncated built-in file: report it as unreadable rather than end the program.
    }

    TPhysics::SetDrawCoords(WORLD_SIZE * 0.5f, WORLD_SIZE * 0.5f);
    TPhysics::SetDrawZoom(VIEW_ZOOM);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    gfx::SetClsColor(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY);
    return boxBody;
}

}  // namespace demo
