// Milliseconds per TPhysics::Update for the soft-box scene (boxes of 5 masses and 8
// constraints, no gravity, one iteration, events discarded as in the demo). One line per
// case: the median, minimum and mean over the measured steps and a hash of every mass
// position after the last step, so that a speed-up that changes results shows.
//
//   bench_soft_boxes                    all cases, 50 warm-up steps then 200 measured
//   bench_soft_boxes 16000              only the cases with that many boxes
//   bench_soft_boxes [N] one-thread     the mass pass kept on one thread throughout
//   bench_soft_boxes [N] --early        the crowded early phase: steps 21 to 120
//   bench_soft_boxes [N] --settled      the settled phase: steps 401 to 500
//                                       (for the demo-line series, steps after the
//                                       last of its boxes was released)
//   bench_soft_boxes [N] --contention   busy processes on every core; one thread
//                                       against two in alternate blocks of steps of
//                                       one world, early phase
//   ... --contention --rounds R         R rounds instead of 3, then a line with the
//                                       median, lowest and highest of their ratios
//
// `threads` says whether the mass pass ran on two threads during the measured steps.
// `load1` is the one-minute load average and `running` the runnable threads of the
// machine (from /proc/stat), both read just before the case's measured steps.

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/random.hpp>
#include <scenes/soft_box_scene.hpp>

using namespace pliant;

