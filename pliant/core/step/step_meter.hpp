#pragma once

#include <chrono>

#include <pliant/core/detail/neighbour_scan.hpp>
#include <pliant/core/step_profile.hpp>

namespace pliant {

/// The phases of a step that a profile times.
enum class TPhase { INTEGRATE, FLUSH, CONSTRAINTS, MASS_PASS, ZONES };

/// Measures one step into a profile: times its phases and counts its scans' work, or
/// does nothing at all when the world keeps no profile (the clock is never read).
class TStepMeter {
public:
    using Clock = std::chrono::steady_clock;

    /// A clock that adds into `profile`, or a silent one when `profile` is null.
    explicit TStepMeter(TStepProfile* profile) : profile_(profile) {
        if (profile_) start_ = last_ = Clock::now();
    }

    bool On() const { return profile_ != nullptr; }

    /// Where the scans count their work, or null when nothing is counted.
    TScanCounts* Counts() { return profile_ ? &counts_ : nullptr; }

    /// The time since the last mark (or since the clock began) goes to `phase`.
    void Mark(TPhase phase) {
        if (!profile_) return;
        const Clock::time_point now = Clock::now();
        Add(phase, now - last_);
        last_ = now;
    }

    /// Starts a nested span (the zones inside the mass pass); `EndSpan` adds it to
    /// `phase` without moving the mark.
    Clock::time_point BeginSpan() const { return profile_ ? Clock::now() : Clock::time_point{}; }
    void EndSpan(TPhase phase, Clock::time_point began) {
        if (profile_) Add(phase, Clock::now() - began);
    }

    /// The whole step, from the clock's start, and the scans' counts.
    void Finish() {
        if (!profile_) return;
        profile_->step = Milliseconds(Clock::now() - start_);
        profile_->pairsTested = counts_.pairsTested;
        profile_->contacts = counts_.contacts;
    }

private:
    static float Milliseconds(Clock::duration d) { return std::chrono::duration<float, std::milli>(d).count(); }
    void Add(TPhase phase, Clock::duration d) {
        const float ms = Milliseconds(d);
        switch (phase) {
            case TPhase::INTEGRATE: profile_->integrate += ms; break;
            case TPhase::FLUSH: profile_->flush += ms; break;
            case TPhase::CONSTRAINTS: profile_->constraints += ms; break;
            case TPhase::MASS_PASS: profile_->massPass += ms; break;
            case TPhase::ZONES: profile_->zones += ms; break;
        }
    }

    TStepProfile* profile_;
    TScanCounts counts_;
    Clock::time_point start_{};
    Clock::time_point last_{};
};

}  // namespace pliant
