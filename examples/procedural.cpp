// The program of hello_world.cpp written with the procedural layer: one free function
// per operation, the object first. It prints the same figures, to the last digit.

// [procedural]
#include <cstdio>

#include <pliant/pliant.hpp>  // includes pliant/api/procedural.hpp
using namespace pliant;

int main() {
    PhysicsCreate(800, 600, 0.5f, 0, 4);
    PhysicsUseShiftedGrid(1);

    Ref<TMass> a = PointMassCreate(100, 100, 1, 10, 0.5f, -1);
    Ref<TMass> b = PointMassCreate(130, 100, 1, 10, 0.5f, -1);
    Ref<TConstraint> c = ConstraintCreate(a, b, 0, 1);
    Ref<TBody> body = BodyNew();
    ConstraintAssign(c, body);

    for (int step = 1; step <= 60; ++step) {
        PhysicsUpdate();
        if (step % 20 == 0) {
            std::printf("step %d: a (%.2f, %.2f) b (%.2f, %.2f) length %.2f\n", step, PointMassGetX(a),
                        PointMassGetY(a), PointMassGetX(b), PointMassGetY(b), ConstraintGetLength(c));
        }
    }
    std::printf("active: %d masses, %d constraints\n", PointMassCountActive(), ConstraintCountActive());
    return 0;
}
// [procedural]
