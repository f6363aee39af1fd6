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
    const TObject* low = nullptr;
    const TObject* high = nullptr;

    static TEventPair Of(const TObject* a, const TObject* b) {
        return std::less<const TObject*>()(b, a) ? TEventPair{b, a} : TEventPair{a, b};
    }
    bool operator==(const TEventPair&) const = default;
};

struct TEventPairHash {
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
    std::vector<Ref<TColEvent>> events;
    size_t head = 0;

    bool Empty() const { return head == events.size(); }
    const Ref<TColEvent>& Front() const { return events[head]; }
    void PushBack(Ref<TColEvent> e);
    Ref<TColEvent> PopFront();
    void Clear();
    /// Number of events still queued.
    size_t Size() const { return events.size() - head; }
};

}  // namespace pliant
