// Every script shipped beside the editor runs to its end, saving what it says.
#include <gtest/gtest.h>

#include <filesystem>

#include <editor/editor_support.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

namespace fs = std::filesystem;
using testing::WorldTest;

TEST_F(WorldTest, EveryShippedScriptRuns) {
    int scripts = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(test::ScriptsDir())) {
        if (entry.path().extension() != ".pledit") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++scripts;
        test::TempDir dir;
        editor::Editor editor;
        test::RunOrFail(editor, test::ReadText(entry.path().string()), dir.path.string());
        EXPECT_FALSE(fs::is_empty(dir.path));  // each script saves something
    }
    EXPECT_GE(scripts, 3);
}

// The guide's example: the picture lands beside the body, and both load back.
TEST_F(WorldTest, DumbbellSavesItsPictureBeside) {
    test::TempDir dir;
    editor::Editor editor;
    test::RunOrFail(editor, test::ReadText(test::ScriptsDir() + "/dumbbell.pledit"), dir.path.string());
    EXPECT_TRUE(fs::exists(dir / "dumbbell_img0.png"));
    Ref<TAdvBody> body = TAdvBody::Load(dir / "dumbbell.plb", 0);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->MassGetName(0), "left");
    EXPECT_EQ(body->ConGetName(0), "bar");
    EXPECT_NEAR(body->ConGetAngle(0), 45.0f, 1e-3);
    int r = 0, g = 0, b = 0;
    body->RigGetColor(1, r, g, b);
    EXPECT_EQ(g, 200);
}

}  // namespace
}  // namespace pliant
