// The side panel driven as a person drives it: scripted clicks at the panel's buttons
// (which must reach ImGui, not the world behind it) and its keys, at the window's size,
// 1280 x 800. Needs a display (Xvfb under scripts/test.sh).
//
// The clicks name window pixels where the panel puts its buttons at that size, with
// the Edit mode's one-line answer at the top and the Add mass tool's two fields; a
// change of the panel's layout moves them, and these tests say so by failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pliant/pliant.hpp>
#include <sandbox/sandbox_runs.hpp>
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

}  // namespace
}  // namespace sandbox
