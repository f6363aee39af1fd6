#pragma once

#include <string>

#include <pliant/platform/detail/save_transaction.hpp>
#include <pliant/platform/stream.hpp>

namespace pliant {

class TAdvBody;

namespace body_file {

/// Why `body` cannot be saved because of a name (of the body, a mass, a constraint or a
/// rig) that a file line cannot hold; empty when every name fits.
std::string UnsavableName(TAdvBody& body);

/// Writes `body` in the current format at the current position of `out`. With
/// `embed` the pictures go inside, as PNG at level 9; otherwise each goes to
/// base + "_img" + slot + ".png" (level 5), written to a temporary file staged in
/// `files`. A rig whose image, mass or constraint sits in no slot of the body has
/// no slot number to be written with and is left out. False when a picture could not
/// be written.
bool WriteBody(TAdvBody& body, const Ref<TStream>& out, bool embed, const std::string& imageBase,
               SaveTransaction& files);

}  // namespace body_file
}  // namespace pliant
