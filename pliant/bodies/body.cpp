/*
 * Keeps a body's list of assigned constraints and gives back one activation reference per entry
 * when the body is freed, cleared or destroyed.
 */
#include <pliant/bodies/body.hpp>

#include <pliant/bodies/detail/plain_bodies.hpp>
#include <pliant/core/constraint.hpp>

namespace pliant {

Ref<TBody> TBody::New() { return Ref<TBody>(new TBody); }

TBody::TBody() { TPlainBodies::Add(*this); }

TBody::TBody(Unlisted) {}

TBody::~TBody() {
    TPlainBodies::Remove(*this);
    TBody::Clear();
}

int TBody::SetName(const std::string& newName) {
    name = newName;
    return 0;
}

std::string TBody::GetName() { return name; }

std::list<Ref<TConstraint>> TBody::GetConstraints() { return conList; }

int TBody::Free() { return TBody::Clear(); }

int TBody::Clear() {
    for (const Ref<TConstraint>& c : conList) c->SubRef();
    // Emptying the list keeps a later Clear, such as the destructor's, from giving references back
    // twice.
    conList.clear();
    return 0;
}

}  // namespace pliant
