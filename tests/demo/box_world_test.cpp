/*
 * Checks what the demo starts from: the box file built into the program, then the world and
 * template set up from it. The embedded bytes are compared with the file on disk and opened again
 * through their registered address. The second case reads the state the fixture's SetUp leaves
 * behind, before any step has run.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/incbin.hpp>

#include "demo/demo_fixture.hpp"

namespace demo::test {
namespace {

using namespace pliant;

TEST(BoxResource, TheProgramCarriesTheBoxFileAsItIsOnDisk) {
    std::ifstream file(PLIANT_SOURCE_DIR "/demo/media/box.plb", std::ios::binary);
    ASSERT_TRUE(file);
    const std::vector<unsigned char> onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The sizes must agree before the bytes are compared, because std::equal reads as many bytes
    // from BOX_PLB as the file on disk holds.
    ASSERT_EQ(BOX_PLB_SIZE, onDisk.size());
    EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), BOX_PLB));

    RegisterBoxResource();
    Ref<TStream> stream = OpenStream(BOX_RESOURCE_ADDRESS, true, false);
    ASSERT_TRUE(stream);
    EXPECT_EQ(static_cast<std::size_t>(stream->Size()), onDisk.size());
}

using BoxWorldTest = DemoWorld;

TEST_F(BoxWorldTest, WorldViewEventsAndTemplate) {
    const Ref<TPhysics>& world = TPhysics::world;
    ASSERT_TRUE(world);
    EXPECT_EQ(world->boundsMinX, 0.0f);
    EXPECT_EQ(world->boundsMinY, 0.0f);
    EXPECT_EQ(world->boundsMaxX, 7680.0f);
    EXPECT_EQ(world->boundsMaxY, 7680.0f);
    EXPECT_EQ(world->gravityX, 0.0f);
    EXPECT_EQ(world->gravityY, 0.0f);
    EXPECT_EQ(world->i, 1);
    EXPECT_NE(world->gridon, 0);
    EXPECT_EQ(world->gridsize, 128);
    EXPECT_EQ(TColEvent::queueMode, TColEvent::MODE_DISCARD);

    int r = 0, g = 0, b = 0;
    gfx::GetClsColor(r, g, b);
    EXPECT_EQ(r, 127);
    EXPECT_EQ(g, 127);
    EXPECT_EQ(b, 127);

    // The whole world fills the 768 x 768 window.
    EXPECT_NEAR(TPhysics::ScreenX(0, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(TPhysics::ScreenY(0, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(TPhysics::ScreenX(7680, 7680), 768.0f, 1e-3f);
    EXPECT_NEAR(TPhysics::ScreenY(7680, 7680), 768.0f, 1e-3f);

    // The template: loaded whole, and inactive.
    EXPECT_EQ(boxBody->MassMaxIndex(), 4);
    EXPECT_EQ(boxBody->ConMaxIndex(), 7);
    EXPECT_EQ(boxBody->RigMaxIndex(), 0);
    EXPECT_TRUE(boxBody->ImageGet(0));
    EXPECT_EQ(TMass::CountActive(), 0);
    EXPECT_EQ(TConstraint::CountActive(), 0);
}

}  // namespace
}  // namespace demo::test
