#pragma once

#include <string>

namespace sandbox::scenes {

/// The stream address of the demo's crate body (demo/media/box.plb: five masses, eight
/// constraints and a rig with the crate picture), carried inside the program.
/// Registers it on first use.
const std::string& CrateAddress();

}  // namespace sandbox::scenes
