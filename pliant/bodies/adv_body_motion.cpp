// Whole-body motion of TAdvBody. A body has no position or angle of its own: its
// position is that of the reference mass (the lowest occupied mass slot) and its
// rotation the direction of the lowest occupied constraint slot.
#include <cmath>
#include <utility>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/slot_table.hpp>
#include <pliant/core/detail/angles.hpp>

namespace pliant {
namespace {

Ref<TMass> ReferenceMass(const TAdvBody& body) {
    for (int s = 0; s < slots::End(body.mIndex, body.mArray); ++s) {
        if (Ref<TMass> m = slots::Get(body.mIndex, body.mArray, s)) return m;
    }
    return nullptr;
}

}  // namespace

int TAdvBody::Move(float dx, float dy) {
    for (int i = 0; i < slots::End(mIndex, mArray); ++i) MassMove(i, dx, dy);
    return 0;
}

int TAdvBody::Translate(float dx, float dy) {
    for (int i = 0; i < slots::End(mIndex, mArray); ++i) MassTranslate(i, dx, dy);
    return 0;
}

int TAdvBody::Position(float x, float y) {
    Ref<TMass> reference = ReferenceMass(*this);
    if (!reference) return 0;
    const float rx = reference->GetX();
    const float ry = reference->GetY();
    for (int j = 0; j < slots::End(mIndex, mArray); ++j) {
        Ref<TMass> m = slots::Get(mIndex, mArray, j);
        if (!m) continue;
        const float sumX = x + m->GetX();
        const float sumY = y + m->GetY();
        MassPosition(j, sumX - rx, sumY - ry);
    }
    return 0;
}

int TAdvBody::GetPosition(float& x, float& y) {
    Ref<TMass> reference = ReferenceMass(*this);
    return reference ? reference->GetPosition(x, y) : 0;
}

float TAdvBody::GetX() {
    Ref<TMass> reference = ReferenceMass(*this);
    return reference ? reference->GetX() : 0.0f;
}

float TAdvBody::GetY() {
    Ref<TMass> reference = ReferenceMass(*this);
    return reference ? reference->GetY() : 0.0f;
}

float TAdvBody::GetRotation() {
    for (int c = 0; c < slots::End(cIndex, cArray); ++c) {
        if (Ref<TConstraint> con = slots::Get(cIndex, cArray, c)) return con->GetAngle();
    }
    return 0.0f;
}

int TAdvBody::Rotate(float degrees) {
    float cx = 0.0f, cy = 0.0f;
    GetPosition(cx, cy);
    const float r0 = GetRotation();
    for (int j = 0; j < slots::End(mIndex, mArray); ++j) {
        Ref<TMass> m = slots::Get(mIndex, mArray, j);
        if (!m) continue;
        const float dx = m->GetX() - cx;
        const float dy = m->GetY() - cy;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float t = ATan2Deg(dy, dx) - r0;
        m->Position(cx + CosDeg(t + degrees) * d, cy + SinDeg(t + degrees) * d);
    }
    return 0;
}

namespace {

// The displacement that turns a mass at (mx, my) by `degrees` about (cx, cy).
void TurnDisplacement(float mx, float my, float cx, float cy, float degrees, float& outX, float& outY) {
    const float dx = mx - cx;
    const float dy = my - cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float t = ATan2Deg(dy, dx) + degrees;
    outX = CosDeg(t) * d - dx;
    outY = SinDeg(t) * d - dy;
}

// Turns every mass by `degrees` about the body's centre, handing each displacement to
// `apply`: Move keeps it as velocity (a spin), Translate does not (a turn).
int TurnMasses(TAdvBody& body, float degrees, int (TMass::*apply)(float, float)) {
    float cx = 0.0f, cy = 0.0f;
    body.GetPosition(cx, cy);
    for (int j = 0; j < slots::End(body.mIndex, body.mArray); ++j) {
        Ref<TMass> m = slots::Get(body.mIndex, body.mArray, j);
        if (!m) continue;
        float moveX, moveY;
        TurnDisplacement(m->GetX(), m->GetY(), cx, cy, degrees, moveX, moveY);
        ((*m).*apply)(moveX, moveY);
    }
    return 0;
}

}  // namespace

int TAdvBody::Spin(float degrees) { return TurnMasses(*this, degrees, &TMass::Move); }

int TAdvBody::Turn(float degrees) { return TurnMasses(*this, degrees, &TMass::Translate); }

int TAdvBody::Freeze() {
    for (int i = 0; i < slots::End(mIndex, mArray); ++i) MassFreeze(i);
    return 0;
}

int TAdvBody::Thaw() {
    for (int i = 0; i < slots::End(mIndex, mArray); ++i) MassThaw(i);
    return 0;
}

std::vector<Ref<TMass>> TAdvBody::GetMasses() {
    std::vector<Ref<TMass>> masses;
    for (int s = 0; s < slots::End(mIndex, mArray); ++s) {
        if (Ref<TMass> m = slots::Get(mIndex, mArray, s)) masses.push_back(std::move(m));
    }
    return masses;
}

}  // namespace pliant
