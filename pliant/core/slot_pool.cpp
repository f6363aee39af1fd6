#include <pliant/core/slot_pool.hpp>

#include <cstddef>
#include <new>

namespace pliant {
namespace {

constexpr std::size_t SLOTS_PER_BLOCK = 512;

std::size_t roundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

TSlotPool::TSlotPool(std::size_t objectSize)
    : headRoom_(0), capacity_(objectSize), slotSize_(roundUp(objectSize, alignof(std::max_align_t))) {}

TSlotPool::TSlotPool(std::size_t objectSize, std::size_t headRoom)
    : headRoom_(headRoom), capacity_(objectSize), slotSize_(roundUp(objectSize, LINE)) {}

void TSlotPool::Grow() {
    // A line more than the slots take: the head room shifts them all along.
    blocks_.push_back(::operator new(slotSize_ * SLOTS_PER_BLOCK + LINE, std::align_val_t(LINE)));
}

void* TSlotPool::Allocate(std::size_t size) {
    if (!ENABLED || size > capacity_) return ::operator new(size);
    ++live_;
    if (FreeSlot* slot = free_) {
        free_ = slot->next;
        return slot;
    }
    if (untouched_ == blocks_.size() * SLOTS_PER_BLOCK) Grow();
    char* block = static_cast<char*>(blocks_[untouched_ / SLOTS_PER_BLOCK]);
    return block + headRoom_ + untouched_++ % SLOTS_PER_BLOCK * slotSize_;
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
        untouched_ = 0;
        return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = free_;
    free_ = slot;
}

}  // namespace pliant
