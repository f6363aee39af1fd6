// The rig table of TAdvBody: adding, removing, renumbering, the per-slot accessors
// (which translate between slots and objects), and drawing the body.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/slot_table.hpp>

namespace pliant {

int TAdvBody::RigAdd(int image, int mass, int con, float angle) {
    Ref<TImage> picture = slots::Get(iIndex, iArray, image);
    Ref<TMass> anchor = slots::Get(mIndex, mArray, mass);
    if (!picture || !anchor) return -1;
    Ref<TConstraint> turner = con < 0 ? nullptr : slots::Get(cIndex, cArray, con);
    Ref<TRig> rig = TRig::Create(picture, anchor, turner, angle);
    rig->abID = aIndex;
    rig->index = slots::Append(rIndex, rArray, rig);
    return rig->index;
}

int TAdvBody::RigRemove(int slot) {
    Ref<TRig> rig = slots::Get(rIndex, rArray, slot);
    if (!rig) return 0;
    rig->abID = -1;
    rArray[slot] = nullptr;
    return 0;
}

int TAdvBody::RigMaxIndex() { return rIndex - 1; }

int TAdvBody::RigSwapIndex(int a, int b) {
    slots::Swap(rIndex, rArray, a, b);
    return 0;
}

int TAdvBody::RigCleanIndex() {
    slots::Compact(rIndex, rArray, [this](int k, int j) { RigSwapIndex(k, j); });
    return 0;
}

int TAdvBody::RigExists(int slot) { return slots::Occupied(rIndex, rArray, slot) ? 1 : 0; }

Ref<TRig> TAdvBody::RigGet(int slot) { return slots::Get(rIndex, rArray, slot); }

int TAdvBody::RigSetName(int slot, const std::string& name) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->SetName(name) : 0;
}

std::string TAdvBody::RigGetName(int slot) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->GetName() : std::string();
}

int TAdvBody::RigSetImage(int slot, int image) {
    Ref<TRig> rig = RigGet(slot);
    Ref<TImage> picture = slots::Get(iIndex, iArray, image);
    return rig && picture ? rig->SetImage(picture) : 0;
}

int TAdvBody::RigGetImage(int slot) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? ImageSlotOf(rig->GetImage()) : 0;
}

int TAdvBody::RigSetMass(int slot, int mass) {
    Ref<TRig> rig = RigGet(slot);
    Ref<TMass> anchor = slots::Get(mIndex, mArray, mass);
    return rig && anchor ? rig->SetMass(anchor) : 0;
}

int TAdvBody::RigGetMass(int slot) {
    Ref<TRig> rig = RigGet(slot);
    Ref<TMass> anchor = rig ? rig->GetMass() : nullptr;
    return anchor ? anchor->index : 0;
}

int TAdvBody::RigSetConstraint(int slot, int con) {
    Ref<TRig> rig = RigGet(slot);
    if (!rig) return 0;
    return rig->SetConstraint(con < 0 ? nullptr : slots::Get(cIndex, cArray, con));
}

int TAdvBody::RigGetConstraint(int slot) {
    Ref<TRig> rig = RigGet(slot);
    if (!rig) return 0;
    Ref<TConstraint> turner = rig->GetConstraint();
    return turner ? turner->index : -1;
}

int TAdvBody::RigSetAngle(int slot, float degrees) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->SetAngle(degrees) : 0;
}

float TAdvBody::RigGetAngle(int slot) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->GetAngle() : 0.0f;
}

int TAdvBody::RigSetScale(int slot, float x, float y) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->SetScale(x, y) : 0;
}

int TAdvBody::RigGetScale(int slot, float& x, float& y) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->GetScale(x, y) : 0;
}

int TAdvBody::RigSetColor(int slot, int r, int g, int b) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->SetColor(r, g, b) : 0;
}

int TAdvBody::RigGetColor(int slot, int& r, int& g, int& b) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->GetColor(r, g, b) : 0;
}

int TAdvBody::RigSetAlpha(int slot, float alpha) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->SetAlpha(alpha) : 0;
}

float TAdvBody::RigGetAlpha(int slot) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->GetAlpha() : 0.0f;
}

int TAdvBody::RigSetBlend(int slot, int mode) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->SetBlend(mode) : 0;
}

int TAdvBody::RigGetBlend(int slot) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->GetBlend() : 0;
}

int TAdvBody::RigDraw(int slot) {
    Ref<TRig> rig = RigGet(slot);
    return rig ? rig->Draw() : 0;
}

int TAdvBody::Draw() {
    for (int r = 0; r < rIndex; ++r) RigDraw(r);
    return 0;
}

}  // namespace pliant
