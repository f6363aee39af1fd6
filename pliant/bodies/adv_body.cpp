/*
 * Registers advanced bodies, looks them up by slot, and builds whole-body operations from the
 * per-table and per-slot methods.
 */
#include <pliant/bodies/adv_body.hpp>

#include <pliant/bodies/detail/slot_table.hpp>
#include <pliant/core/detail/registry.hpp>

namespace pliant {

Ref<TAdvBody> TAdvBody::New() {
    Ref<TAdvBody> body(new TAdvBody);
    Registry<TAdvBody>::Take(*body);
    return body;
}

int TAdvBody::CountAll() { return Registry<TAdvBody>::Count(); }

int TAdvBody::ApplyToAll(const std::function<int(Ref<TAdvBody>)>& fn) {
    if (fn) Registry<TAdvBody>::Walk(fn);
    return 0;
}

// With `activeCount` 3, slot 3 gives none even when the array is longer.
Ref<TAdvBody> TAdvBody::AtSlot(int slot) {
    if (slot < 0 || slot >= activeCount || slot >= static_cast<int>(activeArray.size())) return nullptr;
    return activeArray[slot];
}

int TAdvBody::CleanIndex() {
    MassCleanIndex();
    ConCleanIndex();
    RigCleanIndex();
    ImageCleanIndex();
    return 0;
}

// Holes need no test, since `ConAssign` ignores empty slots; masses without a constraint are not
// reached.
int TAdvBody::Activate() {
    for (int c = 0; c < slots::End(cIndex, cArray); ++c) ConAssign(c);
    return 0;
}

int TAdvBody::DeActivate() {
    for (int c = 0; c < slots::End(cIndex, cArray); ++c) ConFree(c);
    return 0;
}

}  // namespace pliant
