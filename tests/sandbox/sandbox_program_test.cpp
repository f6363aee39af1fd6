// The sandbox program run as a person would not: each scene for 120 frames with a
// screenshot, a scripted drag, a scripted save and reload, and bad files to load.
// Needs a display (Xvfb under scripts/test.sh) for the windowed runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <bodies/same_tables.hpp>
#include <pliant/pliant.hpp>
#include <sandbox/sandbox_runs.hpp>
#include <sandbox/screen_pixels.hpp>
#include <sandbox/core/scene_registry.hpp>
#include <sandbox/core/window_layout.hpp>

namespace sandbox {
namespace {

namespace fs = std::filesystem;
using namespace pliant;

using test_runs::RunSandbox;
using test_runs::TestDir;

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// disk before a test starts the program that reads it. A file already there is replaced.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A file that cannot be opened gives an empty string, so a test looking for words in it fails at
// its own check instead of throwing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The report's lines, each split into words.
struct Report {
    std::map<std::string, long> counts;  // single-number lines: "masses 120"
    // One map for each "body" line, in the report's order; the body's number is itself stored
    // under "body".
    std::vector<std::map<std::string, double>> bodies;
    // Stays empty when the report has no "dragged" line, which the drag test takes to mean that no
    // mass was held at the end.
    std::map<std::string, double> dragged;
};

// Sorts lines by their first word and their length: two words make a count, longer "body" and
// "dragged" lines become name-value pairs, and the rest are passed over. A value that is not a
// number makes std::stol or std::stod throw, which fails the test that asked.
Report ReadReport(const fs::path& path) {
    Report r;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // The "scene" line is left out because its second word is a name, which std::stol would
        // throw on.
        if (w.size() == 2 && w[0] != "scene") r.counts[w[0]] = std::stol(w[1]);
        // The pointer into the vector is used only for this line, so a later emplace_back that
        // moves the maps does no harm.
        std::map<std::string, double>* target = w.size() > 2 && w[0] == "body" ? &r.bodies.emplace_back()
                                                : w.size() > 2 && w[0] == "dragged" ? &r.dragged
                                                                                   : nullptr;
        if (!target) continue;
        // A body line is pairs from its first word on: "body 0 x 250" gives body = 0 and x = 250.
        // "dragged" is a bare label in front of the pairs, so there the pairs start at word 1. The
        // bound k + 1 keeps a last word without a partner from being read past the end.
        for (std::size_t k = w[0] == "dragged" ? 1 : 0; k + 1 < w.size(); k += 2) (*target)[w[k]] = std::stod(w[k + 1]);
    }
    return r;
}

using test_pixels::PixelAt;
using test_pixels::Rgb;

// What a part of the screenshot holds: pixels unlike the clear colour, distinct colours
// and light (text) pixels.
struct Region {
    int drawn = 0, total = 0, light = 0;
    std::set<Rgb> colours;
};

// Looks at columns [x0, x1) over the image's full height, so two calls that share a border split
// the picture without counting a column twice. The colour named clear has to equal the one the
// program clears its window with; otherwise bare background would count as drawn.
Region Inspect(const TImage& image, int x0, int x1) {
    const Rgb clear{24, 26, 32};
    Region region;
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb p = PixelAt(image, x, y);
            ++region.total;
            // A difference in a single channel is enough; the comparison adds 0 or 1 to the count.
            region.drawn += p.r != clear.r || p.g != clear.g || p.b != clear.b;
            region.light += p.r > 200 && p.g > 200 && p.b > 200;
            region.colours.insert(p);
        }
    }
    return region;
}

// The scenes come from the registry, so one added there is run here without a change to this test.
// Each is judged twice: by the pixels of its last picture and by the counts in its report.
TEST(SandboxProgram, EverySceneRunsAndItsScreenshotShowsTheSceneAndThePanel) {
    const fs::path dir = TestDir("scenes");
    const SceneRegistry scenes = BuiltInScenes();
    for (const SceneEntry& scene : scenes.Entries()) {
        SCOPED_TRACE(scene.name);
        const fs::path shot = dir / (scene.name + ".png"), report = dir / (scene.name + ".txt");
        // Drawing the stress world's 80000 masses takes about a second a frame under
        // Xvfb's software renderer (120 frames took over two minutes): a few frames show it.
        const int frames = scene.name == "stress" ? 3 : 120;
        ASSERT_EQ(RunSandbox("--scene " + scene.name + " --frames " + std::to_string(frames) + " --screenshot \"" + shot.string() +
                             "\" --report \"" + report.string() + "\""),
                  0);
        Ref<TImage> image = TImage::Load(shot.string());
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, WINDOW_WIDTH);
        ASSERT_EQ(image->height, WINDOW_HEIGHT);
        // The panel takes the rightmost PANEL_WIDTH columns. Inspecting the two sides apart keeps
        // the panel's own pixels from passing for a drawn world: the world needs over 2% of its
        // pixels drawn, the panel over 90%.
        const Region world = Inspect(*image, 0, WINDOW_WIDTH - PANEL_WIDTH);
        const Region panel = Inspect(*image, WINDOW_WIDTH - PANEL_WIDTH, WINDOW_WIDTH);
        // The world: a good share drawn, in several colours (bounds, zones, bodies).
        EXPECT_GT(world.drawn, world.total / 50) << world.drawn << " of " << world.total;
        EXPECT_GE(world.colours.size(), 4u);
        // The panel: covered by ImGui's windows, with text on them.
        EXPECT_GT(panel.drawn, panel.total * 9 / 10) << panel.drawn << " of " << panel.total;
        EXPECT_GT(panel.light, 500);
        const Report r = ReadReport(report);
        // One step a frame: a world held or stopped early would report fewer. A count missing from
        // the report makes at() throw, so it cannot pass as zero.
        EXPECT_EQ(r.counts.at("steps"), frames);
        EXPECT_EQ(r.counts.at("exploded"), 0);
        EXPECT_EQ(r.counts.at("errors"), 0);
        EXPECT_GT(r.counts.at("masses"), 0);
    }
}

