// The rig table of TAdvBody: adding, removing, renumbering, the per-slot accessors
// (which translate between slots and objects), and drawing the body.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/slot_table.hpp>

namespace pliant {

// Attaches images to masses through rigs held in numbered slots, and draws the body by drawing
// those rigs. Callers pass slot numbers; the methods turn them into image, mass and constraint
// objects, which the rig then refers to, and the getters turn the objects back into numbers.
// Renumbering another table therefore does not reattach a rig. An image and a mass are required to
// add a rig, a constraint is not.
int TAdvBody::RigAdd(int image, int mass, int con, float angle) {
    Ref<TImage> picture = slots::Get(iIndex, iArray, image);
    Ref<TMass> anchor = slots::Get(mIndex, mArray, mass);
    if (!picture || !anchor) return -1;
    // A negative number asks for no constraint. A number naming an empty slot also yields null, so
    // the rig is still created, just without a constraint.
    Ref<TConstraint> turner = con < 0 ? nullptr : slots::Get(cIndex, cArray, con);
    Ref<TRig> rig = TRig::Create(picture, anchor, turner, angle);
    const int slot = slots::Append(rIndex, rArray, rig);
    if (slot < 0) return -1;
    rig->abID = aIndex;
    rig->index = slot;
    return slot;
}

// No other table refers to a rig, so nothing else has to be removed with it; its image, mass and
// constraint stay in their own slots.
int TAdvBody::RigRemove(int slot) {
    Ref<TRig> rig = slots::Get(rIndex, rArray, slot);
    if (!rig) return 0;
    rig->abID = -1;
    rArray[slot] = nullptr;
    return 0;
}

int TAdvBody::RigMaxIndex() { return rIndex - 1; }

int TAdvBody::RigSlotCount() { return std::max(0, rIndex); }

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
    return slots::CallOn(RigGet(slot), &TRig::SetName, name);
}

std::string TAdvBody::RigGetName(int slot) { return slots::CallOn(RigGet(slot), &TRig::GetName); }

int TAdvBody::RigSetImage(int slot, int image) {
    Ref<TRig> rig = RigGet(slot);
    Ref<TImage> picture = slots::Get(iIndex, iArray, image);
    return rig && picture ? rig->SetImage(picture) : 0;
}

// Images may be shared and sit in several slots, so the number is found by searching the table: an
// image in slots 2 and 5 reports 2. The result is -1 when the table no longer holds the image, and
// 0 when the rig slot is empty.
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
    // Null detaches the current constraint, whether con is negative or names an empty slot.
    return rig->SetConstraint(con < 0 ? nullptr : slots::Get(cIndex, cArray, con));
}

// A rig without a constraint gives -1, but an empty rig slot gives 0, the same as constraint slot
// 0; check RigExists first if that matters.
int TAdvBody::RigGetConstraint(int slot) {
    Ref<TRig> rig = RigGet(slot);
    if (!rig) return 0;
    Ref<TConstraint> turner = rig->GetConstraint();
    return turner ? turner->index : -1;
}

int TAdvBody::RigSetAngle(int slot, float degrees) { return slots::CallOn(RigGet(slot), &TRig::SetAngle, degrees); }

float TAdvBody::RigGetAngle(int slot) { return slots::CallOn(RigGet(slot), &TRig::GetAngle); }

int TAdvBody::RigSetScale(int slot, float x, float y) { return slots::CallOn(RigGet(slot), &TRig::SetScale, x, y); }

int TAdvBody::RigGetScale(int slot, float& x, float& y) { return slots::CallOn(RigGet(slot), &TRig::GetScale, x, y); }

int TAdvBody::RigSetColor(int slot, int r, int g, int b) {
    return slots::CallOn(RigGet(slot), &TRig::SetColor, r, g, b);
}

int TAdvBody::RigGetColor(int slot, int& r, int& g, int& b) {
    return slots::CallOn(RigGet(slot), &TRig::GetColor, r, g, b);
}

int TAdvBody::RigSetAlpha(int slot, float alpha) { return slots::CallOn(RigGet(slot), &TRig::SetAlpha, alpha); }

float TAdvBody::RigGetAlpha(int slot) { return slots::CallOn(RigGet(slot), &TRig::GetAlpha); }

int TAdvBody::RigSetBlend(int slot, int mode) { return slots::CallOn(RigGet(slot), &TRig::SetBlend, mode); }

int TAdvBody::RigGetBlend(int slot) { return slots::CallOn(RigGet(slot), &TRig::GetBlend); }

int TAdvBody::RigDraw(int slot) { return slots::CallOn(RigGet(slot), &TRig::Draw); }

// Rigs are drawn in ascending slot order, so RigSwapIndex also changes which is drawn later.
// Masses and constraints are not drawn here; MassDrawAll and ConDrawAll do that.
int TAdvBody::Draw() {
    for (int r = 0; r < slots::End(rIndex, rArray); ++r) RigDraw(r);
    return 0;
}

}  // namespace pliant
