#pragma once

#include <cstddef>
#include <string>

#include <pliant/platform/stream.hpp>

namespace pliant {

/// Registers data built into the program under `name`, to be opened read-only as
/// "incbin::NAME". The bytes are not copied: they must stay in place for as long as
/// the name may be opened (static data). A name registered again takes the new data.
int RegisterIncBin(const std::string& name, const void* data, std::size_t size);

/// A read-only stream over the data registered under `name`; none for an unknown name
/// (LastError: CANNOT_OPEN).
Ref<TStream> OpenIncBin(const std::string& name);

}  // namespace pliant
