#pragma once

#include <string>

namespace sandbox {

class Sandbox;

/// Writes the state of the world as text for tests, one fact a line:
///
///     scene NAME / steps N / exploded 0|1 / masses N / constraints N / zones N
///     bodies N                      registered advanced bodies
///     body SLOT active A masses M constraints C x X y Y maxstrain S
///     dragged body SLOT mass SLOT x X y Y      only while a mass is held
///     errors N                      failures reported since the start
///
/// x, y of a body is the middle of its masses; maxstrain is the largest
/// |length / rest length - 1| over its active constraints. False when the file
/// cannot be written.
bool WriteReport(const std::string& path, Sandbox& sandbox);

}  // namespace sandbox
