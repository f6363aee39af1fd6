#pragma once

namespace pliant {

/// Milliseconds on a steady clock since the program first asked; only differences
/// mean anything.
int Millisecs();

}  // namespace pliant
