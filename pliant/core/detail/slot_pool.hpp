#pragma once

#include <cstddef>
#include <vector>

// GCC announces AddressSanitizer with a macro, clang through __has_feature, which
// GCC 12 does not know: the test is nested so that GCC never reads the call.
#if defined(__SANITIZE_ADDRESS__)
#define PLIANT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLIANT_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PLIANT_ADDRESS_SANITIZER
#define PLIANT_ADDRESS_SANITIZER 0
#endif

namespace pliant {

/// Fixed-size slots carved from large blocks, for the objects the simulation walks
/// most (masses, constraints). Objects made one after another sit back to back instead
/// of being scattered among everything else on the heap: a walk in making order reads
/// a dense stream of lines, which the processor fetches ahead far better than one line
/// out of every few. A pool given a head room rounds its slots up to whole cache lines
/// and starts every object that many bytes past a line boundary, so that its owner can
/// line up the fields it reads together with one line. Blocks grow with the pool, up
/// to a huge page each, which the system is asked to back as one: a large world's
/// objects then cost the processor's address translation a few entries instead of
/// thousands. Freed slots are reused, newest first; once every object is gone the
/// slots are handed out in address order again, so that a scene freed and built anew
/// is laid out like the first. Requests larger than a slot (objects of derived types)
/// go to the global heap, and so does everything in sanitizer builds, where each
/// object must stand alone.
class TSlotPool {
public:
    static constexpr std::size_t LINE = 64;
#if PLIANT_ADDRESS_SANITIZER
    static constexpr bool ENABLED = false;
#else
    static constexpr bool ENABLED = true;
#endif

    /// Packed slots of `objectSize` bytes (rounded up to the heap's alignment).
    explicit TSlotPool(std::size_t objectSize);
    /// Whole-line slots, each object `headRoom` bytes past a line boundary; `headRoom`
    /// < LINE, and a multiple of the objects' alignment.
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

    struct Block {
        char* first;  // the first slot's object
        std::size_t slots;
    };

    void Grow();

    std::size_t headRoom_;
    std::size_t capacity_;  // largest object a slot holds
    std::size_t slotSize_;
    FreeSlot* free_ = nullptr;  // slots given back, the last first
    std::vector<Block> blocks_;
    std::size_t bytes_ = 0;  // in all blocks
    // Slots from this one on, block after block, have not been handed out since the
    // pool was last empty.
    std::size_t untouchedBlock_ = 0, untouchedSlot_ = 0;
    std::size_t live_ = 0;  // objects handed out and not given back
};

}  // namespace pliant
