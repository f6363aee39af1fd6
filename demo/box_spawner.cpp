#include <demo/box_spawner.hpp>

#include <algorithm>
#include <utility>

#include <demo/box_world.hpp>
#include <pliant/platform/random.hpp>

namespace demo {

using namespace pliant;

namespace {

// Boxes start on the world's middle line, at least one box width from the side walls.
constexpr float RELEASE_MARGIN = 60.0f;
constexpr float RELEASE_Y = WORLD_SIZE * 0.5f;
constexpr float MAX_SPIN = 45.0f;   // degrees per step
constexpr float MAX_DRIFT = 10.0f;  // world units per step

}  // namespace

BoxSpawner::BoxSpawner(Ref<TAdvBody> boxBody, int boxesPerRelease)
    : boxBody_(std::move(boxBody)), boxesPerRelease_(std::max(1, boxesPerRelease)) {}

int BoxSpawner::Frame(bool spaceDown) {
    if (spaceDown) ++spawnCounter_;
    if (spawnCounter_ <= FRAMES_BEFORE_RELEASE) return 0;
    for (int i = 0; i < boxesPerRelease_; ++i) ReleaseBox();
    spawnCounter_ = 0;
    return boxesPerRelease_;
}

void BoxSpawner::ReleaseBox() {
    Ref<TAdvBody> box = boxBody_->Copy(0);
    box->Position(Rnd(RELEASE_MARGIN, WORLD_SIZE - RELEASE_MARGIN), RELEASE_Y);
    box->Spin(Rnd(-MAX_SPIN, MAX_SPIN));
    const float driftY = Rnd(-MAX_DRIFT, MAX_DRIFT);  // the vertical drift is drawn first
    const float driftX = Rnd(-MAX_DRIFT, MAX_DRIFT);
    box->Move(driftX, driftY);
    box->Activate();
    boxList_.push_back(box);
    ++boxCount_;
    massTotal_ += MASSES_PER_BOX;
    conTotal_ += CONSTRAINTS_PER_BOX;
}

void BoxSpawner::DrawBoxes() const {
    for (const Ref<TAdvBody>& box : boxList_) box->Draw();
}

}  // namespace demo
