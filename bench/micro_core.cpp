// Google Benchmark micro benchmarks of the simulation core's hot operations.

#include <benchmark/benchmark.h>

#include <vector>

#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/neighbour_scan.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/hooks.hpp>

using namespace pliant;

namespace {

// One relaxation of a stretched constraint between two free masses; the masses are put
// back each time so every call does the full correction.
void BM_Satisfy(benchmark::State& state) {
    TPhysics::Create(800, 600, 0, 0, 1);
    Ref<TMass> a = TMass::Create(0, 0, 1, 5, 0, 1);
    Ref<TMass> b = TMass::Create(30, 4, 3, 5, 0, 1);
    Ref<TConstraint> c = TConstraint::Create(a, b, 20, 1);
    for (auto _ : state) {
        a->posX = 0;
        b->posX = 30;
        c->Satisfy();
        benchmark::DoNotOptimize(a->posX);
    }
}
BENCHMARK(BM_Satisfy);

// Collide of an overlapping pair with mutual friction (state.range(0) = 1) or of a
// pair only inside each other's bounding square (0), events discarded.
void BM_Collide(benchmark::State& state) {
    TPhysics::Create(800, 600, 0, 0, 1);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    const bool overlapping = state.range(0) != 0;
    Ref<TMass> a = TMass::Create(100, 100, 1, 10, 0.5f, 1);
    Ref<TMass> b = TMass::Create(100, 100, 3, 10, 0.5f, 2);
    for (auto _ : state) {
        a->Position(100, 100);
        a->oldPosY = 98;
        b->Position(overlapping ? 112 : 117, overlapping ? 103 : 117);
        a->Collide(b);
        benchmark::DoNotOptimize(a->posX);
    }
}
BENCHMARK(BM_Collide)->Arg(1)->Arg(0);

// Re-filing an active mass that moves between two cells.
void BM_AddToGrid(benchmark::State& state) {
    TPhysics::Create(7680, 7680, 0, 0, 1);
    TPhysics::SetGridSize(128);
    Ref<TMass> neighbours[4];
    for (auto& n : neighbours) {
        n = TMass::Create(10, 10, 1, 1, 0, 1);
        n->AddRef();
    }
    Ref<TMass> m = TMass::Create(10, 10, 1, 1, 0, 1);
    m->AddRef();
    float x = 10;
    for (auto _ : state) {
        x = x == 10 ? 70 : 10;
        m->posX = x;
        m->AddToGrid();
    }
}
BENCHMARK(BM_AddToGrid);

// One mass's scan of its neighbourhood as the one-thread pass runs it: the 3 by 3 cells
// of 60 units around it hold 45 masses of another group, five a cell, 20 units apart,
// none touching it (state.range(0) = 0) or one overlapping it (1), put back each time.
void BM_NeighbourScan(benchmark::State& state) {
    TPhysics::Create(7680, 7680, 0, 0, 1);
    TPhysics::SetGridSize(128);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    std::vector<Ref<TMass>> listed;
    for (int gx = 0; gx < 3; ++gx) {
        for (int gy = 0; gy < 3; ++gy) {
            for (int k = 0; k < 5; ++k) {
                const float x = 540.0f + 60.0f * static_cast<float>(gx) + 10.0f + 20.0f * static_cast<float>(k % 3);
                const float y = 540.0f + 60.0f * static_cast<float>(gy) + 10.0f + 20.0f * static_cast<float>(k / 3);
                listed.push_back(TMass::Create(x, y, 1, 5, 0.5f, 2));
                listed.back()->AddRef();
            }
        }
    }
    Ref<TMass> m = TMass::Create(600, 600, 1, 5, 0.5f, 1);
    m->AddRef();
    TPhysics& world = *TPhysics::world;
    const bool touching = state.range(0) != 0;
    TMass& partner = *listed[4 * 5];  // the centre cell's first mass, at (610, 610)
    long contacts = 0;
    for (auto _ : state) {
        m->Position(touching ? 606.0f : 600.0f, touching ? 606.0f : 600.0f);
        partner.Position(610, 610);
        world.shiftgrid.Refresh(partner);
        const int own = world.FileMass(*m);
        TScanCounts counts;
        CollideWithNeighbours(world.shiftgrid, *m, own, TNeighbourhood(m->gridx, m->gridy, world.gridsize),
                              TScan{TScanValues::COPIES, WideScan(true), &counts});
        contacts += counts.contacts;
    }
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NeighbourScan)->Arg(0)->Arg(1);

// Emit of a new event in each queue mode, with (range 1) and without (0) a hook. The
// queue is flushed every 1000 events, as an update would, so pairs repeat as well.
void BM_Emit(benchmark::State& state) {
    TPhysics::Create(800, 600, 0, 0, 1);
    const int mode = static_cast<int>(state.range(0));
    const bool hooked = state.range(1) != 0;
    TColEvent::SetMode(mode);
    int handle = hooked ? AddHook(TColEvent::eventHookId, [](int, Ref<TObject> d, Ref<TObject>) { return d; },
                                  nullptr, 0)
                        : 0;
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 64; ++k) masses.push_back(TMass::Create(static_cast<float>(k), 0, 1, 1, 0, k + 1));
    int n = 0;
    for (auto _ : state) {
        TColEvent::Emit(TColEvent::Create(masses[n % 64], masses[(n / 64 + n) % 64], 1, 2, 0.5f));
        if (++n == 1000) {
            n = 0;
            TColEvent::Flush();
        }
    }
    if (hooked) RemoveHook(TColEvent::eventHookId, handle);
    TColEvent::Flush();
    TColEvent::SetMode(TColEvent::MODE_UPDATE);
}
BENCHMARK(BM_Emit)->ArgsProduct({{TColEvent::MODE_DISCARD, TColEvent::MODE_UPDATE, TColEvent::MODE_REPLACE}, {0, 1}});

