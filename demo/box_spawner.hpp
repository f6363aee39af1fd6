#pragma once

#include <vector>

#include <pliant/bodies/adv_body.hpp>

namespace demo {

/// Releases copies of a template box while Space is held and keeps the counts shown on
/// screen. The template itself is only ever copied: never activated, drawn or simulated.
class BoxSpawner {
public:
    /// A release happens once more than this many frames were counted.
    static constexpr int FRAMES_BEFORE_RELEASE = 10;
    /// What one box adds to the counters (the built-in box body's make-up).
    static constexpr int MASSES_PER_BOX = 5;
    static constexpr int CONSTRAINTS_PER_BOX = 8;

    /// `boxBody` must not be none; `boxesPerRelease` copies (at least one) are released at a time.
    explicit BoxSpawner(pliant::Ref<pliant::TAdvBody> boxBody, int boxesPerRelease = 1);

    /// One frame: counts it when Space is down and, once more than ten frames have been
    /// counted, releases the boxes and starts counting again. Frames without Space keep
    /// the count. Returns the number of boxes released.
    int Frame(bool spaceDown);
    /// Draws every released box through its rigs, in release order.
    void DrawBoxes() const;

    const std::vector<pliant::Ref<pliant::TAdvBody>>& boxList() const { return boxList_; }
    int boxCount() const { return boxCount_; }
    int massTotal() const { return massTotal_; }
    int conTotal() const { return conTotal_; }
    int spawnCounter() const { return spawnCounter_; }

private:
    /// A copy of the template at a random x on the middle line, spun and pushed at random.
    void ReleaseBox();

    pliant::Ref<pliant::TAdvBody> boxBody_;
    int boxesPerRelease_;
    std::vector<pliant::Ref<pliant::TAdvBody>> boxList_;
    int boxCount_ = 0;
    int massTotal_ = 0;
    int conTotal_ = 0;
    int spawnCounter_ = 0;
};

}  // namespace demo
