// The mass pass on one thread against two, in turn and in one process, so that the
// machine's drift touches both alike: the soft-box scene is built anew for each run,
// stepped 40 times, then 80 steps are timed. Three rounds; median ms per Update.
//
//   bench_split_pass BOXES WORLD GRID     e.g. 16000 7680 128

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <scenes/soft_box_scene.hpp>

using namespace pliant;

namespace {

double medianMs(const scenes::SoftBoxOptions& options, int splitFrom) {
    std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(options);
    TWorldSettings settings = TPhysics::GetSettings();
    settings.splitMassPassFrom = splitFrom;
    TPhysics::SetSettings(settings);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    for (int s = 0; s < 40; ++s) TPhysics::Update();
    std::vector<double> ms;
    for (int s = 0; s < 80; ++s) {
        const auto t0 = std::chrono::steady_clock::now();
        TPhysics::Update();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    TPhysics::Free();
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_split_pass BOXES WORLD GRID\n");
        return 1;
    }
    const scenes::SoftBoxOptions options{std::atoi(argv[1]), static_cast<float>(std::atof(argv[2])),
                                         std::atoi(argv[3]), 1, 1, 1};
    for (int round = 0; round < 3; ++round) {
        const double two = medianMs(options, 0);
        const double one = medianMs(options, INT_MAX);
        std::printf("split_pass boxes=%d round=%d two_threads_ms=%.2f one_thread_ms=%.2f\n", options.boxes, round, two,
                    one);
        std::fflush(stdout);
    }
    return 0;
}
