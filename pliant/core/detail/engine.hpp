#pragma once

#include <pliant/core/detail/grid_fit.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/split/split_mass_pass.hpp>
#include <pliant/core/step_profile.hpp>
#include <pliant/core/world_settings.hpp>
#include <pliant/events/detail/contact_tracker.hpp>

namespace pliant {

/// The step's own state for one world, beside the world's fields: its settings, the
/// profile and counters it keeps, the two-thread mass pass with its scratch and
/// helper thread, and the contact tracking. Owned by the world and gone with it, so that nothing of one world's
/// tuning or threads outlives it or leaks into the next.
struct TEngine {
    TWorldSettings settings;
    TStepProfile profile;
    TStepCounters counters;
    TSplitMassPass split;
    TContactTracker contacts;
    /// The step (`counters.steps`) at whose end every filed mass's grid entry held its
    /// position and radius, or -1: a query may then read the grid alone.
    long gridCopiesStep = -1;
    /// The masses' radii against the grid's cells.
    TGridFit gridFit;
};

/// The engine of world `w`.
TEngine& EngineOf(const TPhysics& w);

}  // namespace pliant
