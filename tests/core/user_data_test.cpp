/*
 * Checks that the pointer a program attaches to an object with SetUserData belongs to that one
 * object alone. It starts null, reads back as given, is not taken along by Copy, and does not turn
 * up in an object made after its holder is freed. A snapshot leaves it out, so Restore brings back
 * simulated values but keeps whatever pointer is set at that moment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/world_snapshot.hpp>
#include <pliant/zones/zone.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Turns a small number into a distinct pointer value. It points at nothing, so it may be compared
// but never dereferenced.
void* Tag(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

// The four kinds of object a program hangs its own data on, each made in the world.
struct Kind {
    const char* name;
    std::function<Ref<TObject>()> make;
};

const Kind KINDS[] = {
    {"mass", [] { return Ref<TObject>(testing::ActiveMass(100, 100, 5, 1)); }},
    {"constraint",
     [] {
         return Ref<TObject>(TConstraint::Create(TMass::Create(0, 0, 1, 1, 0, 1), TMass::Create(9, 0, 1, 1, 0, 1), 0, 1));
     }},
    {"body", [] { return Ref<TObject>(TAdvBody::New()); }},
    {"zone", [] { return Ref<TObject>(TZone::Create({0, 0, 50, 0, 50, 50}, TZone::LOOP, 0.5f, 1, 4)); }},
};

TEST_F(WorldTest, UserDataIsKeptAsGivenAndGoesWithItsObject) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        Ref<TObject> obj = kind.make();
        EXPECT_EQ(obj->GetUserData(), nullptr);
        obj->SetUserData(Tag(42));
        EXPECT_EQ(obj->GetUserData(), Tag(42));
        obj->SetUserData(nullptr);
        EXPECT_EQ(obj->GetUserData(), nullptr);
        // Left set on purpose: a null here would let the check on reused memory pass without
        // proving anything.
        obj->SetUserData(Tag(7));
        // The pools hand a freed object's memory to the next one: it must start without.
        const TObject* address = obj.get();
        obj = nullptr;
        for (int k = 0; k < 4; ++k) {
            Ref<TObject> next = kind.make();
            EXPECT_EQ(next->GetUserData(), nullptr) << (next.get() == address ? "at the same address" : "");
        }
    }
}

TEST_F(WorldTest, CopiesStartWithoutUserData) {
    Ref<TMass> m = testing::ActiveMass(10, 10, 5, 1);
    m->SetUserData(Tag(1));
    EXPECT_EQ(m->Copy()->GetUserData(), nullptr);
    Ref<TAdvBody> body = TAdvBody::New();
    body->MassAdd(0, 0, 1, 1, 0, 1);
    body->SetUserData(Tag(2));
    // Copy(0) makes new masses as well as a new body, so both levels carry a tag.
    body->MassGet(0)->SetUserData(Tag(3));
    Ref<TAdvBody> copy = body->Copy(0);
    EXPECT_EQ(copy->GetUserData(), nullptr);
    EXPECT_EQ(copy->MassGet(0)->GetUserData(), nullptr);
    EXPECT_EQ(body->MassGet(0)->GetUserData(), Tag(3));
}

TEST_F(WorldTest, ARestoreLeavesUserDataAsItIs) {
    Ref<TAdvBody> body = TAdvBody::New();
    body->MassAdd(0, 0, 1, 1, 0, 1);
    body->MassAdd(10, 0, 1, 1, 0, 1);
    body->ConAdd(0, 1, 0, 1);
    body->Activate();
    Ref<TMass> m = body->MassGet(0);
    Ref<TConstraint> c = body->ConGet(0);
    m->SetUserData(Tag(1));
    c->SetUserData(Tag(2));
    Ref<TWorldSnapshot> snapshot = TWorldSnapshot::New();
    TPhysics::Snapshot(snapshot);
    // One tag is replaced, one cleared and one first set after the snapshot; a restore that
    // rewound them would give Tag(1), Tag(2) and null.
    m->SetUserData(Tag(11));
    c->SetUserData(nullptr);
    body->SetUserData(Tag(13));
    // Takes the mass off x = 0, so that finding 0 again below proves the restore really wrote
    // values back.
    m->Move(5, 5);
    ASSERT_EQ(TPhysics::Restore(snapshot), 0);
    EXPECT_EQ(m->posX, 0.0f) << "the values came back";
    EXPECT_EQ(m->GetUserData(), Tag(11));
    EXPECT_EQ(c->GetUserData(), nullptr);
    EXPECT_EQ(body->GetUserData(), Tag(13));
}

}  // namespace
}  // namespace pliant
