// What the machine's memory gives a step that walks a large world in slot order and
// reads neighbours and partners at random places: the latency of one dependent load
// as the working set grows past the caches; a walk over 80000 objects, as the step
// walks its masses, reading some or all of each object's lines; and how much faster
// two threads read random lines than one. The soft-box scene at 16000 boxes touches
// tens of megabytes.
//
//   bench_memory

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t LINE_WORDS = 64 / sizeof(std::size_t);

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Each load waits for the one before: the full latency shows.
double nsPerDependentLoad(std::size_t kilobytes) {
    const std::size_t lines = kilobytes * 1024 / 64;
    std::vector<std::size_t> order(lines);
    for (std::size_t i = 0; i < lines; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    std::vector<std::size_t> next(lines * LINE_WORDS);
    for (std::size_t i = 0; i < lines; ++i) next[order[i] * LINE_WORDS] = order[(i + 1) % lines] * LINE_WORDS;
    constexpr long LOADS = 4000000;
    std::size_t at = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < LOADS; ++i) at = next[at];
    const double ms = msSince(t0);
    if (at == SIZE_MAX) std::puts("");  // keeps the chase
    return ms * 1e6 / LOADS;
}

// Walks `count` objects of `stride` bytes in order, changing the first `lines` lines
// of each, with the caches emptied of them first. Nanoseconds per object, median of
// 15 walks.
double nsPerObjectWalked(std::size_t stride, std::size_t lines, std::vector<std::size_t>& flush) {
    constexpr std::size_t count = 80000;
    std::vector<std::size_t> objects(count * stride / sizeof(std::size_t), 1);
    std::vector<double> ns;
    for (int walk = 0; walk < 15; ++walk) {
        for (std::size_t& w : flush) ++w;
        const auto t0 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t* object = objects.data() + i * stride / sizeof(std::size_t);
            for (std::size_t l = 0; l < lines; ++l) object[l * LINE_WORDS] += object[l * LINE_WORDS + 1];
        }
        ns.push_back(msSince(t0) * 1e6 / count);
    }
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2];
}

// Independent loads at random lines: as many in flight as the core allows.
std::size_t sumLines(const std::vector<std::size_t>& data, const std::uint32_t* index, std::size_t count) {
    std::size_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += data[index[i]];
    return sum;
}

}  // namespace

int main() {
    for (const std::size_t kb : {256u, 1024u, 4096u, 16384u, 65536u}) {
        std::printf("memory latency working_set_kb=%zu ns_per_load=%.1f\n", kb, nsPerDependentLoad(kb));
        std::fflush(stdout);
    }
    const std::size_t words = (64u << 20) / sizeof(std::size_t);
    std::vector<std::size_t> data(words, 1);
    // Reading one line of each object costs more than reading all of them: the
    // processor fetches ahead along a dense run of lines, not along a sparse one.
    for (const auto& [stride, lines] : {std::pair<std::size_t, std::size_t>{64, 1}, {128, 1}, {128, 2}, {192, 1},
                                       {192, 2}, {192, 3}}) {
        std::printf("memory walk objects=80000 object_bytes=%zu lines_read=%zu ns_per_object=%.1f\n", stride, lines,
                    nsPerObjectWalked(stride, lines, data));
        std::fflush(stdout);
    }
    std::vector<std::uint32_t> index(4u << 20);
    std::mt19937 random(2);
    for (auto& i : index) i = static_cast<std::uint32_t>(random() % (words / LINE_WORDS) * LINE_WORDS);
    const std::size_t half = index.size() / 2;
    for (int round = 0; round < 3; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        std::size_t one = sumLines(data, index.data(), index.size());
        const double oneMs = msSince(t0);
        std::size_t first = 0, second = 0;
        t0 = std::chrono::steady_clock::now();
        std::thread helper([&] { second = sumLines(data, index.data() + half, index.size() - half); });
        first = sumLines(data, index.data(), half);
        helper.join();
        const double twoMs = msSince(t0);
        std::printf("memory random_lines=%zu working_set_mb=64 one_thread_ms=%.1f two_threads_ms=%.1f speedup=%.2f%s\n",
                    index.size(), oneMs, twoMs, oneMs / twoMs, one == first + second ? "" : " (sums differ)");
        std::fflush(stdout);
    }
    return 0;
}
