#pragma once

#include <string>

namespace sandbox {

/// Looks for a world that has blown up: a mass whose position is no longer finite.
/// Returns an empty string when every active mass is finite, else a sentence naming
/// the first such mass by its registry slot.
std::string FindExplosion();

}  // namespace sandbox
