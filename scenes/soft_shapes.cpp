/*
 * Builds a braced box, a jelly ball and a hanging cloth as advanced bodies. Each builder adds its
 * masses first, then joins them by slot number, and activates the finished body last. Slots follow
 * the order of adding, so the constraint loops compute them instead of storing them all.
 */
#include <scenes/soft_shapes.hpp>

#include <algorithm>
#include <cmath>

namespace pliant::scenes {
namespace {

constexpr float MASS_WEIGHT = 1.0f;
constexpr float MASS_FRICTION = 0.4f;

// The first mass takes a fresh automatic group; the rest of the body shares it.
int AddMass(TAdvBody& body, float x, float y, float radius, int& group) {
    const int slot = body.MassAdd(x, y, MASS_WEIGHT, radius, MASS_FRICTION, group);
    // Replaces the caller's -1 after the first mass; otherwise each mass would ask for a group of
    // its own.
    group = body.MassGetColGroup(slot);
    return slot;
}

}  // namespace

Ref<TAdvBody> AddBoxBody(float x, float y, float half, float massRadius, float stiffness) {
    Ref<TAdvBody> body = TAdvBody::New();
    int group = -1;
    const int centre = AddMass(*body, x, y, massRadius, group);
    // Listed around the square, so ring[k] and its successor share a side and entries two apart
    // form a diagonal.
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    int ring[4];
    for (int k = 0; k < 4; ++k) ring[k] = AddMass(*body, x + corners[k][0], y + corners[k][1], massRadius, group);
    for (int k = 0; k < 4; ++k) {
        body->ConAdd(ring[k], ring[(k + 1) % 4], 0, stiffness);
        body->ConAdd(centre, ring[k], 0, stiffness);
    }
    body->ConAdd(ring[0], ring[2], 0, stiffness);
    body->ConAdd(ring[1], ring[3], 0, stiffness);
    body->Activate();
    return body;
}

Ref<TAdvBody> AddJellyBall(float x, float y, float radius, int rimMasses, float stiffness) {
    rimMasses = std::max(rimMasses, 3);
    Ref<TAdvBody> body = TAdvBody::New();
    int group = -1;
    const float pi = 3.14159265f;
    // Rim masses touch their neighbours, so nothing slips between them.
    const float massRadius = std::max(2.0f, pi * radius / rimMasses);
    const int centre = AddMass(*body, x, y, massRadius, group);
    for (int k = 0; k < rimMasses; ++k) {
        // Neighbours sit slightly less than two mass radii apart: 20.7 against 20.9 for radius 40
        // and 12 masses.
        const float a = 2 * pi * k / rimMasses;
        AddMass(*body, x + radius * std::cos(a), y + radius * std::sin(a), massRadius, group);
    }
    for (int k = 0; k < rimMasses; ++k) {
        // Slot 0 is the centre, so the wrap comes before the offset: with 12 masses, slot 12 joins
        // slots 1 and 2.
        const int rim = 1 + k;
        body->ConAdd(rim, 1 + (k + 1) % rimMasses, 0, stiffness);
        body->ConAdd(rim, 1 + (k + 2) % rimMasses, 0, stiffness);
        body->ConAdd(centre, rim, 0, stiffness);
    }
    body->Activate();
    return body;
}

Ref<TAdvBody> AddHangingCloth(float x, float y, int columns, int rows, float spacing, float stiffness,
                              int pinEvery) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    // Used as a divisor below, so it must not be zero.
    pinEvery = std::max(pinEvery, 1);
    Ref<TAdvBody> body = TAdvBody::New();
    int group = -1;
    const float massRadius = spacing * 0.4f;
    // Must match the order in which the loop below adds the masses.
    auto slot = [columns](int col, int row) { return row * columns + col; };
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) AddMass(*body, x + col * spacing, y + row * spacing, massRadius, group);
    }
    for (int col = 0; col < columns; ++col) {
        // Ten columns with pinEvery 4 freeze columns 0, 4, 8 and 9.
        if (col % pinEvery == 0 || col == columns - 1) body->MassFreeze(slot(col, 0));
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            // Joining only rightwards and downwards adds each pair once.
            if (col + 1 < columns) body->ConAdd(slot(col, row), slot(col + 1, row), 0, stiffness);
            if (row + 1 < rows) body->ConAdd(slot(col, row), slot(col, row + 1), 0, stiffness);
            if (col + 1 < columns && row + 1 < rows) body->ConAdd(slot(col, row), slot(col + 1, row + 1), 0, stiffness);
        }
    }
    body->Activate();
    return body;
}

}  // namespace pliant::scenes
