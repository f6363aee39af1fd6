// A window onto a small world with the debug draw on: a few soft boxes fall onto a
// filled rock and an open ledge, with the grid on. Shows the frame loop a program
// writes around Pliant: step, clear, draw, take a screenshot before the flip, flip.
//
//   window_viewer                                   runs until Escape or the close button
//   window_viewer --frames 60 --screenshot out.png  60 frames, then the last one as PNG
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <pliant/pliant.hpp>
#include <pliant/gl/window.hpp>

using namespace pliant;

namespace {

constexpr int WINDOW_WIDTH = 800;
constexpr int WINDOW_HEIGHT = 600;
// The world, zoomed to fill the window but for a margin, so its bounds show all round.
constexpr float WORLD_WIDTH = 520.0f;
constexpr float WORLD_HEIGHT = 380.0f;
constexpr float ZOOM = 1.5f;

struct Options {
    int frames = 0;  // 0: until the window is closed
    std::string screenshot;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        if (std::strcmp(argv[k], "--frames") == 0 && hasValue) {
            options.frames = std::atoi(argv[++k]);
        } else if (std::strcmp(argv[k], "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++k];
        } else {
            return false;
        }
    }
    return options.frames >= 0;
}

// A square of four masses around a centre mass, held by its four sides and four spokes,
// activated through a body of its own. Each box collides as one group, not with itself.
Ref<TBody> AddSoftBox(float x, float y, float half) {
    const float radius = 6.0f;
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    Ref<TMass> centre = TMass::Create(x, y, 1, radius, 0.3f, -1);  // a fresh group, shared below
    const int group = static_cast<int>(centre->colGroup);
    std::vector<Ref<TMass>> ring;
    for (const auto& c : corners) ring.push_back(TMass::Create(x + c[0], y + c[1], 1, radius, 0.3f, group));
    Ref<TBody> body = TBody::New();
    for (int k = 0; k < 4; ++k) {
        TConstraint::Create(ring[k], ring[(k + 1) % 4], 0, 0.5f)->Assign(body);
        TConstraint::Create(centre, ring[k], 0, 0.5f)->Assign(body);
    }
    return body;
}

struct Scene {
    std::vector<Ref<TBody>> boxes;
};

// Boxes start close above what they land on: a mass that moves further than its radius
// in one step can pass through a line.
Scene BuildScene() {
    TPhysics::Create(WORLD_WIDTH, WORLD_HEIGHT, 0.15f, 0, 4);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(16);
    TPhysics::SetDrawCoords(WORLD_WIDTH / 2, WORLD_HEIGHT / 2);
    TPhysics::SetDrawZoom(ZOOM);

    Ref<TZone> rock = TZone::Create({0, 0, 170, 40, 150, 100, -10, 90}, TZone::FILL, 0.5f, -1, 4);
    rock->Position(30, 250);
    rock->SetColor(230, 110, 40);
    Ref<TZone> ledge = TZone::Create({0, 0, 100, 35, 210, 45}, TZone::LINE, 0.5f, -1, 4);
    ledge->Position(290, 190);
    ledge->SetColor(80, 200, 255);

    Scene scene;
    const float drops[][2] = {{70, 190}, {140, 160}, {340, 150}, {440, 130}, {230, 250}};
    for (const auto& d : drops) scene.boxes.push_back(AddSoftBox(d[0], d[1], 18));
    return scene;
}

// One line of counts in the empty sky of the scene.
void DrawStatus() {
    const std::string status = "masses " + std::to_string(TMass::CountActive()) + "   constraints " +
                               std::to_string(TConstraint::CountActive()) + "   contacts in the last step " +
                               std::to_string(TColEvent::eventPairs.size());
    gfx::SetColor(220, 220, 220);
    gfx::DrawText(status, 30, 30);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: window_viewer [--frames N] [--screenshot FILE.png]\n");
        return 2;
    }
    if (!gl::OpenWindow(WINDOW_WIDTH, WINDOW_HEIGHT, 60, "Pliant - window viewer")) {
        std::fprintf(stderr, "window_viewer: cannot open a window: %s\n", gl::WindowError().c_str());
        return 1;
    }
    // The view centres the world in the window, so it is built once the window has its size.
    const Scene scene = BuildScene();
    gfx::SetClsColor(20, 22, 30);

    bool saved = options.screenshot.empty();
    for (int frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
        TPhysics::Update();
        gfx::Cls();
        debug::DrawWorld(debug::DRAW_ALL);
        DrawStatus();
        const bool last = frame == options.frames || input::KeyHit(input::KEY_ESCAPE) != 0 ||
                          gl::WindowCloseRequested();
        // The back buffer is undefined after the flip: the screenshot comes first.
        if (last && !options.screenshot.empty()) saved = gl::SaveScreenshot(options.screenshot);
        gl::Flip(options.frames == 0);  // timed runs go as fast as they can
        if (last) break;
    }

    TPhysics::Free();
    gl::CloseWindow();
    if (!saved) {
        std::fprintf(stderr, "window_viewer: cannot write the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
