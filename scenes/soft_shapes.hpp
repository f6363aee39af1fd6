#pragma once

#include <pliant/bodies/adv_body.hpp>

// Soft bodies built table by table as advanced bodies, so they can be saved as body
// files, copied and looked up by slot. Each is activated and collides as one automatic
// group (its own masses never collide with each other). Shared by the sandbox, tests
// and benchmarks.
namespace pliant::scenes {

/// A square of four corner masses around a centre mass (slot 0), `half` from the centre
/// to each side, held by its sides, its diagonals and four spokes, all at `stiffness`.
Ref<TAdvBody> AddBoxBody(float x, float y, float half, float massRadius, float stiffness);

/// A jelly ball: a centre mass (slot 0) and `rimMasses` masses on a circle of `radius`
/// (at least 3), held by the rim's sides, spokes to the centre and chords that skip one
/// rim mass, all at `stiffness`.
Ref<TAdvBody> AddJellyBall(float x, float y, float radius, int rimMasses, float stiffness);

/// A cloth of `columns` × `rows` masses `spacing` apart, its top-left mass at (x, y),
/// held by the sides of its cells and one diagonal of each; the top row hangs from
/// frozen masses, every `pinEvery`-th one and the last (1: the whole row). A rope is a
/// cloth one column wide, hanging from its top mass. Slots run row by row.
Ref<TAdvBody> AddHangingCloth(float x, float y, int columns, int rows, float spacing, float stiffness,
                              int pinEvery);

}  // namespace pliant::scenes
