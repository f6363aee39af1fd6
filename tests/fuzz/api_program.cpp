/*
 * Turns the fuzzer's bytes into calls: RunOne picks one of twelve operations, which draw objects
 * and arguments through the helpers here. Objects come from pools filled by earlier calls, and
 * numbers lie mostly in a fitting range with odd ones mixed in. Every draw eats from the same
 * input, so adding, dropping or reordering draws changes what saved inputs do.
 */
#include "api_program.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace pliant::fuzz {
namespace {

// With 16 objects the choice runs from 0 to 18, and 16, 17 and 18 give none. An empty pool gives
// none each time.
template <class T>
Ref<T> Pick(FuzzedDataProvider& in, const std::vector<Ref<T>>& pool) {
    // One choice in eight past the end gives none: every call must take it.
    const std::size_t choice = in.ConsumeIntegralInRange<std::size_t>(0, pool.size() + pool.size() / 8);
    return choice < pool.size() ? pool[choice] : Ref<T>();
}

}  // namespace

float ApiProgram::AnyFloat() {
    static constexpr std::array<float, 8> odd = {std::numeric_limits<float>::quiet_NaN(),
                                                 std::numeric_limits<float>::infinity(),
                                                 -std::numeric_limits<float>::infinity(),
                                                 std::numeric_limits<float>::max(),
                                                 -std::numeric_limits<float>::max(),
                                                 std::numeric_limits<float>::denorm_min(),
                                                 -0.0f,
                                                 1e30f};
    // One draw in sixteen is odd. Once the input has run out, the provider returns the least
    // value, so this gives the NaN.
    if (in.ConsumeIntegralInRange(0, 15) == 0) return odd[in.ConsumeIntegralInRange<std::size_t>(0, odd.size() - 1)];
    return in.ConsumeFloatingPointInRange(-2000.0f, 2000.0f);
}

float ApiProgram::Coord() {
    if (Chance(1)) return AnyFloat();
    return in.ConsumeFloatingPointInRange(-50.0f, 850.0f);
}

float ApiProgram::Positive(float most) {
    // The bound holds only for the other seven in eight; AnyFloat may be negative.
    if (Chance(1)) return AnyFloat();
    return in.ConsumeFloatingPointInRange(0.0f, most);
}

float ApiProgram::Unit() {
    if (Chance(1)) return AnyFloat();
    return in.ConsumeFloatingPointInRange(0.0f, 1.0f);
}

int ApiProgram::SmallInt(int least, int most) { return in.ConsumeIntegralInRange(least, most); }

// Reaches two past either end: a count of 3 gives -2 to 5. The clamp keeps the range from turning
// over for a negative count, which the provider does not accept.
int ApiProgram::Slot(int count) { return in.ConsumeIntegralInRange(-2, std::max(count, 0) + 2); }

// Chance(2) holds for 0 and 1 out of 0 to 7. With the input used up the draw is 0, so any positive
// chance holds.
bool ApiProgram::Chance(int inEight) { return in.ConsumeIntegralInRange(0, 7) < inEight; }

Ref<TMass> ApiProgram::SomeMass() { return Pick(in, masses); }
Ref<TConstraint> ApiProgram::SomeConstraint() { return Pick(in, constraints); }
Ref<TBody> ApiProgram::SomeBody() { return Pick(in, bodies); }
Ref<TAdvBody> ApiProgram::SomeAdvBody() { return Pick(in, advBodies); }
Ref<TZone> ApiProgram::SomeZone() { return Pick(in, zones); }
Ref<TImage> ApiProgram::SomeImage() { return Pick(in, images); }
Ref<TWorldSnapshot> ApiProgram::SomeSnapshot() { return Pick(in, snapshots); }

bool ApiProgram::MayRestore() const {
    // Reads through each reference unchecked, so the pool must hold no empty ones.
    return std::none_of(bodies.begin(), bodies.end(), [](const Ref<TBody>& b) { return !b->conList.empty(); });
}

void ApiProgram::RunOne() {
    using Op = void (*)(ApiProgram&);
    static constexpr std::array<Op, 12> ops = {RunMassOp,      RunConstraintOp, RunBodyOp,     RunAdvBodyOp,
                                               RunAdvBodyTableOp, RunZoneOp,    RunWorldOp,    RunEventOp,
                                               RunHookOp,      RunSnapshotOp,   RunFileOp,     RunQueryAndDrawOp};
    ops[in.ConsumeIntegralInRange<std::size_t>(0, ops.size() - 1)](*this);
}

}  // namespace pliant::fuzz
