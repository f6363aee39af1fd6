#pragma once
// Whether the step can lend work to a second thread here: the library was built with its
// helper thread, and the machine has a second core. Tests of what runs on two threads
// expect no pass there otherwise.

#include <thread>

#include <pliant/core/world_settings.hpp>

namespace pliant::testing {

inline bool StepUsesASecondThread() {
    return TWorldSettings::HELPER_THREAD && std::thread::hardware_concurrency() >= 2;
}

}  // namespace pliant::testing
