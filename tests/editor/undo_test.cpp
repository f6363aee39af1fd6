// Every edit is a command: undo walks back through exactly the documents the edits
// left, redo forward again, and a new edit after an undo drops what was undone.
#include <gtest/gtest.h>

#include <bodies/same_tables.hpp>
#include <editor/editor_support.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <sandbox/editor/body_builder.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using editor::Document;
using editor::Editor;
using testing::WorldTest;

// GoogleTest builds this fixture anew for each test, so every test starts with its own Editor, an
// empty undo list and its own directory for the files it saves.
class Undo : public WorldTest {
protected:
    Editor editor;
    test::TempDir dir;

    // `line` may hold several commands separated by newlines, as the set-ups below do.
    void Run(const std::string& line) { test::RunOrFail(editor, line, dir.path.string()); }
};

// A mixed session. Selection lines change no document and record no command.
const char* const SESSION[] = {
    "mass 100 100 10 1",
    "mass 200 100 10 2 friction 0.3 name left",
    "mass 150 180 12 1 group 4",
    "connect 0 1",
    "connect 1 2 rest 50 stiffness 0.5 name spring",
    "image crate.png flags 3 handle 30 30",
    "rig 0 1 0 angle 15 color 255 128 0 alpha 0.5 blend 3",
    "mass-radius 2 20",
    "select 0 2",
    "move 10 -5",
    "rotate 30",
    "scale 1.5",
    "con-stiffness 0 0.25",
    "zone HOLE",
    "zone-vertex 0 0",
    "zone-vertex 100 0",
    "zone-insert 1 50 -20",
    "zone-move-vertex 0 -5 -5",
    "zone-delete-vertex 2",
    "zone-style FILL",
    "zone-level 3",
    "zone-color 10 20 30",
    "zone-picture crate.png",
    "zone-picture-scale 2 2",
    "delete-mass 1",
    "delete-image 0",
    "body-name crate",
    "zone LINE",
    "delete-zone 0",
    "new",
};

TEST_F(Undo, WalksBackAndForthThroughEveryEdit) {
    std::vector<Document> before, after;
    for (const char* line : SESSION) {
        // Taken before the line runs, because both outcomes are judged against it: no command must
        // mean no change, and one command must mean a change.
        const Document was = editor.Doc();
        const int commands = editor.Commands().UndoCount();
        Run(line);
        // Lines that record nothing are skipped here and leave no entry in `before` and `after`,
        // so index k in both lists is also the index of command k in the undo list.
        if (editor.Commands().UndoCount() == commands) {
            EXPECT_EQ(editor.Doc(), was) << line << " recorded no command but changed the document";
            continue;
        }
        // Exactly one command per line: a line that recorded two would shift every later index, so
        // the test stops here instead of comparing the wrong documents.
        ASSERT_EQ(editor.Commands().UndoCount(), commands + 1) << line;
        EXPECT_NE(editor.Doc(), was) << line;
        before.push_back(was);
        after.push_back(editor.Doc());
    }
    ASSERT_EQ(static_cast<int>(before.size()), editor.Commands().UndoCount());
    // Undoing command k must give the document that stood just before it. The index is a signed
    // int because the loop ends by passing below 0.
    for (int k = static_cast<int>(before.size()) - 1; k >= 0; --k) {
        ASSERT_TRUE(editor.Undo()) << "command " << k;
        EXPECT_EQ(editor.Doc(), before[k]) << "undo of " << editor.Commands().Label(k);
    }
    // With every command undone a further Undo reports false; the Redo after the second loop does
    // the same at the other end.
    EXPECT_FALSE(editor.Undo());
    // Starts from the document before the first command, so redoing command k must give what that
    // command left, in the order the edits were made.
    for (std::size_t k = 0; k < after.size(); ++k) {
        ASSERT_TRUE(editor.Redo()) << "command " << k;
        EXPECT_EQ(editor.Doc(), after[k]) << "redo of " << editor.Commands().Label(static_cast<int>(k));
    }
    EXPECT_FALSE(editor.Redo());
}

TEST_F(Undo, NewEditAfterUndoDropsTheRedoTail) {
    // Three masses make three commands. Two undos leave mass 0 and two commands to redo; the new
    // mass at y 50 then becomes mass 1, so the body ends with two masses, not four.
    Run("mass 0 0 5 1\nmass 10 0 5 1\nmass 20 0 5 1");
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Commands().RedoCount(), 2);
    Run("mass 0 50 5 1");
    EXPECT_EQ(editor.Commands().RedoCount(), 0);
    EXPECT_FALSE(editor.Redo());
    // An ASSERT, because the next line indexes mass 1 and must not run on a shorter list.
    ASSERT_EQ(editor.Doc().body.masses.size(), 2u);
    EXPECT_EQ(editor.Doc().body.masses[1]->y, 50.0f);
}

TEST_F(Undo, RefusedEditRecordsNothing) {
    Run("mass 0 0 5 1");
    const Document was = editor.Doc();
    // Three refusals with only mass 0 in the body: a constraint from a mass to itself, one to the
    // absent mass 7, and deleting the absent mass 3. The one command left in the list is the mass
    // line above.
    EXPECT_FALSE(editor.Connect(0, 0, std::nullopt, 1.0f));
    EXPECT_FALSE(editor.Connect(0, 7, std::nullopt, 1.0f));
    EXPECT_FALSE(editor.DeleteMass(3));
    EXPECT_EQ(editor.Doc(), was);
    EXPECT_EQ(editor.Commands().UndoCount(), 1);
}

