#pragma once

#include <cstddef>
#include <string>

namespace demo {

/// Name the built-in box body file is registered under.
inline const std::string BOX_RESOURCE_NAME = "./media/box.plb";
/// Stream address that opens it once registered.
inline const std::string BOX_RESOURCE_ADDRESS = "incbin::./media/box.plb";

/// The bytes of media/box.plb as they were at build time, and their count.
extern const unsigned char BOX_PLB[];
extern const std::size_t BOX_PLB_SIZE;

/// Registers the built-in box body under BOX_RESOURCE_NAME with its real size.
void RegisterBoxResource();

}  // namespace demo
