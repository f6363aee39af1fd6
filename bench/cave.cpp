// Milliseconds per TPhysics::Update in the cave scene: a ragged HOLE of 200 vertices
// around the world, 20 FILL rocks of 8 to 16 vertices, and soft boxes (5 masses, 8
// constraints) falling under gravity onto the rocks and the cave floor, once with the
// zones active and once with the same boxes and the zones inactive. Events are discarded
// as in the demo. One line per case: the median, minimum and mean wall time over the
// measured steps, the mean CPU time (a shared machine's wall clock also counts waiting),
// and a hash of every mass position after the last step, so a speed-up that changes
// results shows.
//
//   bench_cave [boxes=4000] [warm-up steps=300] [measured steps=200]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <scenes/cave_scene.hpp>
#include <scenes/soft_box_scene.hpp>

using namespace pliant;

namespace {

void Run(bool zones, int boxes, int warmUp, int measured) {
    scenes::CaveSceneOptions options;
    options.boxes = boxes;
    options.zones = zones;
    scenes::CaveScene scene = scenes::BuildCaveScene(options);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    for (int s = 0; s < warmUp; ++s) TPhysics::Update();

    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(measured));
    const std::clock_t cpuStart = std::clock();
    for (int s = 0; s < measured; ++s) {
        const auto t0 = std::chrono::steady_clock::now();
        TPhysics::Update();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / measured;
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / measured;
    const double minimum = *std::min_element(ms.begin(), ms.end());
    std::nth_element(ms.begin(), ms.begin() + measured / 2, ms.end());
    std::printf("cave zones=%s zones_active=%d boxes=%d masses=%d constraints=%d warmup=%d steps=%d "
                "median_ms=%.3f min_ms=%.3f mean_ms=%.3f cpu_mean_ms=%.3f hash=%016llx\n",
                zones ? "on" : "off", TZone::CountActive(), boxes, TMass::CountActive(), TConstraint::CountActive(),
                warmUp, measured, ms[measured / 2], minimum, mean, cpuMs,
                static_cast<unsigned long long>(scenes::PositionsHash()));
}

}  // namespace

int main(int argc, char** argv) {
    const int boxes = argc > 1 ? std::atoi(argv[1]) : 4000;
    const int warmUp = argc > 2 ? std::atoi(argv[2]) : 300;
    const int measured = argc > 3 ? std::atoi(argv[3]) : 200;
    if (boxes <= 0 || warmUp < 0 || measured <= 0) {
        std::fprintf(stderr, "usage: bench_cave [boxes>0] [warm-up steps>=0] [measured steps>0]\n");
        return 1;
    }
    Run(true, boxes, warmUp, measured);
    Run(false, boxes, warmUp, measured);
    return 0;
}
