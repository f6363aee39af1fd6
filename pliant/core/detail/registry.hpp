#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include <pliant/platform/detail/assert.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;
class TConstraint;
class TZone;
class TAdvBody;

/// What taking a slot in each registry means to a caller, as its failures name it:
/// "activating a mass", ..., "registering an advanced body".
const char* RegistrationOf(const TMass&);
const char* RegistrationOf(const TConstraint&);
const char* RegistrationOf(const TZone&);
const char* RegistrationOf(const TAdvBody&);

/// Records that `operation` ("TPhysics::Update", "activating a mass") found no current
/// world.
[[gnu::cold]] void ReportNoWorld(const std::string& operation);

/// The slot discipline shared by the four registries (masses, constraints, zones,
/// advanced bodies). `T` keeps the registry in its static members `activeArray`,
/// `activeCount`, `freeArray`, `freeCount` and each object its slot in `aIndex`.
/// Single-threaded, like the rest of the library.
template <class T>
struct Registry {
    /// Slots in fresh storage; the tables double when the last one is handed out.
    static constexpr int INITIAL_SLOTS = 1024;

    /// Registered objects of the caller's own types derived from `T`, whose overridden
    /// methods may run caller code in the middle of a step: the step takes its guarded
    /// path while there is any.
    static inline int callerTypes = 0;

    /// Drops any previous storage and starts over with empty tables.
    static void Reset() {
        // The old objects are released only once the new tables are in place, so
        // whatever their release gives back meets a consistent registry.
        std::vector<Ref<T>> old = std::move(T::activeArray);
        T::activeArray.assign(INITIAL_SLOTS, nullptr);
        T::freeArray.assign(INITIAL_SLOTS, 0);
        T::activeCount = 0;
        T::freeCount = 0;
        callerTypes = 0;
    }

    /// Drops the storage: the registry counts nothing and takes no registration
    /// until the next `Reset`.
    static void Drop() {
        std::vector<Ref<T>> old = std::move(T::activeArray);
        T::activeArray = {};
        std::vector<int>().swap(T::freeArray);
        T::activeCount = 0;
        T::freeCount = 0;
        callerTypes = 0;
    }

    static bool HasStorage() { return !T::activeArray.empty(); }

    /// Registers `obj`: the most recently freed slot first, else the next one from the
    /// top. Returns false, leaves `aIndex` at -1 and reports NO_WORLD when there is no
    /// storage (no world).
    static bool Take(T& obj) {
        if (!HasStorage()) {
            obj.aIndex = -1;
            ReportNoWorld(RegistrationOf(obj));
            return false;
        }
        // Registered twice, an object would sit in two slots and be walked twice.
        PLIANT_ASSERT(!Holds(obj));
        int slot;
        if (T::freeCount > 0) {
            slot = T::freeArray[--T::freeCount];
            PLIANT_ASSERT(slot >= 0 && slot < T::activeCount);
        } else {
            PLIANT_ASSERT(T::activeCount < static_cast<int>(T::activeArray.size()));
            slot = T::activeCount++;
            if (T::activeCount == static_cast<int>(T::activeArray.size())) {
                T::activeArray.resize(2 * static_cast<size_t>(T::activeCount));
                T::freeArray.resize(2 * static_cast<size_t>(T::activeCount), 0);
            }
        }
        PLIANT_ASSERT(!T::activeArray[slot]);
        obj.aIndex = slot;
        T::activeArray[slot] = Ref<T>(&obj);
        if (typeid(obj) != typeid(T)) ++callerTypes;
        return true;
    }

    /// True when `obj` really sits in the slot its `aIndex` names. Objects registered
    /// in tables that a later `Create` or `Free` discarded keep stale slot numbers.
    static bool Holds(const T& obj) {
        int slot = obj.aIndex;
        return slot >= 0 && slot < T::activeCount && slot < static_cast<int>(T::activeArray.size()) &&
               T::activeArray[slot].get() == &obj;
    }

    /// Unregisters `obj`; collapses the registry to slot 0 once every slot is free.
    /// A stale slot number is only reset, so no other table entry is ever touched.
    /// The registry's reference goes last: the caller must hold `obj` if it goes on
    /// using it afterwards.
    static void GiveBack(T& obj) {
        if (!Holds(obj)) {
            obj.aIndex = -1;
            return;
        }
        int slot = obj.aIndex;
        // An occupied slot means at least one slot is not on the free list yet.
        PLIANT_ASSERT(T::freeCount >= 0 && T::freeCount < T::activeCount);
        obj.aIndex = -1;
        if (typeid(obj) != typeid(T)) --callerTypes;
        Ref<T> released = std::move(T::activeArray[slot]);
        T::freeArray[T::freeCount++] = slot;
        if (T::freeCount == T::activeCount) {
            T::freeCount = 0;
            T::activeCount = 0;
        }
    }

    /// Number of registered objects.
    static int Count() { return T::activeCount - T::freeCount; }

    /// The counters and storage size, and the free-stack entry that the next release
    /// would overwrite: what one registration and its release change.
    struct Mark {
        int activeCount;
        int freeCount;
        std::size_t slots;
        int freeTop;
    };

    static Mark MarkNow() {
        const int top = T::freeCount < static_cast<int>(T::freeArray.size()) ? T::freeArray[T::freeCount] : 0;
        return Mark{T::activeCount, T::freeCount, T::activeArray.size(), top};
    }

    /// Undoes one registration that has been given back since `mark` was taken: a slot
    /// taken from the top and released leaves the counters moved on (and perhaps the
    /// tables doubled), and this puts them back, so the next object gets the slot it
    /// would have got had the registration never been made.
    static void Rewind(const Mark& mark) {
        PLIANT_ASSERT(Count() == mark.activeCount - mark.freeCount);
        PLIANT_ASSERT(mark.slots <= T::activeArray.size());
        if (mark.slots != T::activeArray.size()) {
            T::activeArray.resize(mark.slots);
            T::freeArray.resize(mark.slots);
        }
        T::activeCount = mark.activeCount;
        T::freeCount = mark.freeCount;
        if (mark.freeCount < static_cast<int>(T::freeArray.size())) T::freeArray[mark.freeCount] = mark.freeTop;
    }

    /// Calls `fn(Ref<T>)` for every occupied slot in ascending order. `activeCount` is
    /// read once, so slots appended meanwhile are not visited; slots emptied meanwhile
    /// are skipped, and a table replaced meanwhile ends the walk at its end.
    template <class F>
    static void Walk(F&& fn) {
        const int count = T::activeCount;
        for (int slot = 0; slot < count && slot < static_cast<int>(T::activeArray.size()); ++slot) {
            if (Ref<T> obj = T::activeArray[slot]) fn(std::move(obj));
        }
    }
};

}  // namespace pliant
