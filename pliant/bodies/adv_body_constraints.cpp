// The constraint table of TAdvBody: adding, removing, renumbering and the per-slot
// accessors.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/slot_table.hpp>

namespace pliant {

int TAdvBody::ConAddAll(float stiffness) {
    for (int i = 0; i < mIndex; ++i) {
        for (int j = i; j < mIndex; ++j) ConAdd(i, j, -1.0f, stiffness);
    }
    return 0;
}

int TAdvBody::ConAdd(int mass1, int mass2, float restLength, float stiffness) {
    Ref<TMass> first = slots::Get(mIndex, mArray, mass1);
    Ref<TMass> second = slots::Get(mIndex, mArray, mass2);
    if (!first || !second || mass1 == mass2) return -1;
    Ref<TConstraint> con = TConstraint::Create(first, second, restLength, stiffness);
    con->abID = aIndex;
    con->index = slots::Append(cIndex, cArray, con);
    return con->index;
}

int TAdvBody::ConRemove(int slot) {
    Ref<TConstraint> con = slots::Get(cIndex, cArray, slot);
    if (!con) return 0;
    RemoveRigsWhere([&](const TRig& rig) { return rig.con == con; });
    ConFree(slot);
    con->abID = -1;
    cArray[slot] = nullptr;
    return 0;
}

int TAdvBody::ConMaxIndex() { return cIndex - 1; }

int TAdvBody::ConSwapIndex(int a, int b) {
    slots::Swap(cIndex, cArray, a, b);
    return 0;
}

int TAdvBody::ConCleanIndex() {
    slots::Compact(cIndex, cArray, [this](int k, int j) { ConSwapIndex(k, j); });
    return 0;
}

int TAdvBody::ConExists(int slot) { return slots::Occupied(cIndex, cArray, slot) ? 1 : 0; }

Ref<TConstraint> TAdvBody::ConGet(int slot) { return slots::Get(cIndex, cArray, slot); }

int TAdvBody::ConSetName(int slot, const std::string& name) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->SetName(name) : 0;
}

std::string TAdvBody::ConGetName(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->GetName() : std::string();
}

int TAdvBody::ConAssign(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->Assign(Ref<TBody>(this)) : 0;
}

int TAdvBody::ConFree(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->Free(Ref<TBody>(this)) : 0;
}

int TAdvBody::ConGetMass1(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    Ref<TMass> m = con ? con->GetMass1() : nullptr;
    return m ? m->index : 0;
}

int TAdvBody::ConGetMass2(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    Ref<TMass> m = con ? con->GetMass2() : nullptr;
    return m ? m->index : 0;
}

int TAdvBody::ConSetRestLength(int slot, float value) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->SetRestLength(value) : 0;
}

int TAdvBody::ConSetStiffness(int slot, float value) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->SetStiffness(value) : 0;
}

float TAdvBody::ConGetRestLength(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->GetRestLength() : 0.0f;
}

float TAdvBody::ConGetStiffness(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->GetStiffness() : 0.0f;
}

float TAdvBody::ConGetAngle(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->GetAngle() : 0.0f;
}

float TAdvBody::ConGetLength(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->GetLength() : 0.0f;
}

float TAdvBody::ConGetStress(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->GetStress() : 0.0f;
}

int TAdvBody::ConDraw(int slot) {
    Ref<TConstraint> con = ConGet(slot);
    return con ? con->Draw() : 0;
}

int TAdvBody::ConDrawAll() {
    for (int s = 0; s < cIndex; ++s) ConDraw(s);
    return 0;
}

}  // namespace pliant
