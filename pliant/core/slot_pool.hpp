#pragma once

#include <cstddef>
#include <vector>

namespace pliant {

/// Fixed-size slots carved from large blocks, for the objects the simulation walks
/// most (masses). Objects made one after another sit next to each other instead of
/// being scattered among everything else on the heap, and each object starts
/// `headRoom` bytes into its cache-line-aligned slot, so that its owner can line up
/// the fields it reads together with one cache line. Freed slots are reused, newest
/// first. Requests larger than a slot (objects of derived types) go to the global heap,
/// and so does everything in sanitizer builds, where each object must stand alone.
class TSlotPool {
public:
    static constexpr std::size_t LINE = 64;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool ENABLED = false;
#else
    static constexpr bool ENABLED = true;
#endif

    /// Slots fit `objectSize` bytes after `headRoom` bytes; `headRoom` < LINE.
    TSlotPool(std::size_t objectSize, std::size_t headRoom);
    TSlotPool(const TSlotPool&) = delete;
    TSlotPool& operator=(const TSlotPool&) = delete;

    void* Allocate(std::size_t size);
    /// `size` must be the size given to Allocate.
    void Deallocate(void* p, std::size_t size);

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    void Grow();

    std::size_t headRoom_;
    std::size_t capacity_;  // largest object a slot holds
    std::size_t slotSize_;
    FreeSlot* free_ = nullptr;
    std::vector<void*> blocks_;
};

}  // namespace pliant
