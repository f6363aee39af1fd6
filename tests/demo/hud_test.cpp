/*
 * Pins down the words of the on-screen readout and the way they are drawn. One test feeds fixed
 * step times to the two text functions. The other installs a recording backend, draws once and
 * compares the records with the expected lines, positions, origin and colour. The backend has to
 * be set before the drawing call, or the recorder would have nothing to compare.
 */
#include <string>

#include <gtest/gtest.h>

#include <demo/hud.hpp>
#include <pliant/platform/recording_backend.hpp>

#include "demo/demo_fixture.hpp"

namespace demo::test {
namespace {

using namespace pliant;

// The rate is a million divided by the microseconds with the fraction dropped, so 412 gives 2427
// and 1234567 gives 0. Zero cannot be divided by and has a text of its own.
TEST(HudText, StepTimeAndFrameRate) {
    struct Case {
        long long micros;
        const char* updateTime;
        const char* fps;
    };
    const Case cases[] = {
        {0, "Update time: 0.000 ms", "FPS: >1000000"},  // shorter than the clock can tell
        {1, "Update time: 0.001 ms", "FPS: 1000000"},
        {412, "Update time: 0.412 ms", "FPS: 2427"},
        {1000, "Update time: 1.000 ms", "FPS: 1000"},
        {3001, "Update time: 3.001 ms", "FPS: 333"},
        {1234567, "Update time: 1234.567 ms", "FPS: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.micros);
        EXPECT_EQ(UpdateTimeText(c.micros), c.updateTime);
        EXPECT_EQ(FpsText(c.micros), c.fps);
    }
}

using HudTest = DemoWorld;

TEST_F(HudTest, SixWhiteLinesAtTheLeftEdgeWhateverTheCallersOrigin) {
    BoxSpawner boxes(boxBody);
    for (int frame = 0; frame < 11; ++frame) boxes.Frame(true);

    Ref<gfx::RecordingBackend> recorder = gfx::RecordingBackend::New();
    gfx::SetBackend(recorder);
    // Neither this origin nor this colour may show up in the records: DrawHud has to set 0, 0 and
    // white itself.
    gfx::SetOrigin(100.0f, 50.0f);
    gfx::SetColor(10, 20, 30);
    DrawHud(boxes, 2500);

    const struct {
        float y;
        const char* text;
    } expected[] = {
        {5, "Number of Boxes: 1"},     {20, "Number of Masses: 5"},  {35, "Number of Constraints: 8"},
        {65, "Update time: 2.500 ms"}, {80, "FPS: 400"},             {110, "Hold [SPACE] to create boxes"},
    };
    ASSERT_EQ(recorder->records.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const gfx::DrawRecord& record = recorder->records[i];
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(record.kind, gfx::DrawRecord::Kind::Text);
        EXPECT_EQ(record.text, expected[i].text);
        EXPECT_EQ(record.x, 5.0f);
        EXPECT_EQ(record.y, expected[i].y);
        EXPECT_EQ(record.state.originX, 0.0f);
        EXPECT_EQ(record.state.originY, 0.0f);
        EXPECT_EQ(record.state.red, 255);
        EXPECT_EQ(record.state.green, 255);
        EXPECT_EQ(record.state.blue, 255);
    }
}

}  // namespace
}  // namespace demo::test
