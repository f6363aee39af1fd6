// Which masses of a TAdvBody touched what since the event queue was last flushed.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/slot_table.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

// Looks up the queued event of (each mass of `body`, other) in slot order.
template <class OtherFn>
std::list<Ref<TColEvent>> SeekEach(const TAdvBody& body, OtherFn seekWith) {
    std::list<Ref<TColEvent>> found;
    for (int s = 0; s < slots::End(body.mIndex, body.mArray); ++s) {
        if (Ref<TMass> m = slots::Get(body.mIndex, body.mArray, s)) seekWith(m, found);
    }
    return found;
}

}  // namespace

std::list<Ref<TColEvent>> TAdvBody::CollideAdvBody(Ref<TAdvBody> other) {
    if (!other) return {};
    return SeekEach(*this, [&](const Ref<TMass>& m, std::list<Ref<TColEvent>>& found) {
        for (int t = 0; t < slots::End(other->mIndex, other->mArray); ++t) {
            Ref<TMass> o = slots::Get(other->mIndex, other->mArray, t);
            if (!o) continue;
            if (Ref<TColEvent> e = TColEvent::Seek(m, o)) found.push_back(e);
        }
    });
}

std::list<Ref<TColEvent>> TAdvBody::CollideZone(Ref<TZone> zone) {
    if (!zone) return {};
    return SeekEach(*this, [&](const Ref<TMass>& m, std::list<Ref<TColEvent>>& found) {
        if (Ref<TColEvent> e = TColEvent::Seek(m, zone)) found.push_back(e);
    });
}

std::list<Ref<TColEvent>> TAdvBody::CollideBounds() {
    return SeekEach(*this, [](const Ref<TMass>& m, std::list<Ref<TColEvent>>& found) {
        if (Ref<TColEvent> e = TColEvent::Seek(m, nullptr)) found.push_back(e);
    });
}

}  // namespace pliant
