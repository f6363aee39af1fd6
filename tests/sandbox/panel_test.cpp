// The side panel driven as a person drives it: scripted clicks at the panel's buttons
// (which must reach ImGui, not the world behind it), its keys, and screenshots of it
// at the window's size, 1280 x 800. Needs a display (Xvfb under scripts/test.sh).
//
// The clicks name window pixels where the panel puts its buttons at that size, with
// the Edit mode's one-line answer at the top and the Add mass tool's two fields; a
// change of the panel's layout moves them, and these tests say so by failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <pliant/pliant.hpp>
#include <sandbox/sandbox_runs.hpp>
#include <sandbox/screen_pixels.hpp>
#include <sandbox/core/window_layout.hpp>

namespace sandbox {
namespace {

namespace fs = std::filesystem;
using namespace pliant;

using test_runs::RunSandbox;

// Window pixels of the Edit panel's buttons, in the layout described above.
struct Point {
    int x, y;
};
constexpr Point PLAY_BUTTON{965, 77};
constexpr Point SAVE_BODY_BUTTON{983, 318};
constexpr Point SAVE_ZONE_BUTTON{1062, 318};
constexpr Point ADD_ZONE_BUTTON{1077, 683};

// A click at a window pixel: the pointer comes first, then the button goes down and
// up, each on a frame of its own, as a person's click reaches the panel.
std::string ClickAt(int frame, Point p) {
    std::ostringstream s;
    s << frame << " move " << p.x << " " << p.y << "\n"
      << frame + 1 << " press left " << p.x << " " << p.y << "\n"
      << frame + 2 << " release left " << p.x << " " << p.y << "\n";
    return s.str();
}

std::string ClickWorld(int frame, int x, int y) {
    std::ostringstream s;
    s << frame << " press left world " << x << " " << y << "\n" << frame + 1 << " release left world " << x << " " << y << "\n";
    return s.str();
}

// Two masses made with the Add mass tool (key 2), the answer "add mass 1" on top.
const std::string TWO_MASSES = "2 key 2\n" + ClickWorld(3, 300, 250) + ClickWorld(5, 420, 250);

std::string Quote(const fs::path& path) {
    std::string quoted = "\"";
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// Runs the program in the Edit mode with `script` inside `dir` (so the panel's paths,
// relative, land there) and returns the report's first "edit" line as name-value pairs.
std::map<std::string, double> RunEdit(const fs::path& dir, const std::string& script, int frames,
                                      const std::string& more = "") {
    std::ofstream(dir / "input.txt") << script;
    const fs::path report = dir / "report.txt";
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const int code = RunSandbox("--mode edit --script input.txt --frames " + std::to_string(frames) + " --report " +
                                Quote(report) + more);
    fs::current_path(before);
    EXPECT_EQ(code, 0);
    std::map<std::string, double> values;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != "edit") continue;
        std::string name;
        double value = 0;
        while (words >> name >> value) values[name] = value;
    }
    return values;
}

TEST(Panel, ScriptedClicksOnTheSaveButtonsSaveTheBodyAndTheZoneEachToItsOwnPath) {
    const fs::path dir = test_runs::TestDir("panel-save");
    // Save body, Add zone (a LOOP), three vertices with the Zone tool (key 4), back to
    // the Add mass tool (key 2) so the panel is laid out as before, Save zone. A click
    // that went to the world instead would add a mass there.
    const std::string script = TWO_MASSES + ClickAt(8, SAVE_BODY_BUTTON) + ClickAt(12, ADD_ZONE_BUTTON) + "16 key 4\n" +
                               ClickWorld(17, 200, 400) + ClickWorld(19, 500, 400) + ClickWorld(21, 350, 500) +
                               "24 key 2\n" + ClickAt(25, SAVE_ZONE_BUTTON);
    const auto report = RunEdit(dir, script, 30);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.at("masses"), 2) << "a click on the panel reached the world";
    EXPECT_EQ(report.at("zones"), 1);
    ASSERT_TRUE(fs::exists(dir / "box.plb")) << "Save body did nothing";
    EXPECT_TRUE(fs::exists(dir / "zone.plz")) << "Save zone did not write the zone's own path";
}

