// Nanoseconds per zone test: the cases the step meets most, from a mass far from a rock
// to a mass pressed into one.
#include <benchmark/benchmark.h>

#include <pliant/pliant.hpp>
#include <scenes/cave_scene.hpp>

using namespace pliant;

namespace {

struct CaveFixture {
    scenes::Cave cave;
    CaveFixture() {
        TPhysics::Create(7680, 7680, 0.5f, 0, 4);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        cave = scenes::BuildCave();
    }
};

// A mass at (x, y) against `zone`, put back after every test so each one is the same.
void CollideAt(benchmark::State& state, const Ref<TZone>& zone, float x, float y) {
    Ref<TMass> m = TMass::Create(x, y, 1, 8, 0.5f, 2);
    for (auto _ : state) {
        m->Position(x, y);
        zone->Collide(m);
        benchmark::DoNotOptimize(m->posX);
    }
}

void BM_FarFromRock(benchmark::State& state) {
    CaveFixture f;
    CollideAt(state, f.cave.rocks[0], 3840, 1500);
}
BENCHMARK(BM_FarFromRock);

void BM_InsideCaveInterior(benchmark::State& state) {
    CaveFixture f;
    CollideAt(state, f.cave.walls, 3840, 3000);
}
BENCHMARK(BM_InsideCaveInterior);

void BM_PressedIntoRock(benchmark::State& state) {
    CaveFixture f;
    const Ref<TZone>& rock = f.cave.rocks[0];
    CollideAt(state, rock, rock->GetX(), rock->GetY());
}
BENCHMARK(BM_PressedIntoRock);

void BM_FarFromLine(benchmark::State& state) {
    TPhysics::Create(7680, 7680, 0.5f, 0, 4);
    Ref<TZone> line = TZone::Create({0, 0, 1000, 0}, TZone::LINE, 0, 1, 6);
    CollideAt(state, line, 500, 300);
}
BENCHMARK(BM_FarFromLine);

}  // namespace
