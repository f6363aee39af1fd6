#pragma once
// What must hold after any call of an API program: each check aborts, naming the
// broken property, so that libFuzzer keeps the input behind it.

#include <cstdint>

namespace pliant {
class TAdvBody;
class TImage;
class TZone;
}  // namespace pliant

namespace pliant::fuzz {

/// The library's own validation of its tables (registries, grid, events), and each
/// registry's count equal to the objects its walk visits, each in the slot it names.
void RequireConsistentWorld(const char* when);

/// The same without the grid, whose check reads all of its cells: cheap enough for
/// after every call.
void RequireConsistentRegistries(const char* when);

/// A digest of everything a step's result is made of: every registered mass,
/// constraint and zone by slot, the bodies' registry, the event queue, the contact
/// records and the next automatic group, floats to the bit.
std::uint64_t WorldDigest();

/// Takes a snapshot, steps `steps` times, restores it and steps again: both runs must
/// pass the same digests after every step.
void RequireSameStepsAfterRestore(int steps);

/// The body saved to memory loads back, and that copy saves and loads to the same
/// tables. The loaded copies leave the registries again.
void RequireBodyRoundTrip(TAdvBody& body);

/// The same for a zone.
void RequireZoneRoundTrip(TZone& zone);

/// A picture saved as PNG to memory loads back with the same size and pixels.
void RequireImageRoundTrip(const TImage& image);

}  // namespace pliant::fuzz
