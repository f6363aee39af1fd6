// Whole-body copying and freeing of TAdvBody.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/group_map.hpp>
#include <pliant/bodies/detail/slot_table.hpp>
#include <pliant/core/detail/registry.hpp>

namespace pliant {
namespace {

// The copy's object standing where `part` stands in the source, or none when `part`
// sits in no slot of the source (possible only for parts set directly on a rig).
template <class T>
Ref<T> Counterpart(const Ref<T>& part, int sourceCount, const std::vector<Ref<T>>& source, int copyCount,
                   const std::vector<Ref<T>>& copy) {
    if (!part || slots::Get(sourceCount, source, part->index) != part) return nullptr;
    return slots::Get(copyCount, copy, part->index);
}

}  // namespace

Ref<TAdvBody> TAdvBody::Copy(int activate) {
    Ref<TAdvBody> copy = New();
    copy->SetName(name);
    // The copy's arrays are as long as the source's occupiable slots, not its counts:
    // a loaded table's count may lie far beyond its last occupant.
    const int massEnd = slots::End(mIndex, mArray);
    const int conEnd = slots::End(cIndex, cArray);
    const int imageEnd = slots::End(iIndex, iArray);
    const int rigEnd = slots::End(rIndex, rArray);
    slots::Reset(copy->mIndex, copy->mArray, mIndex, massEnd);
    slots::Reset(copy->cIndex, copy->cArray, cIndex, conEnd);
    slots::Reset(copy->iIndex, copy->iArray, iIndex, imageEnd);
    slots::Reset(copy->rIndex, copy->rArray, rIndex, rigEnd);

    GroupMap groups;
    for (int j = 0; j < massEnd; ++j) {
        Ref<TMass> source = slots::Get(mIndex, mArray, j);
        if (!source) continue;
        Ref<TMass> m = source->Copy();
        m->index = j;
        m->abID = copy->aIndex;
        groups.Apply(*m, source->GetColGroup());
        copy->mArray[j] = m;
    }

    for (int j = 0; j < conEnd; ++j) {
        Ref<TConstraint> source = slots::Get(cIndex, cArray, j);
        if (!source) continue;
        Ref<TMass> first = Counterpart(source->GetMass1(), mIndex, mArray, copy->mIndex, copy->mArray);
        Ref<TMass> second = Counterpart(source->GetMass2(), mIndex, mArray, copy->mIndex, copy->mArray);
        if (!first || !second) continue;
        Ref<TConstraint> con = TConstraint::Create(first, second, source->GetRestLength(), source->GetStiffness());
        con->index = j;
        con->abID = copy->aIndex;
        con->SetName(source->GetName());
        copy->cArray[j] = con;
    }

    for (int j = 0; j < imageEnd; ++j) copy->iArray[j] = iArray[j];

    for (int j = 0; j < rigEnd; ++j) {
        Ref<TRig> source = slots::Get(rIndex, rArray, j);
        if (!source) continue;
        Ref<TMass> anchor = Counterpart(source->mass, mIndex, mArray, copy->mIndex, copy->mArray);
        Ref<TConstraint> turner = Counterpart(source->con, cIndex, cArray, copy->cIndex, copy->cArray);
        if (!anchor || (source->con && !turner)) continue;
        Ref<TRig> rig = TRig::Create(source->image, anchor, turner, source->angle);
        copy->rArray[j] = rig;
        copy->RigSetName(j, RigGetName(j));
        float sx = 1.0f, sy = 1.0f;
        RigGetScale(j, sx, sy);
        copy->RigSetScale(j, sx, sy);
        int r = 255, g = 255, b = 255;
        RigGetColor(j, r, g, b);
        copy->RigSetColor(j, r, g, b);
        copy->RigSetAlpha(j, RigGetAlpha(j));
        copy->RigSetBlend(j, RigGetBlend(j));
        rig->abID = copy->aIndex;
        rig->index = j;
    }

    if (activate) copy->Activate();
    return copy;
}

int TAdvBody::Free() {
    if (aIndex == -1) return 0;
    // Each removal scans the tables that may use what it removes. A table emptied here
    // drops its empty slots (its count stays), so the scans of the removals that follow
    // find nothing to walk and freeing stays linear in the size of the body.
    for (int r = 0; r < slots::End(rIndex, rArray); ++r) RigRemove(r);
    slots::TrimEmptyTail(rArray);
    for (int i = 0; i < slots::End(iIndex, iArray); ++i) ImageRemove(i);
    slots::TrimEmptyTail(iArray);
    for (int c = 0; c < slots::End(cIndex, cArray); ++c) ConRemove(c);
    slots::TrimEmptyTail(cArray);
    for (int m = 0; m < slots::End(mIndex, mArray); ++m) MassRemove(m);
    slots::TrimEmptyTail(mArray);
    DeActivate();
    // The registry's reference goes last; keep the body alive for our caller's sake.
    Ref<TAdvBody> self(this);
    Registry<TAdvBody>::GiveBack(*this);
    return 0;
}

}  // namespace pliant
