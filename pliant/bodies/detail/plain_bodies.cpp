/*
 * Keeps an array of raw body pointers in which each body stores its own slot, so adding and
 * removing take constant time. Listing a body does not keep it alive, so it must be removed before
 * its memory goes.
 */
#include <pliant/bodies/detail/plain_bodies.hpp>

#include <pliant/bodies/body.hpp>

namespace pliant {
namespace {

struct Listing {
    std::vector<TBody*> bodies;
    std::uint64_t nextSerial = 1;
};

// Never destroyed: a body held by a program's global goes after every static.
Listing& listing() {
    static Listing* l = new Listing;
    return *l;
}

}  // namespace

void TPlainBodies::Add(TBody& body) {
    Listing& l = listing();
    body.listing_.serial = l.nextSerial++;
    body.listing_.slot = l.bodies.size();
    l.bodies.push_back(&body);
}

void TPlainBodies::Remove(TBody& body) {
    const std::size_t slot = body.listing_.slot;
    std::vector<TBody*>& bodies = listing().bodies;
    if (slot >= bodies.size() || bodies[slot] != &body) return;
    // The last body fills the gap: removing A from A, B, C leaves C, B, with C's slot now 0.
    bodies[slot] = bodies.back();
    bodies[slot]->listing_.slot = slot;
    bodies.pop_back();
    body.listing_.slot = SIZE_MAX;
}

const std::vector<TBody*>& TPlainBodies::All() { return listing().bodies; }

std::uint64_t TPlainBodies::SerialOf(const TBody& body) { return body.listing_.serial; }

}  // namespace pliant
