/*
 * Keeps the recent values of each measure in a ring buffer for plotting. Step profiles and frame
 * times arrive by separate calls, so their histories can differ in length. The enum, the table of
 * names and the array of step values share one order, and a change to one has to be made in all
 * three.
 */
#include <sandbox/core/profile_history.hpp>

#include <algorithm>

namespace sandbox {

// At least 1, since Add takes a remainder by the capacity and writes into a full buffer.
History::History(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
    values_.reserve(capacity_);
}

void History::Add(float value) {
    if (values_.size() < capacity_) {
        values_.push_back(value);
        return;
    }
    // Once the buffer is full, next_ marks the oldest value, which is replaced. With capacity 3,
    // adding 1, 2, 3, 4 leaves 4, 2, 3 and next_ at 1.
    values_[next_] = value;
    next_ = (next_ + 1) % capacity_;
}

float History::Latest() const {
    if (values_.empty()) return 0.0f;
    // Adding the capacity before taking 1 off keeps the unsigned index from wrapping when next_ is
    // 0.
    return values_.size() < capacity_ ? values_.back() : values_[(next_ + capacity_ - 1) % capacity_];
}

float History::Max() const { return values_.empty() ? 0.0f : *std::max_element(values_.begin(), values_.end()); }

void History::Clear() {
    values_.clear();
    // A leftover next_ would give a wrong oldest value while the buffer fills again from the
    // start.
    next_ = 0;
}

namespace {

enum Measure { FRAME, STEP, INTEGRATE, CONSTRAINTS, MASS_PASS, ZONES, FLUSH, MASSES, PAIRS, CONTACTS, EVENTS };

}  // namespace

ProfileHistory::ProfileHistory() {
    const char* const names[][2] = {
        {"frame", "ms"},        {"step", "ms"},      {"integrate", "ms"}, {"constraints", "ms"},
        {"mass pass", "ms"},    {"zones", "ms"},     {"event flush", "ms"}, {"masses", ""},
        {"pairs tested", ""},   {"contacts", ""},    {"events", ""},
    };
    for (const auto& n : names) measures_.push_back({n[0], n[1], History(CAPACITY)});
}

void ProfileHistory::AddStep(const pliant::TStepProfile& p) {
    const float values[] = {p.step,
                            p.integrate,
                            p.constraints,
                            p.massPass,
                            p.zones,
                            p.flush,
                            static_cast<float>(p.massCount),
                            static_cast<float>(p.pairsTested),
                            static_cast<float>(p.contacts),
                            static_cast<float>(p.events)};
    // `values` has no frame time, so STEP (1) reads entry 0 and EVENTS (10) reads entry 9.
    for (int k = STEP; k <= EVENTS; ++k) measures_[k].history.Add(values[k - STEP]);
}

void ProfileHistory::AddFrame(float milliseconds) { measures_[FRAME].history.Add(milliseconds); }

void ProfileHistory::Clear() {
    for (PlottedMeasure& m : measures_) m.history.Clear();
}

}  // namespace sandbox
