// The box script builds the demo's box: the file it saves is the file make_box saves.
#include <gtest/gtest.h>

#include <cstdlib>

#include <bodies/same_tables.hpp>
#include <editor/editor_support.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

class BoxScript : public WorldTest {
protected:
    test::TempDir dir;
    const std::string demoBox = test::SourcePath("demo/media/box.plb");
};

// The whole file, picture included: the crate PNG beside the script decodes to the
// pixels make_box paints, which the library encodes to the same bytes.
TEST_F(BoxScript, ProgramWritesTheDemoBoxByteForByte) {
    const std::string command = std::string(PLIANT_EDIT_PROGRAM) + " --script " + test::ScriptsDir() +
                                "/box.pledit --out " + dir.path.string() + " > " + (dir / "log.txt");
    ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadText(dir / "log.txt");
    const std::vector<std::uint8_t> made = test::ReadBytes(dir / "box.plb");
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made, test::ReadBytes(demoBox));
}

TEST_F(BoxScript, SavedTablesMatchTheDemoBox) {
    editor::Editor editor;
    test::RunOrFail(editor, test::ReadText(test::ScriptsDir() + "/box.pledit"), dir.path.string());
    Ref<TAdvBody> made = TAdvBody::Load(dir / "box.plb", 0);
    Ref<TAdvBody> demo = TAdvBody::Load(demoBox, 0);
    ASSERT_TRUE(made);
    ASSERT_TRUE(demo);
    test::ExpectSameTables(*demo, *made);
    EXPECT_EQ(made->RigGetConstraint(0), 0);
    EXPECT_EQ(made->RigGetMass(0), 1);
}

// Opening the demo's box and saving it again gives the same file: opening renumbers
// the automatic group the load renewed back to the file's -2.
TEST_F(BoxScript, OpenAndSaveKeepsTheFile) {
    editor::Editor editor;
    ASSERT_TRUE(editor.Open(demoBox));
    ASSERT_TRUE(editor.SaveBody(dir / "again.plb", {}));
    EXPECT_EQ(test::ReadBytes(dir / "again.plb"), test::ReadBytes(demoBox));
}

}  // namespace
}  // namespace pliant
