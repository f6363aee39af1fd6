#pragma once

namespace pliant {

/// Collision events handed to the hooks or the queue since the program began (a report
/// merged into its pair's event counts too). A step's profile counts its own events as
/// the difference across the step.
long EventsReported();

}  // namespace pliant
