// Objects a program keeps in globals of its own outlive main, and are destroyed in an
// order the library does not choose: the program must still end cleanly.
#include <gtest/gtest.h>

#include <cstdlib>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>

namespace pliant {
namespace {

// Built before main, as a game's globals are: destroyed after the library's own statics.
Ref<TPhysics> heldWorld;
Ref<TMass> heldMass;
Ref<TConstraint> heldConstraint;
Ref<TBody> heldBody;
Ref<TAdvBody> heldAdvBody;

void FillTheGlobalsAndExit(bool holdTheWorld) {
    Ref<TPhysics> world = TPhysics::Create(400, 300, 0.5f, 0, 4);
    if (holdTheWorld) heldWorld = world;
    world = nullptr;
    TPhysics::UseShiftedGrid(1);
    heldMass = TMass::Create(100, 100, 1, 10, 0.5f, -1);
    Ref<TMass> other = TMass::Create(125, 100, 1, 10, 0.5f, -1);
    heldConstraint = TConstraint::Create(heldMass, other, 0, 1);
    heldBody = TBody::New();
    heldConstraint->Assign(heldBody);
    heldAdvBody = TAdvBody::New();
    heldAdvBody->MassAdd(200, 100, 1, 10, 0.5f, -1);
    heldAdvBody->MassAdd(225, 100, 1, 10, 0.5f, -1);
    heldAdvBody->ConAdd(0, 1, 0, 1);
    heldAdvBody->Activate();
    for (int k = 0; k < 5; ++k) TPhysics::Update();
    std::exit(0);
}

TEST(ProgramExit, ObjectsHeldInGlobalsAreReleasedWithoutACrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the globals start empty
    // Without the world held the library's own world goes first; held, it goes last and
    // the registries' storage would be gone before the objects left it.
    for (const bool holdTheWorld : {false, true}) {
        EXPECT_EXIT(FillTheGlobalsAndExit(holdTheWorld), testing::ExitedWithCode(0), "") << holdTheWorld;
    }
}

}  // namespace
}  // namespace pliant
