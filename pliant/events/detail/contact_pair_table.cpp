#include <pliant/events/detail/contact_pair_table.hpp>

#include <algorithm>

namespace pliant {
namespace {

constexpr size_t FIRST_CAPACITY = 256;

}  // namespace

void TContactPairTable::Clear() {
    used_ = 0;
    if (++stamp_ != 0) return;
    // After four billion steps the stamp comes round to slots that still carry it.
    for (Slot& s : slots_) s.stamp = 0;
    stamp_ = 1;
}

TContactPairTable::Slot* TContactPairTable::Probe(TEventPair key) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = TEventPairHash()(key) & mask;; at = (at + 1) & mask) {
        Slot& s = slots_[at];
        if (s.stamp != stamp_ || s.key == key) return &s;
    }
}

void TContactPairTable::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(std::max(FIRST_CAPACITY, 2 * old.size()), Slot{});
    for (const Slot& s : old) {
        if (s.stamp == stamp_) *Probe(s.key) = s;
    }
}

TContactPairTable::Slot& TContactPairTable::FindOrAdd(TEventPair key) {
    // At most half full: probes stay short, and one free slot always ends a probe.
    if (2 * static_cast<size_t>(used_ + 1) > slots_.size()) Grow();
    Slot& s = *Probe(key);
    if (s.stamp != stamp_) {
        s = Slot{key, -1, -1, stamp_};
        ++used_;
    }
    return s;
}

}  // namespace pliant
