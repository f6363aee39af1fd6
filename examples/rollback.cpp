// World snapshots: a networked game's rollback. A ball rolls down a slope; at step 100
// the game keeps a snapshot, steps on, learns that a late input changed the past, goes
// back to the snapshot, applies the input and steps forward again. Going back without
// the input replays the first run to the bit.
#include <bit>
#include <cstdint>
#include <cstdio>

#include <pliant/pliant.hpp>
using namespace pliant;

namespace {

// The ball's position as bits: equal only when equal to the last bit.
std::uint64_t PositionBits(const Ref<TMass>& m) {
    return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(m->posX)) << 32) |
           std::bit_cast<std::uint32_t>(m->posY);
}

void Step(int n) {
    for (int s = 0; s < n; ++s) TPhysics::Update();
}

}  // namespace

int main() {
    TPhysics::Create(800, 600, 0.3f, 0, 4);
    TZone::Create({0, 300, 800, 550}, TZone::LINE, 0.2f, -1, 4);
    Ref<TMass> ball = TMass::Create(60, 200, 1, 12, 0.2f, -1);
    ball->AddRef();
    Step(100);

    // [rollback]
    // One snapshot object, taken again and again: once it has held a world of this
    // shape, taking and restoring allocate nothing.
    Ref<TWorldSnapshot> past = TWorldSnapshot::New();
    TPhysics::Snapshot(past);
    Step(100);
    const std::uint64_t firstRun = PositionBits(ball);

    // A late input for step 100: go back, apply it, and step forward again.
    TPhysics::Restore(past);
    ball->AddVelocity(0, -8);
    Step(100);
    const std::uint64_t withInput = PositionBits(ball);

    // Without the input the replay is the first run, to the bit.
    TPhysics::Restore(past);
    Step(100);
    // [rollback]
    std::printf("replay equals the first run: %s\n", PositionBits(ball) == firstRun ? "yes" : "no");
    std::printf("the late input changed the outcome: %s\n", withInput != firstRun ? "yes" : "no");

    // [refused restore]
    // A snapshot belongs to the world it was taken from: after a new world it is refused
    // and nothing changes.
    TPhysics::Create(800, 600, 0.3f, 0, 4);
    if (TPhysics::Restore(past) != 0) std::printf("refused: %s\n", LastError().message.c_str());
    // [refused restore]
    return 0;
}
