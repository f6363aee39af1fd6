// Moving, turning and scaling the selected masses of the box (centre (400, 300),
// corners 10 units out along both axes).
#include <gtest/gtest.h>

#include <editor/editor_support.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

struct Transform {
    const char* name;
    std::function<editor::Outcome(editor::Editor&)> apply;
    float x1, y1;  // where corner mass 1, at (390, 290), goes
    float x4, y4;  // where corner mass 4, at (410, 310), goes
    float edgeRest;  // rest length of constraint 0 (masses 1 and 2) afterwards
};

TEST_F(WorldTest, SelectionTransforms) {
    const Transform cases[] = {
        {"move", [](editor::Editor& e) { return e.MoveSelection(5, -3); }, 395, 287, 415, 307, 20},
        {"rotate a quarter clockwise", [](editor::Editor& e) { return e.RotateSelection(90); }, 410, 290, 390, 310,
         20},
        {"scale", [](editor::Editor& e) { return e.ScaleSelection(2); }, 380, 280, 420, 320, 40},
    };
    for (const Transform& c : cases) {
        SCOPED_TRACE(c.name);
        editor::Editor editor;
        ASSERT_TRUE(editor.Open(test::SourcePath("demo/media/box.plb")));
        ASSERT_TRUE(editor.SelectAll());
        ASSERT_TRUE(c.apply(editor));
        const editor::EditBody& body = editor.Doc().body;
        EXPECT_NEAR(body.masses[1]->x, c.x1, 1e-3);
        EXPECT_NEAR(body.masses[1]->y, c.y1, 1e-3);
        EXPECT_NEAR(body.masses[4]->x, c.x4, 1e-3);
        EXPECT_NEAR(body.masses[4]->y, c.y4, 1e-3);
        EXPECT_NEAR(body.constraints[0]->restLength, c.edgeRest, 1e-4);
        EXPECT_EQ(editor.Commands().UndoCount(), 2);  // the open and the transform
    }
}

// Constraints reaching out of the selection keep their rest length when it scales.
TEST_F(WorldTest, ScalingPartOfTheBodyKeepsTheConstraintsLeavingIt) {
    editor::Editor editor;
    ASSERT_TRUE(editor.Open(test::SourcePath("demo/media/box.plb")));
    const editor::EditBody before = editor.Doc().body;
    ASSERT_TRUE(editor.Select({1, 2}));
    ASSERT_TRUE(editor.ScaleSelection(3));
    const editor::EditBody& after = editor.Doc().body;
    EXPECT_FLOAT_EQ(after.constraints[0]->restLength, 3 * before.constraints[0]->restLength);  // 1-2
    EXPECT_EQ(after.constraints[1]->restLength, before.constraints[1]->restLength);            // 3-1
    EXPECT_EQ(after.masses[0], before.masses[0]);
}

}  // namespace
}  // namespace pliant
