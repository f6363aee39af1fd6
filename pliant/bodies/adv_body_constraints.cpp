// The constraint table of TAdvBody: adding, removing, renumbering and the per-slot
// accessors.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/slot_table.hpp>

namespace pliant {

// Joins a body's masses in pairs with constraints kept in numbered slots. ConAddAll offers the
// slot pairs to ConAdd, which resolves both masses, builds the constraint and stamps it with its
// body and slot. ConRemove empties a slot without shifting the others, so numbers hold until a
// swap or clean moves entries. The accessors resolve a slot through ConGet and forward to the
// TConstraint found there.
int TAdvBody::ConAddAll(float stiffness) {
    const int end = slots::End(mIndex, mArray);
    for (int i = 0; i < end; ++i) {
        // Starting j at i offers each pair once, and ConAdd turns down i with itself and pairs
        // with an empty slot. Masses in slots 0 to 2 give six calls and at most three constraints.
        // A second run adds the pairs again, as nothing looks for existing ones.
        for (int j = i; j < end; ++j) ConAdd(i, j, -1.0f, stiffness);
    }
    return 0;
}

int TAdvBody::ConAdd(int mass1, int mass2, float restLength, float stiffness) {
    Ref<TMass> first = slots::Get(mIndex, mArray, mass1);
    Ref<TMass> second = slots::Get(mIndex, mArray, mass2);
    if (!first || !second || mass1 == mass2) return -1;
    Ref<TConstraint> con = TConstraint::Create(first, second, restLength, stiffness);
    const int slot = slots::Append(cIndex, cArray, con);
    if (slot < 0) return -1;
    // The slot number exists only after the append, so the stamping comes last; a refused append
    // returns before it.
    con->abID = aIndex;
    con->index = slot;
    return slot;
}

int TAdvBody::ConRemove(int slot) {
    Ref<TConstraint> con = slots::Get(cIndex, cArray, slot);
    if (!con) return 0;
    // Rigs that use this constraint go first. ConFree must then run before the slot is cleared,
    // because it finds the constraint through that slot.
    RemoveRigsWhere([&](const TRig& rig) { return rig.con == con; });
    ConFree(slot);
    con->abID = -1;
    cArray[slot] = nullptr;
    return 0;
}

int TAdvBody::ConMaxIndex() { return cIndex - 1; }

int TAdvBody::ConSlotCount() { return std::max(0, cIndex); }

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
    return slots::CallOn(ConGet(slot), &TConstraint::SetName, name);
}

std::string TAdvBody::ConGetName(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::GetName); }

int TAdvBody::ConAssign(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::Assign, Ref<TBody>(this)); }

int TAdvBody::ConFree(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::Free, Ref<TBody>(this)); }

// Reads the mass's own index field. The result 0 can mean mass slot 0 or an empty constraint slot;
// ConExists tells them apart.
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
    return slots::CallOn(ConGet(slot), &TConstraint::SetRestLength, value);
}

int TAdvBody::ConSetStiffness(int slot, float value) {
    return slots::CallOn(ConGet(slot), &TConstraint::SetStiffness, value);
}

float TAdvBody::ConGetRestLength(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::GetRestLength); }

float TAdvBody::ConGetStiffness(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::GetStiffness); }

float TAdvBody::ConGetAngle(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::GetAngle); }

float TAdvBody::ConGetLength(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::GetLength); }

float TAdvBody::ConGetStress(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::GetStress); }

int TAdvBody::ConDraw(int slot) { return slots::CallOn(ConGet(slot), &TConstraint::Draw); }

int TAdvBody::ConDrawAll() {
    for (int s = 0; s < slots::End(cIndex, cArray); ++s) ConDraw(s);
    return 0;
}

}  // namespace pliant
