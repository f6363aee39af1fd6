#include <gtest/gtest.h>

#include <vector>

#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// A fixed scene run for a fixed number of steps ends in a known state: any change to
// the order of the passes, the grid or a formula shows here. The hashes were taken
// from this implementation once; a deliberate change of results must update them.
TEST_F(WorldTest, SoftBoxScenesEndInKnownPositions) {
    struct Case {
        const char* name;
        scenes::SoftBoxOptions options;
        int steps;
        std::uint64_t hash;
    } cases[] = {
        {"grid", {300, 1500, 25, 1, 1, 3}, 120, 0x8b6b35ffea23b0abull},
        {"pairs", {60, 700, 8, 0, 2, 4}, 120, 0x66f47930d6f329f8ull},
    };
    for (const Case& k : cases) {
        std::vector<Ref<TBody>> boxes = scenes::BuildSoftBoxScene(k.options);
        TColEvent::SetMode(TColEvent::MODE_DISCARD);
        for (int s = 0; s < k.steps; ++s) TPhysics::Update();
        EXPECT_EQ(scenes::PositionsHash(), k.hash) << k.name << std::hex << " 0x" << scenes::PositionsHash();
    }
}

}  // namespace
}  // namespace pliant