namespace {

struct Phase {
    const char* name;
    int warmUp, measured;
};
constexpr Phase DEFAULT_PHASE{"default", 50, 200};
constexpr Phase EARLY{"early", 20, 100};
constexpr Phase SETTLED{"settled", 400, 100};

struct Case {
    const char* series;
    scenes::SoftBoxOptions options;
    /// Above 0: the boxes are not dropped over the world but released on its middle
    /// line, this many a step after the one before, as the demo releases them; the
    /// phase's steps count from the last release.
    int releasedPerStep = 0;
};

// Releases the case's boxes along the world's middle line, a batch a step, drawing as
// the demo does (place, spin, vertical drift, horizontal drift).
std::vector<Ref<TBody>> releaseAlongTheMiddleLine(const Case& c) {
    scenes::SoftBoxOptions empty = c.options;
    empty.boxes = 0;
    std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(empty);
    const float size = c.options.worldSize, margin = 60.0f;
    while (static_cast<int>(boxes.size()) < c.options.boxes) {
        for (int k = 0; k < c.releasedPerStep && static_cast<int>(boxes.size()) < c.options.boxes; ++k) {
            const float x = Rnd(margin, size - margin);
            const float spin = Rnd(-45, 45);
            const float vy = Rnd(-10, 10);
            const float vx = Rnd(-10, 10);
            boxes.push_back(scenes::AddSoftBox(x, size * 0.5f, spin, vx, vy));
        }
        TPhysics::Update();
    }
    return boxes;
}

struct Result {
    double median, min, mean;
    int threads;
    unsigned long long hash;
};

// Runnable threads on the machine right now, ours included.
int runningThreads() {
    std::ifstream stat("/proc/stat");
    std::string key;
    int value = -1;
    while (stat >> key) {
        if (key == "procs_running") {
            stat >> value;
            break;
        }
        stat.ignore(1 << 20, '\n');
    }
    return value;
}

double loadAverage() {
    double load[1] = {-1};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

Result run(const Case& c, const Phase& phase, bool oneThread, double& load, int& running) {
    std::vector<Ref<TBody>> boxes =
        c.releasedPerStep > 0 ? releaseAlongTheMiddleLine(c) : scenes::BuildSoftBoxScene(c.options);
    if (oneThread) {
        TWorldSettings settings = TPhysics::GetSettings();
        settings.splitMassPassFrom = INT_MAX;
        TPhysics::SetSettings(settings);
    }
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    for (int s = 0; s < phase.warmUp; ++s) TPhysics::Update();
    load = loadAverage();
    running = runningThreads();
    std::vector<double> ms;
    ms.reserve(phase.measured);
    const long splitBefore = TPhysics::GetCounters().splitPasses;
    for (int s = 0; s < phase.measured; ++s) {
        auto t0 = std::chrono::steady_clock::now();
        TPhysics::Update();
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    Result r;
    r.median = sorted[sorted.size() / 2];
    r.min = sorted.front();
    r.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    r.threads = TPhysics::GetCounters().splitPasses > splitBefore ? 2 : 1;
    r.hash = static_cast<unsigned long long>(scenes::PositionsHash());
    TPhysics::Free();
    return r;
}

void printCase(const Case& c, const Phase& phase, bool oneThread) {
    double load = 0;
    int running = 0;
    const Result r = run(c, phase, oneThread, load, running);
    std::printf("soft_boxes series=%s phase=%s boxes=%d masses=%d world=%.0f grid=%d mode=%s order=%s "
                "threads=%d steps=%d-%d median_ms=%.3f min_ms=%.3f mean_ms=%.3f load1=%.2f running=%d hash=%016llx\n",
                c.series, phase.name, c.options.boxes, c.options.boxes * 5, c.options.worldSize, c.options.gridSize,
                c.options.gridOn ? "grid" : "brute", c.options.inRowOrder ? "rows" : "random", r.threads,
                phase.warmUp + 1, phase.warmUp + phase.measured, r.median, r.min, r.mean, load, running, r.hash);
    std::fflush(stdout);
}

// Processes that keep every core busy until they are ended, as a game's other threads or
// another program would.
class BusyProcesses {
public:
    explicit BusyProcesses(int count) {
        for (int n = 0; n < count; ++n) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyProcesses() {
        for (const pid_t pid : pids_) kill(pid, SIGKILL);
        for (const pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;
    int Count() const { return static_cast<int>(pids_.size()); }

private:
    std::vector<pid_t> pids_;
};

double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// One thread against two beside a busy process on every core: in one world, steps 21 to
// 120 after placement in blocks of five that switch between the two settings, so that
// the machine's drift touches both alike. Each round on the scene built anew. A round's
// ratio swings with the time slices the busy processes take, so many rounds end with a
// summary of their ratios.
void contend(const Case& c, int rounds) {
    constexpr int BLOCK = 5;
    const BusyProcesses busy(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(c.options);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        for (int s = 0; s < EARLY.warmUp; ++s) TPhysics::Update();
        const double load = loadAverage();
        const int running = runningThreads();
        std::vector<double> ms[2];
        long splitPasses = 0;
        for (int s = 0; s < EARLY.measured; ++s) {
            const int two = (s / BLOCK + round) % 2;
            TWorldSettings settings = TPhysics::GetSettings();
            settings.splitMassPassFrom = two ? TWorldSettings{}.splitMassPassFrom : INT_MAX;
            TPhysics::SetSettings(settings);
            const long splitBefore = TPhysics::GetCounters().splitPasses;
            const auto t0 = std::chrono::steady_clock::now();
            TPhysics::Update();
            ms[two].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            splitPasses += TPhysics::GetCounters().splitPasses - splitBefore;
        }
        const double one = median(ms[0]);
        const double two = median(ms[1]);
        std::printf("soft_boxes_contention series=%s boxes=%d busy=%d round=%d phase=early steps=21-120 blocks=%d "
                    "one_thread_ms=%.3f two_thread_ms=%.3f ratio=%.3f split_passes=%ld load1=%.2f "
                    "running=%d hash=%016llx\n",
                    c.series, c.options.boxes, busy.Count(), round, BLOCK, one, two, two / one, splitPasses, load, running,
                    static_cast<unsigned long long>(scenes::PositionsHash()));
        std::fflush(stdout);
        ratios.push_back(two / one);
        TPhysics::Free();
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("soft_boxes_contention_summary series=%s boxes=%d rounds=%d ratio_median=%.3f ratio_min=%.3f "
                "ratio_max=%.3f\n",
                c.series, c.options.boxes, rounds, ratios[ratios.size() / 2], ratios.front(), ratios.back());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int only = 0;
    bool oneThread = false;
    bool contention = false;
    int rounds = 3;
    Phase phase = DEFAULT_PHASE;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "one-thread") == 0) {
            oneThread = true;
        } else if (std::strcmp(argv[a], "--early") == 0) {
            phase = EARLY;
        } else if (std::strcmp(argv[a], "--settled") == 0) {
            phase = SETTLED;
        } else if (std::strcmp(argv[a], "--contention") == 0) {
            contention = true;
        } else if (std::strcmp(argv[a], "--rounds") == 0 && a + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++a]));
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
        // The demo's way in: boxes released along the middle line, N / 200 a step.
        {"demo-line", {1000, 7680, 128, 1, 1, 1}, 5},
        {"demo-line", {4000, 7680, 128, 1, 1, 1}, 20},
        {"demo-line", {16000, 7680, 128, 1, 1, 1}, 80},
    };
    if (contention) {
        // The cases whose pass may run on two threads, and the one-thread case between.
        const Case contended[] = {cases[1], cases[5], cases[2]};
        for (const Case& c : contended) {
            if (only == 0 || only == c.options.boxes) contend(c, rounds);
        }
        return 0;
    }
    for (const Case& c : cases) {
        if (only == 0 || only == c.options.boxes) printCase(c, phase, oneThread);
    }
    return 0;
}
