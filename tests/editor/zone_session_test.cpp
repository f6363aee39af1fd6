// The cave script: a HOLE cave and a FILL rock, saved, opened again and played with
// boxes dropped into the cave. They come to rest inside the cave, out of the rock.
#include <gtest/gtest.h>

#include <cmath>

#include <editor/editor_support.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/core/physics.hpp>
#include <sandbox/editor/playback.hpp>
#include <support/world_fixture.hpp>
#include <zones/same_zone.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

// Even-odd test of a point against a polygon of world vertices x0, y0, x1, y1, ...
bool Inside(const std::vector<float>& poly, float x, float y) {
    bool inside = false;
    const std::size_t n = poly.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = poly[2 * i], yi = poly[2 * i + 1], xj = poly[2 * j], yj = poly[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// The zone's outline in the world: its transformed vertices plus its position.
std::vector<float> WorldOutline(TZone& zone) {
    std::vector<float> outline = zone.GetArea();
    for (std::size_t k = 0; k < outline.size(); k += 2) {
        outline[k] += zone.GetX();
        outline[k + 1] += zone.GetY();
    }
    return outline;
}

class CaveSession : public WorldTest {
protected:
    test::TempDir dir;
    editor::Editor made;

    void SetUp() override {
        WorldTest::SetUp();
        test::RunOrFail(made, test::ReadText(test::ScriptsDir() + "/cave.pledit"), dir.path.string());
    }
};

// What the script saved is what the library reads: the same zones the editor builds.
TEST_F(CaveSession, FilesHoldTheEditedZones) {
    ASSERT_EQ(made.Doc().zones.size(), 2u);
    for (const char* file : {"cave.plz", "rock.plz"}) {
        SCOPED_TRACE(file);
        editor::Editor opened;
        ASSERT_TRUE(opened.Open(dir / file));
        const std::size_t index = std::string(file) == "cave.plz" ? 0 : 1;
        EXPECT_EQ(opened.Doc().zones[0], made.Doc().zones[index]);
        Ref<TZone> loaded = TZone::Load(dir / file);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetStyle(), index == 0 ? TZone::HOLE : TZone::FILL);
    }
}

TEST_F(CaveSession, DroppedBoxesComeToRestInsideTheCave) {
    editor::Editor editor;
    ASSERT_TRUE(editor.Open(dir / "cave.plz"));
    ASSERT_TRUE(editor.Open(dir / "rock.plz"));
    ASSERT_TRUE(editor.Open(test::SourcePath("demo/media/box.plb")));
    editor::Playback playback;
    std::string why;
    ASSERT_TRUE(playback.Start(editor.Doc(), {}, why)) << why;
    ASSERT_EQ(playback.Zones().size(), 2u);
    for (const float x : {170.0f, 260.0f, 580.0f, 650.0f}) ASSERT_TRUE(playback.Drop(x, 150.0f));
    playback.Step(1200);

    const std::vector<float> cave = WorldOutline(*playback.Zones()[0]);
    const std::vector<float> rock = WorldOutline(*playback.Zones()[1]);
    int resting = 0;
    for (const Ref<TAdvBody>& box : playback.Bodies()) {
        for (int s = 0; s <= box->MassMaxIndex(); ++s) {
            const float x = box->MassGetX(s), y = box->MassGetY(s);
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
            EXPECT_TRUE(Inside(cave, x, y)) << "mass " << s << " at " << x << ", " << y;
            EXPECT_FALSE(Inside(rock, x, y)) << "mass " << s << " at " << x << ", " << y;
            resting += std::fabs(box->MassGetVX(s)) < 0.05f && std::fabs(box->MassGetVY(s)) < 0.05f;
        }
        // Each box fell: its centre stands well below where it was dropped.
        EXPECT_GT(box->GetY(), 300.0f);
    }
    EXPECT_EQ(resting, 5 * static_cast<int>(playback.Bodies().size()));
}

}  // namespace
}  // namespace pliant
