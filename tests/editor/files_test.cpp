// Opening and saving: files the library refuses change nothing that is open, saves
// that cannot complete keep the old file, and older body versions save as the current.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <editor/editor_support.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

namespace fs = std::filesystem;
using editor::Document;
using editor::Editor;
using testing::WorldTest;

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class Files : public WorldTest {
protected:
    Editor editor;
    test::TempDir dir;
    const std::string demoBox = test::SourcePath("demo/media/box.plb");

    void SetUp() override {
        WorldTest::SetUp();
        // Something open that a failed open must leave alone: the box and a zone.
        ASSERT_TRUE(editor.Open(demoBox));
        test::RunOrFail(editor, "zone LOOP\nzone-vertex 0 0\nzone-vertex 10 0\nzone-vertex 10 10", dir.path.string());
        ASSERT_TRUE(editor.SaveZone(0, dir / "good.plz", {}));
    }
};

struct BadFile {
    const char* name;
    const char* file;  // written into the test's folder
    std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& box,
                                            const std::vector<std::uint8_t>& zone)>
        bytes;
    TErrorCode code;
};

TEST_F(Files, FailedOpenChangesNothing) {
    const std::vector<std::uint8_t> box = test::ReadBytes(demoBox);
    const std::vector<std::uint8_t> zone = test::ReadBytes(dir / "good.plz");
    const std::vector<std::uint8_t> png = test::ReadBytes(test::ScriptsDir() + "/crate.png");
    auto cut = [](const std::vector<std::uint8_t>& bytes, std::size_t n) {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n));
    };
    const BadFile cases[] = {
        {"missing", nullptr, nullptr, TErrorCode::CANNOT_OPEN},
        {"picture as a body", "crate.plb", [&](auto&, auto&) { return png; }, TErrorCode::WRONG_MAGIC},
        {"picture as a zone", "crate.plz", [&](auto&, auto&) { return png; }, TErrorCode::WRONG_MAGIC},
        {"body cut short", "short.plb", [&](auto& b, auto&) { return cut(b, 300); }, TErrorCode::DATA_ENDS_EARLY},
        {"body with a negative count", "negative.plb",
         [&](auto& b, auto&) {
             std::vector<std::uint8_t> bad = b;
             for (int k = 0; k < 4; ++k) bad[10 + k] = 0xFF;  // the mass count
             return bad;
         },
         TErrorCode::HOSTILE_DATA},
        {"zone cut short", "short.plz", [&](auto&, auto& z) { return cut(z, 40); }, TErrorCode::DATA_ENDS_EARLY},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.file ? dir / c.file : dir / "nothing-here.plb";
        if (c.bytes) WriteBytes(path, c.bytes(box, zone));
        const Document was = editor.Doc();
        const int commands = editor.Commands().UndoCount();
        const int current = editor.CurrentZone();
        const editor::Outcome opened = editor.Open(path);
        EXPECT_FALSE(opened);
        EXPECT_EQ(LastError().code, c.code);
        EXPECT_EQ(opened.message, LastError().message);
        EXPECT_NE(opened.message.find(c.file ? c.file : "nothing-here.plb"), std::string::npos) << opened.message;
        EXPECT_EQ(editor.Doc(), was);
        EXPECT_EQ(editor.Commands().UndoCount(), commands);
        EXPECT_EQ(editor.CurrentZone(), current);
    }
}

TEST_F(Files, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(editor.SaveBody(dir / "box.plb", {}));
    const std::vector<std::uint8_t> oldBody = test::ReadBytes(dir / "box.plb");
    const std::vector<std::uint8_t> oldZone = test::ReadBytes(dir / "good.plz");
    ASSERT_TRUE(editor.SelectAll());
    ASSERT_TRUE(editor.MoveSelection(5, 5));
    ASSERT_TRUE(editor.DeleteZoneVertex(2));
    ASSERT_TRUE(editor.DeleteZoneVertex(1));  // one vertex left: no zone file can hold it

    // A directory where the separate picture would go: nothing is put in place.
    fs::create_directory(dir / "box_img0.png");
    const editor::Outcome body = editor.SaveBody(dir / "box.plb", {false, true});
    EXPECT_FALSE(body);
    EXPECT_NE(body.message.find("box_img0.png"), std::string::npos) << body.message;
    EXPECT_EQ(test::ReadBytes(dir / "box.plb"), oldBody);

    fs::create_directory(dir / "folder.plb");
    const editor::Outcome folder = editor.SaveBody(dir / "folder.plb", {});
    EXPECT_FALSE(folder);
    EXPECT_EQ(LastError().code, TErrorCode::SAVE_FAILED);

    const editor::Outcome zone = editor.SaveZone(0, dir / "good.plz", {});
    EXPECT_FALSE(zone);
    EXPECT_NE(zone.message.find("fewer than two vertices"), std::string::npos) << zone.message;
    EXPECT_EQ(test::ReadBytes(dir / "good.plz"), oldZone);

    EXPECT_FALSE(editor.SaveBody(dir / "no/such/folder/box.plb", {}));
}

