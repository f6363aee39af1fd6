#pragma once
// Names what an edit of one row changes, for the command's label in the undo list:
// "change mass 3: radius, friction".

#include <string>

#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// The properties that differ between two masses, comma separated; "" when none does.
std::string ChangedFields(const EditMass& before, const EditMass& after);
/// The same for constraints.
std::string ChangedFields(const EditConstraint& before, const EditConstraint& after);
/// The same for images.
std::string ChangedFields(const EditImage& before, const EditImage& after);
/// The same for rigs.
std::string ChangedFields(const EditRig& before, const EditRig& after);
/// The same for zones.
std::string ChangedFields(const EditZone& before, const EditZone& after);

}  // namespace pliant::editor
