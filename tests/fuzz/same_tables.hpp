#pragma once
// Whether an object loaded from a file and the same object saved and loaded again hold
// the same tables. Floats are compared bit for bit, so NaN in a file must come back as
// the same NaN.

namespace pliant {
class TAdvBody;
class TZone;
}  // namespace pliant

namespace pliant::fuzz {

/// Aborts unless both bodies have the same name, the same counts and occupied slots, and
/// the same contents in every slot. Automatic (negative) groups are private to each body,
/// so for them only which masses share a group must match.
void RequireSameBody(TAdvBody& a, TAdvBody& b);

/// Aborts unless both zones have the same stored fields, vertices, transformed vertices,
/// quadtree and picture. Automatic groups are compared only as being automatic.
void RequireSameZone(TZone& a, TZone& b);

}  // namespace pliant::fuzz
