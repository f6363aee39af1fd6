/*
 * Registers the embedded box bytes so that BOX_RESOURCE_ADDRESS can be opened.
 */
#include <demo/box_resource.hpp>

#include <pliant/platform/incbin.hpp>

namespace demo {

void RegisterBoxResource() { pliant::RegisterIncBin(BOX_RESOURCE_NAME, BOX_PLB, BOX_PLB_SIZE); }

}  // namespace demo