TEST(Panel, CtrlSSavesTheBodyWhereThePanelSays) {
    const fs::path dir = test_runs::TestDir("panel-ctrl-s");
    const auto report = RunEdit(dir, TWO_MASSES + "8 keydown CTRL\n8 key S\n9 keyup CTRL\n", 11);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.at("masses"), 2);
    EXPECT_TRUE(fs::exists(dir / "box.plb"));
}

// The mode switch's "Play" and the Edit panel's Play button once shared ImGui's id, and
// the switch, drawn first, swallowed the button's clicks.
TEST(Panel, ThePlayButtonPlaysAndStopStops) {
    const fs::path dir = test_runs::TestDir("panel-play");
    // Play on frame 9, Stop (in the same place) on frame 19: ten steps between.
    const auto report = RunEdit(dir, TWO_MASSES + ClickAt(7, PLAY_BUTTON) + ClickAt(17, PLAY_BUTTON), 24);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.at("played"), 10);
    EXPECT_EQ(report.at("masses"), 2);
}

using test_pixels::PixelAt;
using test_pixels::Rgb;

// ImGui's text, white or greyed, and nothing else of its dark style: grey and light.
bool IsText(const Rgb& p) {
    const int low = std::min({p.r, p.g, p.b}), high = std::max({p.r, p.g, p.b});
    return low >= 100 && high - low <= 12;
}

// Pixels in columns [x0, x1) of rows [y0, y1) that pass `test`.
template <class Test>
int Count(const TImage& image, int x0, int x1, int y0, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += test(PixelAt(image, x, y));
    }
    return n;
}

// The panel's windows keep a scrollbar at 1280 x 800: ImGui clips their content 4
// pixels left of it and lays it out 8 pixels left of it, so the 4 columns between hold
// text only when a line runs past the edge and is cut.
constexpr int SCROLLBAR_WIDTH = 14;
constexpr int CUT_COLUMNS_END = WINDOW_WIDTH - SCROLLBAR_WIDTH - 4;
constexpr int CUT_COLUMNS_BEGIN = CUT_COLUMNS_END - 4;

Ref<TImage> Screenshot(const fs::path& dir, const std::string& name, const std::string& args) {
    const fs::path shot = dir / (name + ".png");
    EXPECT_EQ(RunSandbox(args + " --screenshot " + Quote(shot)), 0) << name;
    Ref<TImage> image = TImage::Load(shot.string());
    EXPECT_TRUE(image && image->width == WINDOW_WIDTH && image->height == WINDOW_HEIGHT) << name;
    return image;
}

// A FILL zone, current, white as a new zone is: the Edit panel then shows the zone's
// properties, and the view the zone with its vertices.
fs::path FillZoneScript(const fs::path& dir) {
    const fs::path script = dir / "fill.pledit";
    std::ofstream(script) << "zone FILL\nzone-vertex 100 100\nzone-vertex 400 120\nzone-vertex 300 400\n";
    return script;
}

TEST(Panel, AtTheWindowsSizeNoLineIsCutAtThePanelsEdge) {
    const fs::path dir = test_runs::TestDir("panel-edge");
    const struct {
        std::string name, args;
    } cases[] = {
        {"play", "--scene events --frames 30"},
        {"edit-zone", "--mode edit --edit-script " + Quote(FillZoneScript(dir)) + " --edit-out " + Quote(dir) +
                          " --frames 3"},
    };
    for (const auto& c : cases) {
        const Ref<TImage> image = Screenshot(dir, c.name, c.args);
        ASSERT_TRUE(image);
        // The columns hold the scrollbar's gap, not text, when the scrollbar is there.
        EXPECT_EQ(Count(*image, CUT_COLUMNS_BEGIN, CUT_COLUMNS_END, 0, WINDOW_HEIGHT, IsText), 0)
            << c.name << ": text cut at the panel's edge";
    }
}

