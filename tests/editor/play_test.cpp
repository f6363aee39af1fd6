// Play builds a world from the edited state; stop leaves the document as it was.
#include <gtest/gtest.h>

#include <cmath>

#include <editor/editor_support.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/core/physics.hpp>
#include <sandbox/editor/playback.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Plays the demo box above a LINE zone at y 500, both put into the editor by SetUp before each
// test. Start builds bodies and zones from the document, Step advances them by a number of frames,
// and Stop ends the world. The tests read the running state through Bodies and Zones and hold it
// against the document, which must not change.
class Play : public WorldTest {
protected:
    editor::Editor editor;
    editor::Playback playback;
    test::TempDir dir;

    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(editor.Open(test::SourcePath("demo/media/box.plb")));
        test::RunOrFail(editor, "zone LINE\nzone-vertex 0 500\nzone-vertex 800 500", dir.path.string());
    }
};

TEST_F(Play, StepsAWorldAndNeverTheDocument) {
    const editor::Document was = editor.Doc();
    ASSERT_TRUE(editor.SaveBody(dir / "before.plb", {}));
    std::string why;
    ASSERT_TRUE(playback.Start(editor.Doc(), {}, why)) << why;
    ASSERT_EQ(playback.Bodies().size(), 1u);
    ASSERT_EQ(playback.Zones().size(), 1u);
    const float startY = playback.Bodies()[0]->GetY();
    playback.Step(200);
    EXPECT_EQ(playback.Frames(), 200);
    // Y grows downward, so falling raises GetY; staying below 500 shows the line held the box.
    EXPECT_GT(playback.Bodies()[0]->GetY(), startY + 100.0f);  // it fell onto the line
    EXPECT_LT(playback.Bodies()[0]->GetY(), 500.0f);
    EXPECT_EQ(editor.Doc(), was);
    playback.Stop();
    EXPECT_FALSE(playback.Playing());
    EXPECT_FALSE(TPhysics::world);
    EXPECT_EQ(editor.Doc(), was);
    ASSERT_TRUE(editor.SaveBody(dir / "after.plb", {}));
    EXPECT_EQ(test::ReadBytes(dir / "after.plb"), test::ReadBytes(dir / "before.plb"));
}

// Copies take fresh automatic groups, so a dropped box lands on the first one instead
// of passing through it: no mass of one box ends inside a mass of the other.
TEST_F(Play, DroppedCopiesCollideWithTheBody) {
    std::string why;
    ASSERT_TRUE(playback.Start(editor.Doc(), {}, why)) << why;
    // The box's centre is at (400, 300), so a copy dropped at (400, 200) starts straight above it.
    Ref<TAdvBody> upper = playback.Drop(400, 200);
    ASSERT_TRUE(upper);
    const Ref<TAdvBody>& lower = playback.Bodies()[0];
    EXPECT_NE(upper->MassGetColGroup(0), lower->MassGetColGroup(0));
    playback.Step(400);
    for (int a = 0; a <= upper->MassMaxIndex(); ++a) {
        for (int b = 0; b <= lower->MassMaxIndex(); ++b) {
            const float dx = upper->MassGetX(a) - lower->MassGetX(b);
            const float dy = upper->MassGetY(a) - lower->MassGetY(b);
            // Two discs touch when their centres are the sum of their radii apart. One unit of
            // overlap is tolerated: for two corners of radius 20, the distance must exceed 39.
            const float reach = upper->MassGetRadius(a) + lower->MassGetRadius(b);
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), reach - 1.0f) << "masses " << a << " and " << b;
        }
    }
}

TEST_F(Play, ZonesBeingDrawnAreLeftOut) {
    // One vertex is too few to build a zone, yet Start must still succeed with the LINE alone.
    test::RunOrFail(editor, "zone FILL\nzone-vertex 5 5", dir.path.string());
    std::string why;
    ASSERT_TRUE(playback.Start(editor.Doc(), {}, why)) << why;
    EXPECT_EQ(playback.Zones().size(), 1u);
}

TEST_F(Play, AnEmptyBodyPlaysOnlyTheZones) {
    editor::Editor empty;
    std::string why;
    ASSERT_TRUE(playback.Start(empty.Doc(), {}, why)) << why;
    EXPECT_TRUE(playback.Bodies().empty());
    // With no body to copy, Drop gives an empty Ref, while frames still count.
    EXPECT_FALSE(playback.Drop(10, 10));
    playback.Step(3);
    EXPECT_EQ(playback.Frames(), 3);
}

}  // namespace
}  // namespace pliant
