#include <sandbox/core/drag_tool.hpp>

#include <algorithm>
#include <vector>

#include <pliant/query/query.hpp>

namespace sandbox {

bool DragTool::Grab(float x, float y) {
    std::vector<pliant::Ref<pliant::TMass>> masses;
    std::vector<pliant::Ref<pliant::TZone>> zones;
    pliant::TQuery::Point(x, y, masses, zones);
    mass_ = masses.empty() ? nullptr : masses.front();
    MoveTarget(x, y);
    return static_cast<bool>(mass_);
}

void DragTool::MoveTarget(float x, float y) {
    targetX_ = x;
    targetY_ = y;
}

void DragTool::Release() { mass_ = nullptr; }

void DragTool::Pull() {
    if (!mass_) return;
    if (!mass_->IsActive()) {
        Release();
        return;
    }
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const float vx = mass_->GetVX(), vy = mass_->GetVY();
    // Translate keeps the velocity, so the pull itself adds none; then part of the
    // velocity goes, as a hand holding the mass would take it.
    mass_->Translate(s * (targetX_ - mass_->posX), s * (targetY_ - mass_->posY));
    mass_->SetVelocity(vx * (1 - s), vy * (1 - s));
}

}  // namespace sandbox
