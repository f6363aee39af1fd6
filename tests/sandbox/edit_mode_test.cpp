// The sandbox's Edit mode: edit scripts and mouse sessions run through the program
// (under a display, like the other program tests), its screenshot read back, and play
// and stop driven in-process against the editor's document and the sandbox's world.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pliant/pliant.hpp>
#include <sandbox/sandbox_runs.hpp>
#include <sandbox/screen_pixels.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/scene_registry.hpp>
#include <sandbox/core/window_layout.hpp>
#include <sandbox/ui/edit/edit_session.hpp>

namespace sandbox {
namespace {

namespace fs = std::filesystem;
using namespace pliant;

const fs::path SCRIPTS = fs::path(PLIANT_SOURCE_DIR) / "sandbox" / "editor" / "scripts";

fs::path TestDir(const std::string& name) { return test_runs::TestDir("edit-" + name); }

using test_runs::RunSandbox;

std::string Quote(const fs::path& path) {
    std::string quoted = "\"";
    quoted += path.string();
    quoted += '"';
    return quoted;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Runs the sandbox in edit mode on `script`, saving into `out`, for `frames` frames and
// with `more` options; returns its exit code.
int RunEditScript(const fs::path& script, const fs::path& out, int frames, const std::string& more = "") {
    return RunSandbox("--mode edit --edit-script " + Quote(script) + " --edit-out " + Quote(out) + " --frames " +
                      std::to_string(frames) + more);
}

// The report's "edit..." lines: the first word, then name-value pairs, by line.
std::vector<std::map<std::string, double>> EditLines(const fs::path& report, const std::string& kind) {
    std::vector<std::map<std::string, double>> lines;
    std::ifstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != kind) continue;
        auto& values = lines.emplace_back();
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // "edit-mass 3 x ..." carries its slot first; "edit masses 5 ..." does not.
        std::size_t k = 0;
        if (w.size() % 2 == 1) values["slot"] = std::stod(w[k++]);
        for (; k + 1 < w.size(); k += 2) values[w[k]] = std::stod(w[k + 1]);
    }
    return lines;
}

std::map<std::string, double> Summary(const fs::path& report) {
    const auto lines = EditLines(report, "edit");
    return lines.empty() ? std::map<std::string, double>{} : lines.front();
}

TEST(EditMode, TheBoxScriptThroughTheSandboxSavesTheDemosBoxByteForByte) {
    const fs::path dir = TestDir("box");
    const fs::path report = dir / "report.txt";
    ASSERT_EQ(RunEditScript(SCRIPTS / "box.pledit", dir, 3, " --report " + Quote(report)), 0);
    const std::string saved = ReadBytes(dir / "box.plb");
    const std::string demo = ReadBytes(fs::path(PLIANT_SOURCE_DIR) / "demo" / "media" / "box.plb");
    ASSERT_FALSE(demo.empty());
    EXPECT_EQ(saved.size(), demo.size());
    EXPECT_TRUE(saved == demo) << "box.plb differs from the demo's";
    const auto summary = Summary(report);
    EXPECT_EQ(summary.at("masses"), 5);
    EXPECT_EQ(summary.at("constraints"), 8);
    EXPECT_EQ(summary.at("images"), 1);
    EXPECT_EQ(summary.at("rigs"), 1);
}

TEST(EditMode, TheCaveSessionIsSavedAndReloadedTheSame) {
    const fs::path dir = TestDir("cave");
    ASSERT_EQ(RunEditScript(SCRIPTS / "cave.pledit", dir, 2), 0);
    ASSERT_TRUE(fs::exists(dir / "cave.plz"));
    ASSERT_TRUE(fs::exists(dir / "rock.plz"));
    // A second session opens both zones and saves them again, unchanged.
    WriteText(dir / "reload.pledit",
              "open cave.plz\nopen rock.plz\nzone-select 0\nzone-save cave-again.plz\n"
              "zone-select 1\nzone-save rock-again.plz\n");
    const fs::path again = dir / "again", report = dir / "report.txt";
    fs::create_directories(again);
    ASSERT_EQ(RunEditScript(dir / "reload.pledit", again, 2, " --report " + Quote(report)), 0);
    EXPECT_TRUE(ReadBytes(dir / "cave.plz") == ReadBytes(again / "cave-again.plz"));
    EXPECT_TRUE(ReadBytes(dir / "rock.plz") == ReadBytes(again / "rock-again.plz"));
    const auto zones = EditLines(report, "edit-zone");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].at("style"), TZone::HOLE);
    EXPECT_EQ(zones[0].at("vertices"), 7);
    EXPECT_EQ(zones[1].at("style"), TZone::FILL);
    EXPECT_EQ(zones[1].at("vertices"), 4);
}

