// Milliseconds per TPhysics::Update for the soft-box scene of bench_soft_boxes (fixed
// world, 4000 boxes by default, events discarded), with contact tracking off and on, in
// turn in one process: this machine's speed drifts too much between runs to compare
// figures taken minutes apart. One line per run: the median, minimum and mean over the
// measured steps, the tracked records per step (begins, persists and ends), and a hash
// of every mass position after the last step, which tracking must leave unchanged.
//
//   bench_contact_tracking              three rounds of off, on with 4000 boxes
//   bench_contact_tracking N ROUNDS     N boxes, ROUNDS rounds

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <scenes/soft_box_scene.hpp>

using namespace pliant;

namespace {

constexpr int WARM_UP_STEPS = 50;
constexpr int MEASURED_STEPS = 200;

void run(int boxCount, bool tracking) {
    const scenes::SoftBoxOptions options{boxCount, 7680, 128, 1, 1, 1};
    std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(options);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    TContacts::Track(tracking);
    for (int s = 0; s < WARM_UP_STEPS; ++s) TPhysics::Update();
    std::vector<double> ms;
    ms.reserve(MEASURED_STEPS);
    size_t records = 0;
    for (int s = 0; s < MEASURED_STEPS; ++s) {
        auto t0 = std::chrono::steady_clock::now();
        TPhysics::Update();
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        records += TContacts::Begins().size() + TContacts::Persists().size() + TContacts::Ends().size();
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::printf("contact_tracking boxes=%d masses=%d tracking=%s steps=%d records_per_step=%zu median_ms=%.3f "
                "min_ms=%.3f mean_ms=%.3f hash=%016llx\n",
                boxCount, TMass::CountActive(), tracking ? "on" : "off", MEASURED_STEPS, records / MEASURED_STEPS,
                median, sorted.front(), mean, static_cast<unsigned long long>(scenes::PositionsHash()));
    std::fflush(stdout);
    TPhysics::Free();
}

}  // namespace

int main(int argc, char** argv) {
    const int boxCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    for (int r = 0; r < rounds; ++r) {
        run(boxCount, false);
        run(boxCount, true);
    }
    return 0;
}