struct Label {
    const char* line;
    const char* label;  // the command the line records, "" for none
};

// The undo list names what each change did; a change to the value already there
// records nothing.
TEST_F(Undo, LabelsNameTheChange) {
    // Gives every case something to act on: masses 0 and 1, constraint 0, and zone 0 with a single
    // vertex, which is why the last case adds vertex 1.
    Run("mass 0 0 5 1\nmass 10 0 5 1\nconnect 0 1\nzone FILL\nzone-vertex 0 0");
    // The cases share one editor and depend on their order: the second "mass-radius 0 8" records
    // nothing only because the first already set 8. Likewise "mass-position 1 10 0" repeats the
    // position mass 1 was created with.
    const Label cases[] = {
        {"mass-radius 0 8", "change mass 0: radius"},
        {"mass-radius 0 8", ""},
        {"mass-position 1 10 0", ""},
        {"mass-frozen 1 1", "change mass 1: frozen"},
        {"con-stiffness 0 0.5", "change constraint 0: stiffness"},
        {"zone-style HOLE", "change style of zone 0"},
        {"zone-color 255 255 255", ""},
        {"zone-vertex 5 5", "add vertex 1 of zone 0"},
    };
    for (const Label& c : cases) {
        SCOPED_TRACE(c.line);
        // Counted afresh for each case, since the commands of earlier cases stay in the list.
        const int commands = editor.Commands().UndoCount();
        Run(c.line);
        if (*c.label == 0) {
            EXPECT_EQ(editor.Commands().UndoCount(), commands);
            continue;
        }
        EXPECT_EQ(editor.Commands().UndoCount(), commands + 1);
        EXPECT_EQ(editor.Commands().UndoLabel(), c.label);
    }
}

// Mass 1 of the box is a corner used by constraints 0, 1, 2 and 6 and by the rig.
class DeleteUsedMass : public Undo {
protected:
    // If the box can't be opened, the fatal failure here makes GoogleTest skip the test body, so
    // the tests below can rely on its masses being there.
    void SetUp() override {
        Undo::SetUp();
        ASSERT_TRUE(editor.Open(test::SourcePath("demo/media/box.plb")));
    }
};

TEST_F(DeleteUsedMass, TakesWhatUsesItAndSaysSo) {
    // The outcome tests true when the edit was made, and its message names the constraints and
    // rigs that went with the mass. The same text becomes the undo label.
    const editor::Outcome done = editor.DeleteMass(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(done.message, "delete mass 1 (constraints 0 1 2 6, rigs 0)");
    EXPECT_EQ(editor.Commands().UndoLabel(), done.message);
}

// The editor removes what the library's own MassRemove removes, and saves a file the
// library reads back into those very tables.
TEST_F(DeleteUsedMass, LeavesWhatTheLibraryLeaves) {
    // Both sides start from the same file and remove the same index. The comparison then goes both
    // ways: the library's body is read into the editor's form, and the editor's saved file is
    // loaded by the library and its tables compared.
    ASSERT_TRUE(editor.DeleteMass(1));
    Ref<TAdvBody> library = TAdvBody::Load(test::SourcePath("demo/media/box.plb"), 0);
    ASSERT_TRUE(library);
    library->MassRemove(1);
    const editor::EditBody expected = editor::ReadBody(*library);
    EXPECT_EQ(editor.Doc().body.masses, expected.masses);
    EXPECT_EQ(editor.Doc().body.constraints, expected.constraints);
    EXPECT_EQ(editor.Doc().body.rigs, expected.rigs);
    ASSERT_TRUE(editor.SaveBody(dir / "cut.plb", {}));
    Ref<TAdvBody> saved = TAdvBody::Load(dir / "cut.plb", 0);
    ASSERT_TRUE(saved);
    test::ExpectSameTables(*library, *saved);
}

TEST_F(DeleteUsedMass, UndoBringsAllOfItBack) {
    const Document was = editor.Doc();
    ASSERT_TRUE(editor.DeleteMass(1));
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Doc(), was);
    // Equal bytes ask for more than equal documents: the restored body must also be written out
    // exactly as the original file was, order of records included.
    ASSERT_TRUE(editor.SaveBody(dir / "back.plb", {}));
    EXPECT_EQ(test::ReadBytes(dir / "back.plb"), test::ReadBytes(test::SourcePath("demo/media/box.plb")));
}

TEST_F(DeleteUsedMass, DeletingTheSelectionIsOneCommand) {
    const Document was = editor.Doc();
    // The message lists constraints 0 1 2 6, those of mass 1, before 4 5 7, so they are not sorted
    // by number, and none is named twice.
    ASSERT_TRUE(editor.Select({1, 4}));
    const editor::Outcome done = editor.DeleteSelection();
    ASSERT_TRUE(done);
    EXPECT_EQ(done.message, "delete masses 1 4 (constraints 0 1 2 6 4 5 7, rigs 0)");
    EXPECT_TRUE(editor.Selection().empty());
    // A single Undo has to bring back both masses and all that went with them, which shows that
    // the deletion was recorded as one command.
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Doc(), was);
}

}  // namespace
}  // namespace pliant