TEST(EditMode, AFailingEditScriptStopsTheProgramWithItsReason) {
    const fs::path dir = TestDir("refused");
    WriteText(dir / "bad.pledit", "mass 10 10 5 1\nconnect 0 7\n");
    const fs::path err = dir / "stderr.txt";
    EXPECT_EQ(RunSandbox("--mode edit --edit-script " + Quote(dir / "bad.pledit") + " --frames 2", err), 2);
    const std::string text = ReadBytes(err);
    EXPECT_NE(text.find("bad.pledit:2: connect"), std::string::npos) << text;
    const struct {
        std::string args, says;
    } cases[] = {
        {"--headless --mode edit --frames 2", "needs a window"},
        {"--edit-script x.pledit --frames 2", "--mode edit"},
        {"--mode edit --edit-out", "needs a value"},
        {"--mode fly --frames 2", "play or edit"},
        {"--mode edit --edit-script " + Quote(dir / "none.pledit") + " --frames 2", "cannot read"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunSandbox(c.args, err), 2) << c.args;
        EXPECT_NE(ReadBytes(err).find(c.says), std::string::npos) << c.args << ": " << ReadBytes(err);
    }
}

using test_pixels::PixelAt;
using test_pixels::Rgb;

// Pixels of the rectangle whose colour passes `test`.
template <class Test>
int Count(const TImage& image, int x0, int x1, Test test) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x) n += test(PixelAt(image, x, y));
    }
    return n;
}

