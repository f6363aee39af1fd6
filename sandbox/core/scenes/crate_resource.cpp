/*
 * Gives the crate bytes linked into the program a stream address, so that they load like a file.
 */
#include <sandbox/core/scenes/crate_resource.hpp>

#include <cstddef>

#include <pliant/platform/incbin.hpp>

// Generated at build time from demo/media/box.plb (demo/embed_file.cmake).
namespace demo {
extern const unsigned char SANDBOX_CRATE_PLB[];
extern const std::size_t SANDBOX_CRATE_PLB_SIZE;
}  // namespace demo

namespace sandbox::scenes {

const std::string& CrateAddress() {
    static const std::string name = "sandbox/crate.plb";
    static const std::string address = "incbin::" + name;
    // The comma expression turns the call into a value, so the static's one-time initialisation
    // registers the bytes once.
    static const bool registered = (pliant::RegisterIncBin(name, demo::SANDBOX_CRATE_PLB, demo::SANDBOX_CRATE_PLB_SIZE), true);
    (void)registered;
    return address;
}

}  // namespace sandbox::scenes