// What the step itself does for a contact: Report, which builds nothing that cannot be
// observed. Same pattern and modes as BM_Emit.
void BM_Report(benchmark::State& state) {
    TPhysics::Create(800, 600, 0, 0, 1);
    const int mode = static_cast<int>(state.range(0));
    const bool hooked = state.range(1) != 0;
    TColEvent::SetMode(mode);
    int handle = hooked ? AddHook(TColEvent::eventHookId, [](int, Ref<TObject> d, Ref<TObject>) { return d; },
                                  nullptr, 0)
                        : 0;
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 64; ++k) masses.push_back(TMass::Create(static_cast<float>(k), 0, 1, 1, 0, k + 1));
    int n = 0;
    for (auto _ : state) {
        TColEvent::Report(*masses[n % 64], masses[(n / 64 + n) % 64].get(), 1, 2, 0.5f, TColEvent::MASS_MASS);
        if (++n == 1000) {
            n = 0;
            TColEvent::Flush();
        }
    }
    if (hooked) RemoveHook(TColEvent::eventHookId, handle);
    TColEvent::Flush();
    TColEvent::SetMode(TColEvent::MODE_UPDATE);
}
BENCHMARK(BM_Report)->ArgsProduct({{TColEvent::MODE_DISCARD, TColEvent::MODE_UPDATE, TColEvent::MODE_REPLACE}, {0, 1}});

// Post alone, of events made beforehand: recording new pairs, then merging repeats.
void BM_Post(benchmark::State& state) {
    TPhysics::Create(800, 600, 0, 0, 1);
    const int mode = static_cast<int>(state.range(0));
    std::vector<Ref<TMass>> masses;
    for (int k = 0; k < 64; ++k) masses.push_back(TMass::Create(static_cast<float>(k), 0, 1, 1, 0, k + 1));
    std::vector<Ref<TColEvent>> events;
    for (int n = 0; n < 1000; ++n) {
        events.push_back(TColEvent::Create(masses[n % 64], masses[(n / 64 + n) % 64], 1, 2, 0.5f));
    }
    size_t n = 0;
    for (auto _ : state) {
        TColEvent::Post(events[n], mode);
        if (++n == events.size()) {
            n = 0;
            TColEvent::Flush();
        }
    }
    TColEvent::Flush();
}
BENCHMARK(BM_Post)->Arg(TColEvent::MODE_UPDATE)->Arg(TColEvent::MODE_REPLACE);

}  // namespace
