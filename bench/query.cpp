// Google Benchmark of the world queries over the soft-box scene: 16,000 boxes, 80,000
// masses in a 7680-unit world with a 128 by 128 grid, each query touching a handful of
// cells. The scene is stepped once so the grid holds what a game's world would.

#include <benchmark/benchmark.h>

#include <vector>

#include <pliant/pliant.hpp>

#include <scenes/soft_box_scene.hpp>

using namespace pliant;

namespace {

constexpr int kBoxes = 16000;

std::vector<Ref<TBody>> BuildScene(bool gridOn) {
    scenes::SoftBoxOptions options;
    options.boxes = kBoxes;
    options.gridOn = gridOn ? 1 : 0;
    std::vector<Ref<TBody>> bodies = scenes::BuildSoftBoxScene(options);
    TPhysics::Update();
    return bodies;
}

// Points, boxes and rays spread over the world, so a run visits many cells.
float Spot(int k) { return 200.0f + static_cast<float>((k * 977) % 7280); }

void BM_PointQuery(benchmark::State& state) {
    const std::vector<Ref<TBody>> bodies = BuildScene(state.range(0) != 0);
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    int k = 0;
    long found = 0;
    for (auto _ : state) {
        found += TQuery::Point(Spot(k), Spot(k + 3), masses, zones, std::nullopt, 0.0f);
        ++k;
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointQuery)->ArgName("grid")->Arg(1)->Arg(0);

// A 100 by 100 box: under four cells of 60 units.
void BM_BoxQuery(benchmark::State& state) {
    const std::vector<Ref<TBody>> bodies = BuildScene(true);
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    int k = 0;
    long found = 0;
    for (auto _ : state) {
        const float x = Spot(k), y = Spot(k + 3);
        found += TQuery::Box(x, y, x + 100, y + 100, masses, zones);
        ++k;
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoxQuery);

// A diagonal ray of 140 units, all hits and the first.
void BM_RayCast(benchmark::State& state) {
    const std::vector<Ref<TBody>> bodies = BuildScene(true);
    const bool all = state.range(0) != 0;
    std::vector<TRayHit> hits;
    TRayHit hit;
    int k = 0;
    long found = 0;
    for (auto _ : state) {
        const float x = Spot(k), y = Spot(k + 3);
        found += all ? TQuery::RayAll(x, y, x + 100, y + 100, hits) : TQuery::RayFirst(x, y, x + 100, y + 100, hit);
        ++k;
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RayCast)->ArgName("all")->Arg(1)->Arg(0);

// The first query after a step, which measures the grid's reach again from its copies;
// the step itself is not timed.
void BM_PointQueryAfterStep(benchmark::State& state) {
    const std::vector<Ref<TBody>> bodies = BuildScene(true);
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TPhysics::Update();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TQuery::Point(Spot(k), Spot(k + 3), masses, zones));
        ++k;
    }
}
BENCHMARK(BM_PointQueryAfterStep)->Iterations(50);

}  // namespace
