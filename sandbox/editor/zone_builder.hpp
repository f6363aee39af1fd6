#pragma once
// The edited zone and the library's zone, both ways, through the zone's own calls.

#include <string>

#include <pliant/zones/zone.hpp>
#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// A new active zone made with TZone::Create from the edited zone, then named, placed,
/// scaled, turned, coloured and given its picture; its quadtree is built for the final
/// shape. Needs a current world. None when the zone has fewer than two vertices; `why`
/// then says so.
Ref<TZone> BuildZone(const EditZone& edited, std::string& why);

/// The same zone, shaped, placed, coloured and with its quadtree, but never activated
/// and taking no automatic group: it stays out of every world, so it can be drawn while
/// the program's own world is current, and needs none. None, with `why`, like BuildZone.
Ref<TZone> BuildDetachedZone(const EditZone& edited, std::string& why);

/// The edited zone for a library zone. A group below -1 (an automatic group, renewed
/// at every load) is kept as -1, which is what the zone's file stores for it.
EditZone ReadZone(TZone& zone);

}  // namespace pliant::editor
