// Milliseconds per world update in a cave: a ragged HOLE around the world, 20 FILL rocks,
// and 4000 soft boxes falling onto them, once with the zones and once without.
//
//   bench_cave [steps=400] [boxes=4000]
//
// Prints one line per run: the setting, the counts, the wall and CPU time per update and a hash of
// every mass position (so a speed-up that changes results shows).
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <pliant/pliant.hpp>
#include <scenes/cave_scene.hpp>

using namespace pliant;

namespace {

constexpr float kWorld = 7680.0f;

struct Box {
    std::vector<Ref<TMass>> masses;
    Ref<TBody> body;
};

// Four corners and a centre joined by sides and spokes, one automatic group per box.
Box MakeBox(float x, float y, float side) {
    Box box;
    const int group = TPhysics::autoColGroup--;  // a fresh automatic group for the box
    const float h = side / 2;
    const float at[5][2] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x, y}};
    for (const auto& p : at) box.masses.push_back(TMass::Create(p[0], p[1], 1, 8, 0.5f, group));
    box.body = TBody::New();
    for (int k = 0; k < 4; ++k) {
        TConstraint::Create(box.masses[k], box.masses[(k + 1) % 4], 0, 0.5f)->Assign(box.body);
        TConstraint::Create(box.masses[k], box.masses[4], 0, 0.5f)->Assign(box.body);
    }
    return box;
}

std::uint64_t PositionHash() {
    std::uint64_t hash = 1469598103934665603ull;
    TMass::ApplyToActive([&hash](Ref<TMass> m) {
        for (float v : {m->posX, m->posY}) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, 4);
            hash = (hash ^ bits) * 1099511628211ull;
        }
        return 0;
    });
    return hash;
}

void Run(bool zones, int steps, int boxCount) {
    TPhysics::Create(kWorld, kWorld, 0.5f, 0, 4);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(128);
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    scenes::Cave cave;
    if (zones) cave = scenes::BuildCave();

    // A block of boxes in the upper middle of the cave, clear of its walls.
    std::vector<Box> boxes;
    boxes.reserve(static_cast<std::size_t>(boxCount));
    const int columns = 80;
    const float spacing = 55.0f, left = kWorld / 2 - columns * spacing / 2, top = 1500.0f;
    for (int k = 0; k < boxCount; ++k)
        boxes.push_back(MakeBox(left + (k % columns) * spacing, top + (k / columns) * spacing, 30.0f));

    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int s = 0; s < steps; ++s) TPhysics::Update();
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // CPU time beside wall time: on a shared machine the wall clock also counts waiting.
    std::printf("cave zones=%s zones_active=%d boxes=%d masses=%d constraints=%d steps=%d "
                "ms_per_update=%.3f cpu_ms_per_update=%.3f hash=%016llx\n",
                zones ? "on" : "off", TZone::CountActive(), boxCount, TMass::CountActive(),
                TConstraint::CountActive(), steps, took.count() / steps, cpuMs / steps,
                static_cast<unsigned long long>(PositionHash()));
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 400;
    const int boxCount = argc > 2 ? std::atoi(argv[2]) : 4000;
    if (steps <= 0 || boxCount <= 0) {
        std::fprintf(stderr, "usage: bench_cave [steps>0] [boxes>0]\n");
        return 1;
    }
    Run(true, steps, boxCount);
    Run(false, steps, boxCount);
    return 0;
}
