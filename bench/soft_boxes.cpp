// Milliseconds per TPhysics::Update for the soft-box scene (boxes of 5 masses and 8
// constraints, no gravity, one iteration, events discarded as in the demo). One line per
// case: the median, minimum and mean over the measured steps and a hash of every mass
// position after the last step, so that a speed-up that changes results shows.
//
//   bench_soft_boxes                    all cases
//   bench_soft_boxes 16000              only the cases with that many boxes
//   bench_soft_boxes [N] one-thread     the mass pass kept on one thread throughout
//
// `threads` says whether the mass pass ran on two threads during the measured steps.

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <scenes/soft_box_scene.hpp>

using namespace pliant;

namespace {

constexpr int WARM_UP_STEPS = 50;
constexpr int MEASURED_STEPS = 200;

// The mass pass kept on one thread throughout.
bool oneThread = false;

struct Case {
    const char* series;
    scenes::SoftBoxOptions options;
};

void run(const Case& c) {
    std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(c.options);
    if (oneThread) {
        TWorldSettings settings = TPhysics::GetSettings();
        settings.splitMassPassFrom = INT_MAX;
        TPhysics::SetSettings(settings);
    }
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    for (int s = 0; s < WARM_UP_STEPS; ++s) TPhysics::Update();
    std::vector<double> ms;
    ms.reserve(MEASURED_STEPS);
    const long splitBefore = TPhysics::GetCounters().splitPasses;
    for (int s = 0; s < MEASURED_STEPS; ++s) {
        auto t0 = std::chrono::steady_clock::now();
        TPhysics::Update();
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    const int threads = TPhysics::GetCounters().splitPasses > splitBefore ? 2 : 1;
    std::printf("soft_boxes series=%s boxes=%d masses=%d constraints=%d world=%.0f grid=%d mode=%s order=%s "
                "threads=%d steps=%d median_ms=%.3f min_ms=%.3f mean_ms=%.3f hash=%016llx\n",
                c.series, c.options.boxes, TMass::CountActive(), TConstraint::CountActive(), c.options.worldSize,
                c.options.gridSize, c.options.gridOn ? "grid" : "brute", c.options.inRowOrder ? "rows" : "random",
                threads, MEASURED_STEPS, median, sorted.front(), mean,
                static_cast<unsigned long long>(scenes::PositionsHash()));
    std::fflush(stdout);
    TPhysics::Free();
}

}  // namespace

int main(int argc, char** argv) {
    int only = 0;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "one-thread") == 0) {
            oneThread = true;
        } else {
            only = std::atoi(argv[a]);
        }
    }
    // The demo's world (7680 square, 128 cells of 60) at three loads, brute force at
    // the smallest; then the same loads at constant density (world area grows with N,
    // cells stay 60 wide); then the largest again with the boxes built in row order.
    const Case cases[] = {
        {"fixed-world", {1000, 7680, 128, 1, 1, 1}},
        {"fixed-world", {4000, 7680, 128, 1, 1, 1}},
        {"fixed-world", {16000, 7680, 128, 1, 1, 1}},
        {"fixed-world", {1000, 7680, 128, 0, 1, 1}},
        {"constant-density", {1000, 1920, 32, 1, 1, 1}},
        {"constant-density", {4000, 3840, 64, 1, 1, 1}},
        {"constant-density", {16000, 7680, 128, 1, 1, 1}},
        {"fixed-world", {16000, 7680, 128, 1, 1, 1, true}},
    };
    for (const Case& c : cases) {
        if (only == 0 || only == c.options.boxes) run(c);
    }
    return 0;
}