TEST(Panel, TheWorldDoesNotShowThroughThePanel) {
    const fs::path dir = test_runs::TestDir("panel-opaque");
    // A right drag pans the soft boxes, their floor and the world's bounds 400 pixels
    // right, under the panel.
    std::ofstream(dir / "pan.txt") << "2 press right 300 400\n3 move 500 400\n4 move 700 400\n5 release right 700 400\n";
    const Ref<TImage> image =
        Screenshot(dir, "soft-boxes", "--scene soft-boxes --frames 30 --script " + Quote(dir / "pan.txt"));
    ASSERT_TRUE(image);
    // The panel's left margin, between its border and its widgets, inside its two
    // windows' borders and below their title bars: one colour, whatever the world
    // behind has.
    const int left = WINDOW_WIDTH - PANEL_WIDTH + 1;
    const int plotsTop = static_cast<int>(WINDOW_HEIGHT * PANEL_SHARE);
    constexpr int TITLE_HEIGHT = 20;
    std::set<Rgb> colours;
    for (int y = 0; y < WINDOW_HEIGHT; ++y) {
        const bool controls = y >= TITLE_HEIGHT && y < plotsTop - 1;
        const bool plots = y >= plotsTop + TITLE_HEIGHT && y < WINDOW_HEIGHT - 2;
        if (!controls && !plots) continue;
        for (int x = left; x < left + 3; ++x) colours.insert(PixelAt(*image, x, y));
    }
    std::ostringstream seen;
    for (const Rgb& c : colours) seen << " (" << c.r << " " << c.g << " " << c.b << ")";
    EXPECT_EQ(colours.size(), 1u) << seen.str();
}

TEST(Panel, ANewFillZoneIsSeeThroughAndItsVerticesShow) {
    const fs::path dir = test_runs::TestDir("panel-fill");
    const Ref<TImage> image = Screenshot(dir, "fill",
                                         "--mode edit --edit-script " + Quote(FillZoneScript(dir)) + " --edit-out " +
                                             Quote(dir) + " --frames 3");
    ASSERT_TRUE(image);
    const int world = WINDOW_WIDTH - PANEL_WIDTH;
    // The zone covers a good part of the view; white only along its outline and on its
    // vertices.
    const int white = Count(*image, 0, world, 0, WINDOW_HEIGHT, [](const Rgb& p) { return p.r + p.g + p.b == 765; });
    EXPECT_LT(white, 6000) << "the fill is painted solid white";
    // Each of the three vertices' squares has a dark rim that sets it off the fill.
    const int rims = Count(*image, 0, world, 0, WINDOW_HEIGHT, [](const Rgb& p) { return p.r + p.g + p.b == 0; });
    EXPECT_GT(rims, 3 * 40) << "no vertex stands out";
}

// The wheel turned over the panel scrolls the panel, not the view. The pointer is moved
// on the first frame, before the window's own first pointer event, which must not move
// it back.
TEST(Panel, TheWheelOverThePanelLeavesTheView) {
    const fs::path dir = test_runs::TestDir("panel-wheel");
    std::ofstream(dir / "wheel.txt") << "1 move 1100 600\n4 wheel -20\n";
    const Ref<TImage> image =
        Screenshot(dir, "wheel",
                   "--mode edit --edit-script " + Quote(FillZoneScript(dir)) + " --edit-out " + Quote(dir) +
                       " --script " + Quote(dir / "wheel.txt") + " --frames 8");
    ASSERT_TRUE(image);
    // The faded fill still covers much of the view, as the edit script's fit left it.
    const int fill = Count(*image, 0, WINDOW_WIDTH - PANEL_WIDTH, 0, WINDOW_HEIGHT,
                           [](const Rgb& p) { return p.r > 120 && p.r < 200 && std::abs(p.r - p.b) < 12; });
    EXPECT_GT(fill, 50000) << "the view zoomed out";
}

}  // namespace
}  // namespace sandbox
