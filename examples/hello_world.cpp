// Two masses joined by a constraint fall under gravity onto the floor of the world.
// Every figure it prints can be worked out by hand: the world takes no time step, so a
// mass at rest falls g, 2g, 3g, ... world units in its first, second, third ... steps.

// [first program]
#include <cstdio>

#include <pliant/pliant.hpp>
using namespace pliant;

int main() {
    TPhysics::Create(800, 600, 0.5f, 0, 4);  // width, height, gravity y, gravity x, iterations
    TPhysics::UseShiftedGrid(1);             // masses collide through the grid (off: every pair is tested)

    Ref<TMass> a = TMass::Create(100, 100, 1, 10, 0.5f, -1);  // x, y, mass, radius, friction, group
    Ref<TMass> b = TMass::Create(130, 100, 1, 10, 0.5f, -1);
    Ref<TConstraint> c = TConstraint::Create(a, b, 0, 1);    // rest length 0: the current distance, 30
    Ref<TBody> body = TBody::New();
    c->Assign(body);                                         // activates c, a and b

    for (int step = 1; step <= 60; ++step) {
        TPhysics::Update();
        if (step % 20 == 0) {
            std::printf("step %d: a (%.2f, %.2f) b (%.2f, %.2f) length %.2f\n", step, a->GetX(), a->GetY(),
                        b->GetX(), b->GetY(), c->GetLength());
        }
    }
    std::printf("active: %d masses, %d constraints\n", TMass::CountActive(), TConstraint::CountActive());
    return 0;
}
// [first program]