// Two runs of the same scene: the first finds where the box comes to rest, the second repeats
// those 100 frames and then grabs it there. This works only while a headless and a windowed run
// give the same motion.
TEST(SandboxProgram, AScriptedDragMovesTheMassAndBreaksNothingElse) {
    const fs::path dir = TestDir("drag");
    // Where the first box's middle is once the boxes have landed.
    ASSERT_EQ(RunSandbox("--headless --scene soft-boxes --frames 100 --report \"" + (dir / "before.txt").string() + "\""), 0);
    const Report before = ReadReport(dir / "before.txt");
    ASSERT_FALSE(before.bodies.empty());
    const double x = before.bodies[0].at("x"), y = before.bodies[0].at("y");
    // How far the pointer carries the mass, in world units.
    const double dx = 150, dy = -250;
    // Frames 1 .. 100 as above; the press comes on frame 101, before its step.
    std::ostringstream script;
    // The stream prints six significant digits, far finer than the 4 units allowed at the end.
    script << "101 press left world " << x << " " << y << "\n";
    // Thirty equal moves on frames 102 to 131, each 5 across and about 8.3 in y, so the pointer
    // never jumps the whole way at once; k = 30 lands on the full offset. No release follows, so
    // the mass is still held when the report is written, and frames 132 to 160 give it time to
    // catch up with the pointer.
    for (int k = 1; k <= 30; ++k) script << 101 + k << " move world " << x + dx * k / 30 << " " << y + dy * k / 30 << "\n";
    WriteText(dir / "drag.script", script.str());
    const fs::path report = dir / "after.txt";
    ASSERT_EQ(RunSandbox("--scene soft-boxes --frames 160 --script \"" + (dir / "drag.script").string() +
                         "\" --report \"" + report.string() + "\""),
              0);
    const Report after = ReadReport(report);
    ASSERT_FALSE(after.dragged.empty()) << "no mass held at the end";
    EXPECT_EQ(after.dragged.at("body"), 0);
    EXPECT_EQ(after.dragged.at("mass"), 0);  // the box's centre mass
    EXPECT_NEAR(after.dragged.at("x"), x + dx, 4.0);
    EXPECT_NEAR(after.dragged.at("y"), y + dy, 4.0);
    ASSERT_EQ(after.bodies.size(), before.bodies.size());
    for (const auto& body : after.bodies) {
        // Checked on each body, the dragged one included: the pull may stretch the box but not
        // tear at it.
        EXPECT_LT(body.at("maxstrain"), 0.3) << "body " << body.at("body");
    }
}

