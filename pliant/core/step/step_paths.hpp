#pragma once
// The two paths of a step. Which one runs is decided once, at the start of each step:
//
//   Update ──► caller code may run?  (an event hook, a registered mass or constraint of a
//                 │                   caller's type, a zone of a caller's type or response,
//                 │                   or the settings ask for the reference step)
//          no ────┴──── yes
//          │              │
//      FastStep       ReferenceStep
//
// Both do the same work in the same order: integrate and re-file every mass; flush the
// event queue; then `i` times, relax every constraint, and mass by mass hold it in the
// bounds, collide it with the zones and with the other masses.
//
// The fast step assumes that nothing changes under it but what it changes itself: it
// holds no references, calls the library's own code directly, re-files the grid in one
// batch, tests neighbours on the grid's copies of their values, and may lend work to the
// helper thread. The reference step is written plainly for caller code: it holds every
// object it works on, calls the virtual methods, reads every value fresh, re-checks
// tables against their current length and ends when caller code replaces or frees the
// world. It is the oracle the fast step is checked against, to the bit.

namespace pliant {

class TPhysics;
struct TEngine;
struct TScanCounts;

/// Accumulates the step's phase times while a profile is kept.
class TStepMeter;

/// True when caller code may run in the middle of a step of `w`, or its settings ask
/// for the reference step.
bool CallerCodeMayRun(const TPhysics& w, const TEngine& engine);

/// One fast step of `w`; nothing but the library's own code may run during it. True
/// when it ends with every filed mass's grid entry holding its position and radius.
bool FastStep(TPhysics& w, TEngine& engine, TStepMeter& meter);

/// One guarded step of `w`, for when caller code may run in the middle of it.
void ReferenceStep(TPhysics& w, TStepMeter& meter);

/// The reference step's relaxation iterations alone, after the integration and the flush.
void ReferenceRelaxation(TPhysics& w, TStepMeter& meter);

/// The reference step's mass pass alone: for a fast step whose grid holds masses filed
/// by hand outside the registry, whose copies it cannot keep.
/// Returns false when caller code replaced or freed the world.
bool ReferenceMassPass(TPhysics& w, TStepMeter& meter);

}  // namespace pliant