bool Near(const Rgb& p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

TEST(EditMode, TheScreenshotShowsTheBodyTheZonesOutlineAndThePanel) {
    const fs::path dir = TestDir("screenshot");
    const fs::path shot = dir / "cave.png";
    ASSERT_EQ(RunEditScript(SCRIPTS / "cave.pledit", dir, 3, " --screenshot " + Quote(shot)), 0);
    Ref<TImage> image = TImage::Load(shot.string());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, WINDOW_WIDTH);
    const int world = WINDOW_WIDTH - PANEL_WIDTH;
    const int clear = Count(*image, 0, world, [](const Rgb& p) { return Near(p, 24, 26, 32, 0); });
    EXPECT_LT(clear, world * image->height * 99 / 100) << "the world view is blank";
    // The crate's picture: its orange wood.
    const int crate = Count(*image, 0, world, [](const Rgb& p) { return p.r > 200 && p.g > 90 && p.g < 200 && p.b < 90; });
    EXPECT_GT(crate, 300) << "no body drawn";
    // The cave's outline in its earth colour lightened halfway to white (90, 70, 50).
    const int outline = Count(*image, 0, world, [](const Rgb& p) { return Near(p, 172, 162, 152, 3); });
    EXPECT_GT(outline, 500) << "no zone outline drawn";
    // The panel: ImGui's window with text on it.
    const int panelTotal = PANEL_WIDTH * image->height;
    const int panelClear = Count(*image, world, WINDOW_WIDTH, [](const Rgb& p) { return Near(p, 24, 26, 32, 0); });
    EXPECT_LT(panelClear, panelTotal / 10);
    const int text = Count(*image, world, WINDOW_WIDTH, [](const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    EXPECT_GT(text, 500);
}

// Mouse and keys through an input script: the Add mass tool (key 2) clicks two masses,
// the Connect tool (key 3) joins them, Ctrl+Z takes the constraint back and Ctrl+Y
// brings it again. `frames` cuts the session short to see a step in between.
std::map<std::string, double> MouseSession(const fs::path& dir, int frames, const fs::path& report) {
    WriteText(dir / "mouse.script",
              "2 key 2\n"
              "3 press left world 300 250\n4 release left world 300 250\n"
              "5 press left world 420 250\n6 release left world 420 250\n"
              "7 key 3\n"
              "8 press left world 300 250\n9 release left world 300 250\n"
              "10 press left world 420 250\n11 release left world 420 250\n"
              "12 keydown CTRL\n12 key Z\n13 keyup CTRL\n"
              "15 keydown CTRL\n15 key Y\n16 keyup CTRL\n");
    EXPECT_EQ(RunSandbox("--mode edit --script " + Quote(dir / "mouse.script") + " --frames " + std::to_string(frames) +
                         " --report " + Quote(report)),
              0);
    return Summary(report);
}

TEST(EditMode, AScriptedMouseSessionAddsConnectsUndoesAndRedoes) {
    const fs::path dir = TestDir("mouse");
    const fs::path report = dir / "report.txt";
    const auto afterUndo = MouseSession(dir, 14, report);
    ASSERT_FALSE(afterUndo.empty());
    EXPECT_EQ(afterUndo.at("masses"), 2);
    EXPECT_EQ(afterUndo.at("constraints"), 0);
    EXPECT_EQ(afterUndo.at("undo"), 2);
    EXPECT_EQ(afterUndo.at("redo"), 1);

    const auto done = MouseSession(dir, 17, report);
    EXPECT_EQ(done.at("masses"), 2);
    EXPECT_EQ(done.at("constraints"), 1);
    EXPECT_EQ(done.at("undo"), 3);
    EXPECT_EQ(done.at("redo"), 0);
    const auto masses = EditLines(report, "edit-mass");
    ASSERT_EQ(masses.size(), 2u);
    // The click lands on a whole window pixel: within a pixel of the world point.
    EXPECT_NEAR(masses[0].at("x"), 300, 1.0);
    EXPECT_NEAR(masses[0].at("y"), 250, 1.0);
    EXPECT_NEAR(masses[1].at("x"), 420, 1.0);
    EXPECT_NEAR(masses[1].at("y"), 250, 1.0);
    const auto cons = EditLines(report, "edit-con");
    ASSERT_EQ(cons.size(), 1u);
    EXPECT_EQ(cons[0].at("a"), 0);
    EXPECT_EQ(cons[0].at("b"), 1);
    EXPECT_NEAR(cons[0].at("rest"), masses[1].at("x") - masses[0].at("x"), 1e-3);
}

// The Zone tool (key 4) on a zone the edit script made, placed and turned: clicks
// append, a Shift+click inserts into the nearest edge, a drag moves a vertex, a
// Ctrl+click deletes one. Vertices are kept in the zone's frame, so the world points
// clicked come back through its placement (offset 100 50, half a turn).
TEST(EditMode, TheZoneToolAddsInsertsMovesAndDeletesVertices) {
    const fs::path dir = TestDir("zone-tool");
    WriteText(dir / "zone.pledit", "zone LOOP\nzone-position 100 50\nzone-angle 180\n");
    WriteText(dir / "mouse.script",
              "2 key 4\n"
              "3 press left world 200 200\n4 release left world 200 200\n"
              "5 press left world 500 200\n6 release left world 500 200\n"
              "7 press left world 500 400\n8 release left world 500 400\n"
              // Shift+click near the middle of the first edge: a vertex between 0 and 1.
              "9 keydown SHIFT\n10 press left world 350 205\n11 release left world 350 205\n12 keyup SHIFT\n"
              // Drag the last vertex (500, 400) to (450, 420).
              "13 press left world 500 400\n14 move world 470 410\n15 move world 450 420\n"
              "16 release left world 450 420\n"
              // Ctrl+click deletes the second vertex, the inserted one.
              "17 keydown CTRL\n18 press left world 350 205\n19 release left world 350 205\n20 keyup CTRL\n");
    const fs::path report = dir / "report.txt";
    const auto step = [&](int frames) {
        EXPECT_EQ(RunSandbox("--mode edit --edit-script " + Quote(dir / "zone.pledit") + " --script " +
                             Quote(dir / "mouse.script") + " --frames " + std::to_string(frames) + " --report " +
                             Quote(report)),
                  0);
        return EditLines(report, "edit-vertex");
    };
    // World point (x, y) in the frame of a zone at (100, 50) turned half round.
    const auto expectAt = [](const std::map<std::string, double>& v, double x, double y) {
        EXPECT_NEAR(v.at("x"), 100 - x, 1.0) << "world x " << x;
        EXPECT_NEAR(v.at("y"), 50 - y, 1.0) << "world y " << y;
    };
    const auto inserted = step(13);
    ASSERT_EQ(inserted.size(), 4u);
    expectAt(inserted[0], 200, 200);
    expectAt(inserted[1], 350, 205);
    expectAt(inserted[2], 500, 200);
    expectAt(inserted[3], 500, 400);
    const auto done = step(21);
    ASSERT_EQ(done.size(), 3u);
    expectAt(done[0], 200, 200);
    expectAt(done[1], 500, 200);
    expectAt(done[2], 450, 420);
    // One command each: three adds, the insert, the move and the delete, after the
    // script's three.
    EXPECT_EQ(Summary(report).at("undo"), 9);
}

// Every active mass's place and motion, and the registries' counts: what must come back
// when the Edit mode gives the sandbox its world again.
struct WorldState {
    std::vector<float> values;
    int masses = 0, constraints = 0, zones = 0, bodies = 0, autoGroup = 0;
    bool operator==(const WorldState&) const = default;
};

WorldState TakeWorldState() {
    WorldState s;
    TMass::ApplyToActive([&](Ref<TMass> m) {
        s.values.insert(s.values.end(), {m->posX, m->posY, m->oldPosX, m->oldPosY});
        return 0;
    });
    s.masses = TMass::CountActive();
    s.constraints = TConstraint::CountActive();
    s.zones = TZone::CountActive();
    s.bodies = TAdvBody::CountAll();
    s.autoGroup = TPhysics::autoColGroup;
    return s;
}

TEST(EditMode, PlayThenStopGivesBackTheDocumentAndTheSandboxItsWorld) {
    const fs::path dir = TestDir("play");
    gfx::SetGraphicsSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    {
        Sandbox sandbox(BuiltInScenes());
        sandbox.SetViewport(ViewportFor(WINDOW_WIDTH, WINDOW_HEIGHT));
        ASSERT_TRUE(sandbox.OpenScene("soft-boxes"));
        for (int k = 0; k < 30; ++k) sandbox.Frame();
        const Ref<TPhysics> world = TPhysics::world;
        const WorldState before = TakeWorldState();

        EditSession session;
        session.Begin();
        // The cave script opens the box, saves zones and plays inside itself.
        ASSERT_TRUE(session.RunScriptFile((SCRIPTS / "cave.pledit").string(), dir.string())) << session.Last().message;
        EXPECT_TRUE(TPhysics::world == world) << "a script's play left the sandbox without its world";
        const editor::Document edited = session.editor.Doc();
        ASSERT_EQ(edited.zones.size(), 2u);

        ASSERT_TRUE(session.Play()) << session.Last().message;
        EXPECT_FALSE(TPhysics::world == world);
        ASSERT_FALSE(session.Played().Bodies().empty());
        const float startY = session.Played().Bodies().front()->GetY();
        session.DropCopy(300, 200);
        for (int k = 0; k < 120; ++k) session.StepPlay();
        EXPECT_EQ(session.Played().Frames(), 120);
        EXPECT_EQ(session.Played().Bodies().size(), 2u);
        EXPECT_GT(session.Played().Bodies().front()->GetY(), startY + 1.0f) << "the body did not fall";
        session.Stop();

        EXPECT_TRUE(session.editor.Doc() == edited);
        EXPECT_TRUE(TPhysics::world == world);
        session.End();
        EXPECT_TRUE(TPhysics::world == world);
        EXPECT_TRUE(TakeWorldState() == before);
        // The world steps on as if nothing had happened: the same as a world that was
        // never left, built and stepped alike.
        for (int k = 0; k < 10; ++k) sandbox.Frame();
        const WorldState resumed = TakeWorldState();
        ASSERT_TRUE(sandbox.OpenScene("soft-boxes"));
        for (int k = 0; k < 40; ++k) sandbox.Frame();
        WorldState reference = TakeWorldState();
        reference.autoGroup = resumed.autoGroup;  // the groups handed out count on across worlds
        EXPECT_TRUE(resumed == reference);
    }
    gfx::SetGraphicsSize(0, 0);
}

}  // namespace
}  // namespace sandbox