// The box in the older layouts: B111 (same fields), B110 (no picture storage byte, so
// the picture is a separate file) and BODY (neither that byte nor the rig's style,
// whose values the box's rig has anyway). Each opens and saves as today's box.plb.
TEST_F(Files, OlderVersionsSaveAsTheCurrentOne) {
    Ref<TAdvBody> box = TAdvBody::Load(demoBox, 0);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->Save(dir / "old.plb", 0, 0), 0);  // picture beside: old_img0.png
    const std::vector<std::uint8_t> separate = test::ReadBytes(dir / "old.plb");
    // The storage byte follows the name, the five masses and eight constraints.
    const std::size_t storageByte = 4 + 6 + 4 + 5 * 43 + 4 + 4 + 8 * 25 + 4;
    ASSERT_EQ(separate[storageByte], 0);
    // The rig's style (scale, colour, alpha, blend) sits before its name "Rig" and the end.
    const std::size_t rigStyle = separate.size() - 4 - 5 - 16;

    struct Old {
        const char* magic;
        bool storageByte;
        bool rigStyle;
    };
    for (const Old& old : {Old{"B111", true, true}, Old{"B110", false, true}, Old{"BODY", false, false}}) {
        SCOPED_TRACE(old.magic);
        std::vector<std::uint8_t> bytes = separate;
        if (!old.rigStyle) bytes.erase(bytes.begin() + rigStyle, bytes.begin() + rigStyle + 16);
        if (!old.storageByte) bytes.erase(bytes.begin() + storageByte);
        std::copy(old.magic, old.magic + 4, bytes.begin());
        WriteBytes(dir / "old.plb", bytes);
        Editor fresh;
        ASSERT_TRUE(fresh.Open(dir / "old.plb")) << LastError().message;
        ASSERT_TRUE(fresh.SaveBody(dir / "new.plb", {}));
        EXPECT_EQ(test::ReadBytes(dir / "new.plb"), test::ReadBytes(demoBox));
    }
}

TEST_F(Files, ZoneSavesAndOpensTheSame) {
    test::RunOrFail(editor,
                    "zone-style HOLE\nzone-level 6\nzone-friction 0.25\nzone-color 10 200 30\nzone-alpha 0.5\n"
                    "zone-blend 3\nzone-group 7\nzone-name \"the cave\"\nzone-position 100 50\nzone-angle 30\n"
                    "zone-scale 2 0.5\nzone-picture crate.png flags 1 handle 4 5 mask 255 0 255\n"
                    "zone-picture-scale 3 4",
                    dir.path.string());
    for (const bool embed : {true, false}) {
        SCOPED_TRACE(embed ? "embedded" : "beside");
        ASSERT_TRUE(editor.SaveZone(0, dir / "zone.plz", {embed, false}));
        Editor fresh;
        ASSERT_TRUE(fresh.Open(dir / "zone.plz"));
        ASSERT_EQ(fresh.Doc().zones.size(), 1u);
        editor::EditZone reopened = fresh.Doc().zones[0];
        const editor::EditZone& edited = editor.Doc().zones[0];
        ASSERT_TRUE(reopened.picture);
        EXPECT_EQ(reopened.picture->picture->pixels, edited.picture->picture->pixels);
        reopened.picture->picture = edited.picture->picture;  // the pixels are compared above
        reopened.picture->source = edited.picture->source;
        EXPECT_EQ(reopened, edited);
    }
}

}  // namespace
}  // namespace pliant
