#include <pliant/core/detail/slot_pool.hpp>

#include <algorithm>
#include <cstddef>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pliant {
namespace {

// The first block's size; each next one is as large as all before it, up to a huge page.
constexpr std::size_t FIRST_BLOCK = 64 * 1024;
constexpr std::size_t HUGE_PAGE = 2 * 1024 * 1024;

std::size_t roundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

TSlotPool::TSlotPool(std::size_t objectSize)
    : headRoom_(0), capacity_(objectSize), slotSize_(roundUp(objectSize, alignof(std::max_align_t))) {}

TSlotPool::TSlotPool(std::size_t objectSize, std::size_t headRoom)
    : headRoom_(headRoom), capacity_(objectSize), slotSize_(roundUp(objectSize, LINE)) {}

void TSlotPool::Grow() {
    const std::size_t bytes = std::clamp(bytes_, FIRST_BLOCK, HUGE_PAGE);
    // A huge page aligned as one; smaller blocks on lines. The head room shifts every
    // slot along, so the last slot must end short of the block's end by as much.
    void* memory = ::operator new(bytes, std::align_val_t(bytes == HUGE_PAGE ? HUGE_PAGE : LINE));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes == HUGE_PAGE) madvise(memory, bytes, MADV_HUGEPAGE);  // advice only: failing is harmless
#endif
    blocks_.push_back({static_cast<char*>(memory) + headRoom_, (bytes - headRoom_) / slotSize_});
    bytes_ += bytes;
}

void* TSlotPool::Allocate(std::size_t size) {
    if (!ENABLED || size > capacity_) return ::operator new(size);
    ++live_;
    if (FreeSlot* slot = free_) {
        free_ = slot->next;
        return slot;
    }
    while (untouchedBlock_ < blocks_.size() && untouchedSlot_ == blocks_[untouchedBlock_].slots) {
        ++untouchedBlock_;
        untouchedSlot_ = 0;
    }
    if (untouchedBlock_ == blocks_.size()) Grow();
    return blocks_[untouchedBlock_].first + untouchedSlot_++ * slotSize_;
}

void TSlotPool::Deallocate(void* p, std::size_t size) {
    if (!p) return;
    if (!ENABLED || size > capacity_) {
        ::operator delete(p);
        return;
    }
    if (--live_ == 0) {
        // All free: start again at the first slot, in address order, rather than at
        // the last freed, which would scatter the next objects made over the blocks.
        free_ = nullptr;
        untouchedBlock_ = 0;
        untouchedSlot_ = 0;
        return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = free_;
    free_ = slot;
}

}  // namespace pliant
