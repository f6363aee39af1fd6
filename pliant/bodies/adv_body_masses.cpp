// The mass table of TAdvBody: adding, removing, renumbering and the per-slot accessors.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/slot_table.hpp>

namespace pliant {

// Keeps a body's masses in numbered slots and lets callers work on them by number. Adding stamps a
// new mass with its body and slot; removing first takes away the rigs and constraints that hold
// the mass, then leaves a gap, so the other numbers stay valid until a swap or clean. The
// accessors look a slot up through MassGet and forward to one TMass method, and the whole-body
// motion calls build on several of them.
int TAdvBody::MassAdd(float x, float y, float mass, float radius, float friction, int group) {
    Ref<TMass> m = TMass::Create(x, y, mass, radius, friction, group);
    const int slot = slots::Append(mIndex, mArray, m);
    // On a refused append the mass is held only by the local reference and gets neither owner nor
    // index.
    if (slot < 0) return -1;
    m->abID = aIndex;
    m->index = slot;
    return slot;
}

int TAdvBody::MassRemove(int slot) {
    Ref<TMass> m = slots::Get(mIndex, mArray, slot);
    if (!m) return 0;
    // Dependents go before the mass itself, since rigs and constraints hold references that would
    // otherwise keep a removed mass in use.
    RemoveRigsWhere([&](const TRig& rig) { return rig.mass == m; });
    for (int c = 0; c < slots::End(cIndex, cArray); ++c) {
        Ref<TConstraint> con = ConGet(c);
        // ConRemove only empties slot c, so the loop skips nothing, and it also drops rigs that
        // use the constraint. With constraints 0 (masses 0 and 1), 1 (masses 1 and 2) and 2
        // (masses 0 and 2), removing mass 1 empties constraint slots 0 and 1 and leaves 2.
        if (con && (con->m[0] == m || con->m[1] == m)) ConRemove(c);
    }
    m->abID = -1;
    mArray[slot] = nullptr;
    return 0;
}

// Follows the slot count, not the occupants: with a count of 3 it stays 2 after mass 2 is removed.
// A count of 0 gives -1.
int TAdvBody::MassMaxIndex() { return mIndex - 1; }

int TAdvBody::MassSlotCount() { return std::max(0, mIndex); }

// Constraints and rigs refer to mass objects, not slot numbers, so renumbering does not change
// what they are attached to. Slot numbers kept by a caller may name another mass afterwards.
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
    return slots::CallOn(MassGet(slot), &TMass::SetName, name);
}

std::string TAdvBody::MassGetName(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetName); }

int TAdvBody::MassMove(int slot, float x, float y) { return slots::CallOn(MassGet(slot), &TMass::Move, x, y); }

int TAdvBody::MassTranslate(int slot, float x, float y) {
    return slots::CallOn(MassGet(slot), &TMass::Translate, x, y);
}

// Takes a target point, not an offset. TAdvBody::Position computes one per mass: with the
// reference mass at (10, 5) and another at (13, 9), positioning the body at (0, 0) sends the other
// to (3, 4), which keeps the shape.
int TAdvBody::MassPosition(int slot, float x, float y) { return slots::CallOn(MassGet(slot), &TMass::Position, x, y); }

float TAdvBody::MassGetPositionX(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetPositionX); }

float TAdvBody::MassGetPositionY(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetPositionY); }

float TAdvBody::MassGetX(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetX); }

float TAdvBody::MassGetY(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetY); }

int TAdvBody::MassGetPosition(int slot, float& x, float& y) {
    return slots::CallOn(MassGet(slot), &TMass::GetPosition, x, y);
}

int TAdvBody::MassSetMass(int slot, float value) { return slots::CallOn(MassGet(slot), &TMass::SetMass, value); }

int TAdvBody::MassSetRadius(int slot, float value) { return slots::CallOn(MassGet(slot), &TMass::SetRadius, value); }

int TAdvBody::MassSetFriction(int slot, float value) {
    return slots::CallOn(MassGet(slot), &TMass::SetFriction, value);
}

float TAdvBody::MassGetMass(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetMass); }

float TAdvBody::MassGetRadius(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetRadius); }

float TAdvBody::MassGetFriction(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetFriction); }

int TAdvBody::MassFreeze(int slot) { return slots::CallOn(MassGet(slot), &TMass::Freeze); }

int TAdvBody::MassThaw(int slot) { return slots::CallOn(MassGet(slot), &TMass::Thaw); }

int TAdvBody::MassIsFrozen(int slot) { return slots::CallOn(MassGet(slot), &TMass::IsFrozen); }

int TAdvBody::MassSetVelocity(int slot, float x, float y) {
    return slots::CallOn(MassGet(slot), &TMass::SetVelocity, x, y);
}

int TAdvBody::MassAddVelocity(int slot, float x, float y) {
    return slots::CallOn(MassGet(slot), &TMass::AddVelocity, x, y);
}

float TAdvBody::MassGetVelocityX(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetVelocityX); }

float TAdvBody::MassGetVelocityY(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetVelocityY); }

float TAdvBody::MassGetVX(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetVX); }

float TAdvBody::MassGetVY(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetVY); }

float TAdvBody::MassGetVelocity(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetVelocity); }

int TAdvBody::MassGetColGroup(int slot) { return slots::CallOn(MassGet(slot), &TMass::GetColGroup); }

int TAdvBody::MassSetColGroup(int slot, int group) { return slots::CallOn(MassGet(slot), &TMass::SetColGroup, group); }

int TAdvBody::MassIsActive(int slot) { return slots::CallOn(MassGet(slot), &TMass::IsActive); }

int TAdvBody::MassDraw(int slot) { return slots::CallOn(MassGet(slot), &TMass::Draw); }

int TAdvBody::MassDrawAll() {
    for (int s = 0; s < slots::End(mIndex, mArray); ++s) MassDraw(s);
    return 0;
}

}  // namespace pliant
