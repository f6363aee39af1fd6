#pragma once
// What an edit may put into the document. Each check returns why a row is refused, or
// an empty string. Rows the library would take but a reader or the simulation would
// not (a NaN position, a name with a line break, a constraint to an empty slot) are
// refused here, so the document only ever holds what saves and loads back the same.

#include <string>

#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// Why `name` cannot be stored as a line of a body or zone file, or "".
std::string CheckName(const std::string& name);
/// Why the mass cannot stand in the body, or "".
std::string CheckMass(const EditMass& mass);
/// Why the constraint cannot stand in `body`, or "".
std::string CheckConstraint(const EditBody& body, const EditConstraint& con);
/// Why the image's metadata cannot be stored, or "".
std::string CheckImage(const EditImage& image);
/// Why the rig cannot stand in `body`, or "".
std::string CheckRig(const EditBody& body, const EditRig& rig);
/// Why the zone cannot be stored (its vertex count aside: a zone being drawn may have
/// fewer than two vertices until it is saved or played), or "".
std::string CheckZone(const EditZone& zone);

}  // namespace pliant::editor
