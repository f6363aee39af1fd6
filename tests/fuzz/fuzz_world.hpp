#pragma once
// The ground every fuzzer input starts from, so that each input runs the same way
// whatever ran before it.

namespace pliant::fuzz {

/// A fresh 800 × 600 world with gravity and the grid on, automatic groups counted from
/// their start, a loader mask colour no file is likely to hold, and a resident body (two
/// joined masses, active) and zone. The registries are then neither empty nor about to
/// collapse, so a slot taken and given back shows in their counters.
void StartWorld();

/// Steps the world once and aborts when any table of the engine is left inconsistent.
void StepAndValidate();

/// Aborts when the registries, grid or event tables are inconsistent.
void RequireValidWorld(const char* when);

}  // namespace pliant::fuzz
