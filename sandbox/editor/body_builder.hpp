#pragma once
// The edited body and the library's advanced body, both ways, through the body's own
// table operations, so what is saved is exactly what the library writes for that body.

#include <string>

#include <pliant/bodies/adv_body.hpp>
#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// A new, inactive advanced body with the edited body's slots, holes included, built
/// with MassAdd, ConAdd, ImageAdd and RigAdd (a hole is added and removed again). Needs
/// a current world, as every advanced body does. None when the tables cannot be made
/// (a hole in a table that has nothing to stand on: constraint holes with fewer than
/// two mass slots, rig holes without any image or mass slot); `why` then says so.
Ref<TAdvBody> BuildBody(const EditBody& edited, std::string& why);

/// The edited body for a library body. Negative (automatic) groups, which every load
/// renews, are renumbered -2, -3, ... in the order of their first mass, so opening a
/// file twice gives the same document.
EditBody ReadBody(TAdvBody& body);

}  // namespace pliant::editor