// Saves a world, loads it back, saves it again, and compares the two folders file by file.
TEST(SandboxProgram, AScriptedSaveAndReloadGivesTheSameTables) {
    const fs::path dir = TestDir("save");
    const fs::path a = dir / "a", b = dir / "b";
    // The load and the second save share frame 31 and run in the order written, so b holds what
    // was just loaded. A script's save and load take a path without spaces, so the build folder's
    // path must have none.
    WriteText(dir / "save.script", "30 save " + a.string() + "\n31 load " + a.string() + "\n31 save " + b.string() + "\n");
    const fs::path report = dir / "report.txt";
    ASSERT_EQ(RunSandbox("--headless --scene crates --script \"" + (dir / "save.script").string() + "\" --report \"" +
                         report.string() + "\""),
              0);
    const Report r = ReadReport(report);
    EXPECT_EQ(r.counts.at("errors"), 0);
    EXPECT_EQ(r.counts.at("bodies"), 19);  // the pyramid's 15 crates and 4 loose ones

    std::vector<fs::path> bodies;
    // Only the names are kept, since each is joined to both folders below; the order in which the
    // iterator gives them does not matter.
    for (const auto& e : fs::directory_iterator(a)) bodies.push_back(e.path().filename());
    ASSERT_EQ(bodies.size(), 20u);  // 19 bodies and the floor
    // The comparison loads the bodies into the test's own process, so it sets up a world here. The
    // Refs below live within one turn of the loop and are gone before TPhysics::Free.
    TPhysics::Create(1000, 700, 0, 0, 1);
    for (const fs::path& name : bodies) {
        SCOPED_TRACE(name.string());
        // Zone files are compared as text, character for character; body files are loaded and
        // compared by their tables.
        if (name.extension() == ".plz") {
            EXPECT_EQ(ReadText(a / name), ReadText(b / name));
            continue;
        }
        Ref<TAdvBody> first = TAdvBody::Load((a / name).string(), 0);
        Ref<TAdvBody> second = TAdvBody::Load((b / name).string(), 0);
        ASSERT_TRUE(first && second);
        test::ExpectSameTables(*first, *second);
    }
    TPhysics::Free();
}

// The folder holds one file that is refused and one that loads but cannot be simulated, so both
// kinds of failure meet in a single load.
TEST(SandboxProgram, FilesThatFailToLoadAreReportedAndTheWorldGoesOn) {
    const fs::path dir = TestDir("bad");
    const fs::path folder = dir / "world";
    fs::create_directories(folder);
    WriteText(folder / "body_000.plb", "not a body file");
    // A body whose mass stands nowhere: the world explodes at its first step.
    TPhysics::Create(1000, 700, 0, 0, 1);
    Ref<TAdvBody> body = TAdvBody::New();
    body->MassAdd(100, 100, 1, 5, 0.5f, -1);
    body->MassAdd(std::nanf(""), 100, 1, 5, 0.5f, -1);
    // Ties the good mass to the one whose x is not a number.
    body->ConAdd(0, 1, 10, 1);
    ASSERT_EQ(body->Save((folder / "body_001.plb").string(), 0, 1), 0);
    TPhysics::Free();
    WriteText(dir / "load.script", "2 load " + folder.string() + "\n");
    const fs::path report = dir / "report.txt", errors = dir / "stderr.txt";
    ASSERT_EQ(RunSandbox("--scene soft-boxes --frames 10 --script \"" + (dir / "load.script").string() +
                             "\" --report \"" + report.string() + "\"",
                         errors),
              0);
    const Report r = ReadReport(report);
    // Only body_001 got in: the refused file neither stops the load nor leaves a body behind.
    EXPECT_EQ(r.counts.at("bodies"), 1);
    EXPECT_EQ(r.counts.at("exploded"), 1);
    EXPECT_EQ(r.counts.at("steps"), 1);  // held since the explosion
    // One error for the refused file and one for the explosion.
    EXPECT_EQ(r.counts.at("errors"), 2);
    const std::string text = ReadText(errors);
    EXPECT_NE(text.find("body_000.plb"), std::string::npos) << text;
    EXPECT_NE(text.find("exploded"), std::string::npos) << text;

    // A reset loads the folder again: the same refusal and the same explosion once more.
    WriteText(dir / "reset.script", "2 load " + folder.string() + "\n6 reset\n");
    ASSERT_EQ(RunSandbox("--headless --scene soft-boxes --frames 10 --script \"" + (dir / "reset.script").string() +
                             "\" --report \"" + report.string() + "\"",
                         errors),
              0);
    const Report again = ReadReport(report);
    // Errors add up over the run, two from the load and two from the reset, while "exploded" stays
    // 1 below because it tells of the present world.
    EXPECT_EQ(again.counts.at("errors"), 4);
    EXPECT_EQ(again.counts.at("exploded"), 1);
    EXPECT_EQ(again.counts.at("bodies"), 1);
}

TEST(SandboxProgram, BadCommandLinesAndScriptsStopWithAReason) {
    const fs::path dir = TestDir("refusals");
    WriteText(dir / "bad.script", "1 press left 10 10\n2 jump\n");
    const struct {
        std::string args, says;
    } cases[] = {
        {"--scene nowhere --headless --frames 1", "no scene named"},
        {"--frames -3", "--frames"},
        {"--bogus", "unknown option"},
        {"--headless --script \"" + (dir / "bad.script").string() + "\"", "line 2: unknown command"},
        {"--headless --script \"" + (dir / "none.script").string() + "\"", "cannot be opened"},
    };
    for (const auto& c : cases) {
        const fs::path err = dir / "stderr.txt";
        EXPECT_EQ(RunSandbox(c.args, err), 2) << c.args;
        EXPECT_NE(ReadText(err).find(c.says), std::string::npos) << c.args << ": " << ReadText(err);
    }
}

}  // namespace
}  // namespace sandbox
