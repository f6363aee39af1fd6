// The mass table of TAdvBody: adding, removing, renumbering and the per-slot accessors.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/slot_table.hpp>

namespace pliant {

int TAdvBody::MassAdd(float x, float y, float mass, float radius, float friction, int group) {
    Ref<TMass> m = TMass::Create(x, y, mass, radius, friction, group);
    m->abID = aIndex;
    m->index = slots::Append(mIndex, mArray, m);
    return m->index;
}

int TAdvBody::MassRemove(int slot) {
    Ref<TMass> m = slots::Get(mIndex, mArray, slot);
    if (!m) return 0;
    RemoveRigsWhere([&](const TRig& rig) { return rig.mass == m; });
    for (int c = 0; c < cIndex; ++c) {
        Ref<TConstraint> con = ConGet(c);
        if (con && (con->m[0] == m || con->m[1] == m)) ConRemove(c);
    }
    m->abID = -1;
    mArray[slot] = nullptr;
    return 0;
}

int TAdvBody::MassMaxIndex() { return mIndex - 1; }

int TAdvBody::MassSwapIndex(int a, int b) {
    slots::Swap(mIndex, mArray, a, b);
    return 0;
}

int TAdvBody::MassCleanIndex() {
    slots::Compact(mIndex, mArray, [this](int k, int j) { MassSwapIndex(k, j); });
    return 0;
}

int TAdvBody::MassExists(int slot) { return slots::Occupied(mIndex, mArray, slot) ? 1 : 0; }

Ref<TMass> TAdvBody::MassGet(int slot) { return slots::Get(mIndex, mArray, slot); }

int TAdvBody::MassSetName(int slot, const std::string& name) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->SetName(name) : 0;
}

std::string TAdvBody::MassGetName(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetName() : std::string();
}

int TAdvBody::MassMove(int slot, float x, float y) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->Move(x, y) : 0;
}

int TAdvBody::MassTranslate(int slot, float x, float y) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->Translate(x, y) : 0;
}

int TAdvBody::MassPosition(int slot, float x, float y) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->Position(x, y) : 0;
}

float TAdvBody::MassGetPositionX(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetPositionX() : 0.0f;
}

float TAdvBody::MassGetPositionY(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetPositionY() : 0.0f;
}

float TAdvBody::MassGetX(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetX() : 0.0f;
}

float TAdvBody::MassGetY(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetY() : 0.0f;
}

int TAdvBody::MassGetPosition(int slot, float& x, float& y) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetPosition(x, y) : 0;
}

int TAdvBody::MassSetMass(int slot, float value) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->SetMass(value) : 0;
}

int TAdvBody::MassSetRadius(int slot, float value) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->SetRadius(value) : 0;
}

int TAdvBody::MassSetFriction(int slot, float value) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->SetFriction(value) : 0;
}

float TAdvBody::MassGetMass(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetMass() : 0.0f;
}

float TAdvBody::MassGetRadius(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetRadius() : 0.0f;
}

float TAdvBody::MassGetFriction(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetFriction() : 0.0f;
}

int TAdvBody::MassFreeze(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->Freeze() : 0;
}

int TAdvBody::MassThaw(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->Thaw() : 0;
}

int TAdvBody::MassIsFrozen(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->IsFrozen() : 0;
}

int TAdvBody::MassSetVelocity(int slot, float x, float y) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->SetVelocity(x, y) : 0;
}

int TAdvBody::MassAddVelocity(int slot, float x, float y) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->AddVelocity(x, y) : 0;
}

float TAdvBody::MassGetVelocityX(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetVelocityX() : 0.0f;
}

float TAdvBody::MassGetVelocityY(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetVelocityY() : 0.0f;
}

float TAdvBody::MassGetVX(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetVX() : 0.0f;
}

float TAdvBody::MassGetVY(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetVY() : 0.0f;
}

float TAdvBody::MassGetVelocity(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetVelocity() : 0.0f;
}

int TAdvBody::MassGetColGroup(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->GetColGroup() : 0;
}

int TAdvBody::MassSetColGroup(int slot, int group) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->SetColGroup(group) : 0;
}

int TAdvBody::MassIsActive(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->IsActive() : 0;
}

int TAdvBody::MassDraw(int slot) {
    Ref<TMass> m = MassGet(slot);
    return m ? m->Draw() : 0;
}

int TAdvBody::MassDrawAll() {
    for (int s = 0; s < mIndex; ++s) MassDraw(s);
    return 0;
}

}  // namespace pliant
