#pragma once

namespace pliant {

/// What the last `TPhysics::Update` did and how long each phase took, kept only while
/// the world's `TWorldSettings::profile` is on (otherwise all zero). Times are in
/// milliseconds on the caller's thread; the mass pass includes the zones, and the
/// constraints include waiting for the grid's rebuild when another thread did it.
struct TStepProfile {
    float step = 0.0f;         ///< the whole update
    float integrate = 0.0f;    ///< integration and re-filing of every mass
    float flush = 0.0f;        ///< the event queue's flush
    float constraints = 0.0f;  ///< constraint passes, all iterations
    float massPass = 0.0f;     ///< mass passes (bounds, zones, masses), all iterations
    float zones = 0.0f;        ///< the part of the mass passes spent on zones
    int massCount = 0;         ///< registered masses
    int constraintCount = 0;   ///< registered constraints
    long pairsTested = 0;      ///< mass pairs the broad phase handed to the exact test
    long contacts = 0;         ///< mass pairs that overlapped and were separated
    long events = 0;           ///< collision events built and handed to the hooks or the queue
    int splitPasses = 0;       ///< mass passes that ran on two threads
    bool referenceStep = false;  ///< the step took the guarded reference path
};

/// Counts over a world's life, kept always (they cost an increment per step or pass).
struct TStepCounters {
    long steps = 0;           ///< updates run
    long referenceSteps = 0;  ///< of which on the guarded reference path
    long splitPasses = 0;     ///< mass passes that ran on two threads
    long redonePasses = 0;    ///< of which were run again on one thread to keep the order
    long tablePasses = 0;     ///< mass passes on one thread on the grid's entries (`tablePassFrom`)
    long helperTasks = 0;     ///< pieces of work handed to the helper thread
    long takenBack = 0;       ///< of which the helper had not begun when needed, done on the step's thread
    long restores = 0;        ///< snapshots restored into the world (`TPhysics::Restore`)
};

}  // namespace pliant
