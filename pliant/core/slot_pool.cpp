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
    void* block = ::operator new(slotSize_ * SLOTS_PER_BLOCK + LINE, std::align_val_t(LINE));
    blocks_.push_back(block);
    ThreadSlots(block);
}

void TSlotPool::ThreadSlots(void* block) {
    char* base = static_cast<char*>(block);
    for (std::size_t k = SLOTS_PER_BLOCK; k-- > 0;) {
        auto* slot = reinterpret_cast<FreeSlot*>(base + k * slotSize_ + headRoom_);
        slot->next = free_;
        free_ = slot;
    }
}

void* TSlotPool::Allocate(std::size_t size) {
    if (!ENABLED || size > capacity_) return ::operator new(size);
    if (!free_) Grow();
    FreeSlot* slot = free_;
    free_ = slot->next;
    ++live_;
    return slot;
}

void TSlotPool::Deallocate(void* p, std::size_t size) {
    if (!p) return;
    if (!ENABLED || size > capacity_) {
        ::operator delete(p);
        return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = free_;
    free_ = slot;
    if (--live_ > 0) return;
    // The last freed first would scatter the next objects made over the blocks.
    free_ = nullptr;
    for (std::size_t b = blocks_.size(); b-- > 0;) ThreadSlots(blocks_[b]);
}

}  // namespace pliant
