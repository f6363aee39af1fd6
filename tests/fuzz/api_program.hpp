#pragma once
// A random program over the library's API, read from a fuzzer input: each operation
// takes its choice and its arguments from the input, acts on objects the program has
// made (or on none), and leaves the world for the checks that follow every call.

#include <cstdint>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/world_snapshot.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant::fuzz {

/// The objects a program holds, and what it has set up that outlives one call.
struct ApiProgram {
    explicit ApiProgram(FuzzedDataProvider& input) : in(input) {}

    FuzzedDataProvider& in;
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TConstraint>> constraints;
    std::vector<Ref<TBody>> bodies;  // plain bodies only
    std::vector<Ref<TAdvBody>> advBodies;
    std::vector<Ref<TZone>> zones;
    std::vector<Ref<TImage>> images;
    std::vector<Ref<TWorldSnapshot>> snapshots;
    /// (chain, handle) of every hook the program added, taken out at its end.
    std::vector<std::pair<int, int>> hooks;
    /// False once the program holds state a restore does not bring back (a hook that
    /// counts or removes itself), so that stepping twice from one snapshot may differ.
    bool replayable = true;

    // Arguments. Mostly ordinary values, sometimes the ones that break careless code.
    float AnyFloat();
    float Coord();
    float Positive(float most);
    float Unit();
    int SmallInt(int least, int most);
    int Slot(int count);
    bool Chance(int inEight);

    // Objects: one of the program's, or none when it has none (or the input says so).
    Ref<TMass> SomeMass();
    Ref<TConstraint> SomeConstraint();
    Ref<TBody> SomeBody();
    Ref<TAdvBody> SomeAdvBody();
    Ref<TZone> SomeZone();
    Ref<TImage> SomeImage();
    Ref<TWorldSnapshot> SomeSnapshot();
    /// Keeps `object` among the program's objects, up to a bound per kind.
    template <class T>
    void Keep(std::vector<Ref<T>>& pool, Ref<T> object) {
        if (!object) return;
        if (pool.size() >= POOL_LIMIT) pool[in.ConsumeIntegralInRange<std::size_t>(0, pool.size() - 1)] = object;
        else pool.push_back(std::move(object));
    }

    /// True while restoring a snapshot is safe to ask of the library: a plain body that
    /// lists constraints is known to lose count across a restore, which is being mended
    /// apart from this fuzzer.
    bool MayRestore() const;

    /// Runs one operation chosen by the input.
    void RunOne();

    static constexpr std::size_t POOL_LIMIT = 24;
    /// Active masses beyond which nothing makes more: keeps one input's steps short.
    static constexpr int MASS_LIMIT = 150;
};

// The operations, by subject; each reads its own arguments.
void RunMassOp(ApiProgram& p);
void RunConstraintOp(ApiProgram& p);
void RunBodyOp(ApiProgram& p);
void RunAdvBodyOp(ApiProgram& p);
void RunAdvBodyTableOp(ApiProgram& p);
void RunZoneOp(ApiProgram& p);
void RunWorldOp(ApiProgram& p);
void RunEventOp(ApiProgram& p);
void RunHookOp(ApiProgram& p);
void RunSnapshotOp(ApiProgram& p);
void RunFileOp(ApiProgram& p);
void RunQueryAndDrawOp(ApiProgram& p);

}  // namespace pliant::fuzz
