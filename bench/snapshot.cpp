// Google Benchmark of world snapshots over the soft-box scene at 16,000 boxes (80,000
// masses, 128,000 constraints), events discarded as in the other benchmarks, stepped 20
// times so the grid holds what a running world holds. Taking reuses one snapshot, as a game's rollback buffer
// would; restoring goes back to it after each step. "bytes" is what the snapshot holds.

#include <benchmark/benchmark.h>

#include <vector>

#include <pliant/pliant.hpp>

#include <scenes/soft_box_scene.hpp>

using namespace pliant;

namespace {

constexpr int kBoxes = 16000;

std::vector<Ref<TBody>> BuildScene() {
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    scenes::SoftBoxOptions options;
    options.boxes = kBoxes;
    std::vector<Ref<TBody>> bodies = scenes::BuildSoftBoxScene(options);
    for (int s = 0; s < 20; ++s) TPhysics::Update();
    return bodies;
}

void BM_Snapshot(benchmark::State& state) {
    const std::vector<Ref<TBody>> bodies = BuildScene();
    Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
    for (auto _ : state) TPhysics::Snapshot(snapshot);
    state.counters["bytes"] = static_cast<double>(snapshot->Bytes());
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
    const std::vector<Ref<TBody>> bodies = BuildScene();
    Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
    TPhysics::Snapshot(snapshot);
    for (auto _ : state) {
        state.PauseTiming();
        TPhysics::Update();
        state.ResumeTiming();
        TPhysics::Restore(snapshot);
    }
    state.counters["bytes"] = static_cast<double>(snapshot->Bytes());
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

// For scale: one step of the same world.
void BM_Step(benchmark::State& state) {
    const std::vector<Ref<TBody>> bodies = BuildScene();
    for (auto _ : state) TPhysics::Update();
}
BENCHMARK(BM_Step)->Unit(benchmark::kMillisecond);

}  // namespace
