#pragma once
// What a world snapshot holds. Objects are kept by reference beside a copy of their
// values taken at the snapshot, so restoring gives every object the caller holds its
// old values in place. Each table is reused by the next snapshot into it: a world of the
// same shape costs no allocation, either to take or to restore.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/rig.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/registry.hpp>
#include <pliant/core/grid.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/detail/contact_tracker.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

/// Bytes of storage a vector holds.
template <class V>
std::size_t CapacityBytes(const V& v) {
    return v.capacity() * sizeof(typename V::value_type);
}

/// One registry's slots and free stack, by reference.
template <class T>
struct TRegistryCopy {
    std::vector<Ref<T>> active;
    std::vector<int> free;
    int activeCount = 0;
    int freeCount = 0;
    int callerTypes = 0;

    void Take() {
        active = T::activeArray;
        free = T::freeArray;
        activeCount = T::activeCount;
        freeCount = T::freeCount;
        callerTypes = Registry<T>::callerTypes;
    }
    void Put() const {
        T::activeArray = active;
        T::freeArray = free;
        T::activeCount = activeCount;
        T::freeCount = freeCount;
        Registry<T>::callerTypes = callerTypes;
    }
    /// True when `obj` sits in its slot of the copied registry.
    bool Holds(const T& obj) const {
        const int slot = obj.aIndex;
        return slot >= 0 && slot < static_cast<int>(active.size()) && active[slot].get() == &obj;
    }
    std::size_t Bytes() const { return CapacityBytes(active) + CapacityBytes(free); }
};

/// Objects of type `T` with a copy of their `T` values. `Values` is `T` itself where
/// copying `T` is a plain copy of its fields, or a record that copies them by hand.
template <class T, class Values = T>
struct TValueCopies {
    std::vector<Ref<T>> objects;
    std::vector<Values> values;
    std::size_t used = 0;

    /// Starts a new copy; what the previous one held is overwritten in place.
    void Begin() { used = 0; }
    void Add(const Ref<T>& obj) {
        if (used < objects.size()) {
            objects[used] = obj;
            Assign(values[used], *obj);
        } else {
            objects.push_back(obj);
            values.emplace_back();
            Assign(values.back(), *obj);
        }
        ++used;
    }
    /// Lets go of the entries past this copy's end.
    void End() {
        objects.resize(used);
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(used), values.end());
    }
    void Put() const {
        for (std::size_t k = 0; k < used; ++k) Assign(static_cast<T&>(*objects[k]), values[k]);
    }
    std::size_t Bytes() const { return CapacityBytes(objects) + CapacityBytes(values); }
};

/// A plain copy of the `T` part of an object (a caller's derived type keeps its own
/// fields).
template <class T>
void Assign(T& to, const T& from) {
    to = from;
}

/// A zone's fields; a response of `to` that is running is kept until it returns.
void Assign(TZone& to, const TZone& from);

/// An advanced body's fields. Bodies are not copied as objects: a body lets go of its
/// constraints when it goes, and a copy going would let go of the original's.
struct TBodyValues {
    std::string name;
    std::list<Ref<TConstraint>> conList;
    int mIndex = 0;
    std::vector<Ref<TMass>> mArray;
    int cIndex = 0;
    std::vector<Ref<TConstraint>> cArray;
    int iIndex = 0;
    std::vector<Ref<TImage>> iArray;
    int rIndex = 0;
    std::vector<Ref<TRig>> rArray;
    int aIndex = -1;
};
void Assign(TBodyValues& to, const TAdvBody& from);
void Assign(TAdvBody& to, const TBodyValues& from);

/// The world's simulation fields (not the view, which is the caller's presentation).
struct TWorldValues {
    float boundsMaxX, boundsMaxY, boundsMinX, boundsMinY;
    float friction, gravityX, gravityY;
    int i, gridon, gridsize;
    float ratiox, ratioy;
};
void Assign(TWorldValues& to, const TPhysics& from);
void Assign(TPhysics& to, const TWorldValues& from);

/// The event queue and the pair table, by reference; the events' values are kept
/// with the other objects.
struct TEventsCopy {
    std::vector<Ref<TColEvent>> queued;
    std::size_t head = 0;
    std::vector<std::pair<TEventPair, Ref<TColEvent>>> pairs;
    Ref<TColEvent> current;

    void Take();
    void Put() const;
    std::size_t Bytes() const { return CapacityBytes(queued) + CapacityBytes(pairs); }
};

/// The constraint lists of the plain bodies that had any, by the bodies' serial
/// numbers (`TPlainBodies`), in ascending order. The bodies are not held: a body going
/// gives its references back, and a snapshot must not delay that.
struct TPlainBodyLists {
    struct Entry {
        std::uint64_t serial = 0;
        std::list<Ref<TConstraint>> conList;
    };
    std::vector<Entry> entries;

    /// Copies the lists of the plain bodies now listing constraints.
    void Take();
    /// True when every body whose list was taken is still there.
    bool AllBodiesRemain() const;
    /// Gives each plain body the list it had, and a body made since an empty one.
    void Put() const;
    std::size_t Bytes() const;

private:
    const Entry* Find(std::uint64_t serial) const;
};

struct TSnapshotState {
    Ref<TPhysics> world;
    TWorldValues worldValues{};
    int autoColGroup = 0;
    TGrid::State grid;

    TRegistryCopy<TMass> massSlots;
    TRegistryCopy<TConstraint> constraintSlots;
    TRegistryCopy<TZone> zoneSlots;
    TRegistryCopy<TAdvBody> bodySlots;

    TValueCopies<TMass> masses;
    TValueCopies<TConstraint> constraints;
    TValueCopies<TZone> zones;
    TValueCopies<TAdvBody, TBodyValues> bodies;
    TValueCopies<TRig> rigs;
    TValueCopies<TColEvent> events;
    TEventsCopy queue;
    TContactTrackerState contacts;
    TPlainBodyLists plainBodies;

    /// What the registries held before a restore, let go of only once the restore is
    /// complete: an object going may run a caller's destructor, which must meet a
    /// consistent world. Kept to reuse its storage.
    std::vector<Ref<TObject>> released;
};

}  // namespace pliant
