#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <pliant/platform/object.hpp>

namespace pliant {

class TColEvent;

/// The key of the event queue's pair table: two object identities in a fixed order
/// (lower address first), so (a, b) and (b, a) name the same pair. Identities only:
/// the recorded event holds the references that keep both objects alive.
struct TEventPair {
    /// The object at the lower address.
    const TObject* low = nullptr;
    /// The object at the higher address.
    const TObject* high = nullptr;

    /// The key of the pair (a, b), in either order.
    static TEventPair Of(const TObject* a, const TObject* b) {
        return std::less<const TObject*>()(b, a) ? TEventPair{b, a} : TEventPair{a, b};
    }
    /// Same pair: both identities equal.
    bool operator==(const TEventPair&) const = default;
};

/// Hash of a pair's two addresses, for the pair table.
struct TEventPairHash {
    /// Mixes both addresses (alignment bits dropped) into one value.
    size_t operator()(const TEventPair& p) const noexcept {
        auto a = reinterpret_cast<std::uintptr_t>(p.low);
        auto b = reinterpret_cast<std::uintptr_t>(p.high);
        std::uint64_t h = (a >> 4) * 0x9E3779B97F4A7C15ull ^ (b >> 4) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

/// The pair table: one recorded event per pair since the last flush. Its nodes come
/// from a pool that keeps them across flushes, so steady traffic does not allocate.
using TEventPairs = std::pmr::unordered_map<TEventPair, Ref<TColEvent>, TEventPairHash>;

/// The queue of posted events, oldest first. Polled entries are skipped by a read
/// position; the storage is kept across flushes. Whatever may destroy a reference is
/// defined beside TColEvent's own code, where the type is complete; this header stays
/// usable on its own.
struct TEventQueue {
    /// The posted events; those before `head` were polled already.
    std::vector<Ref<TColEvent>> events;
    /// Index in `events` of the oldest event not yet polled.
    size_t head = 0;

    /// True when no event is left to poll.
    bool Empty() const { return head == events.size(); }
    /// The oldest unpolled event; the queue must not be empty (not checked).
    const Ref<TColEvent>& Front() const { return events[head]; }
    /// Appends `e` as the newest event.
    void PushBack(Ref<TColEvent> e);
    /// Removes and returns the oldest unpolled event; the queue must not be empty (not
    /// checked). Taking the last one empties the storage.
    Ref<TColEvent> PopFront();
    /// Drops every event, polled or not; the storage's capacity is kept.
    void Clear();
    /// Number of events still queued.
    size_t Size() const { return events.size() - head; }
};

}  // namespace pliant
