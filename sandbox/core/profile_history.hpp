#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <pliant/core/step_profile.hpp>

namespace sandbox {

/// The last `capacity` values of one measure, oldest first from `Offset()`, in the
/// shape ImGui's PlotLines reads (values, count, offset).
class History {
public:
    explicit History(std::size_t capacity);
    void Add(float value);
    const float* Data() const { return values_.data(); }
    int Count() const { return static_cast<int>(values_.size()); }
    /// Index of the oldest value.
    int Offset() const { return static_cast<int>(next_); }
    float Latest() const;
    float Max() const;
    void Clear();

private:
    std::vector<float> values_;
    std::size_t capacity_;
    std::size_t next_ = 0;
};

/// One plotted measure: its label, its unit and its history.
struct PlottedMeasure {
    std::string label;
    std::string unit;
    History history;
};

/// The step's phases and counts from TPhysics::GetProfile, and the frame time, over
/// the last few hundred frames.
class ProfileHistory {
public:
    static constexpr std::size_t CAPACITY = 300;
    ProfileHistory();
    /// Records the profile of the step just taken.
    void AddStep(const pliant::TStepProfile& profile);
    /// Records how long the whole frame took, in milliseconds.
    void AddFrame(float milliseconds);
    void Clear();
    /// The measures in the order they are plotted: times first, counts after.
    const std::vector<PlottedMeasure>& Measures() const { return measures_; }

private:
    std::vector<PlottedMeasure> measures_;
};

}  // namespace sandbox
