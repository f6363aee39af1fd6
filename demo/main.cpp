// The box-spawning demo: a window onto a 7680 x 7680 world without gravity. Holding
// Space releases a box every eleventh frame; the boxes drift, spin, collide and stay
// inside the world. Escape ends it. See --help for the options of automated runs.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <demo/box_resource.hpp>
#include <demo/box_spawner.hpp>
#include <demo/box_world.hpp>
#include <demo/demo_options.hpp>
#include <demo/hud.hpp>
#include <demo/mass_extent.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/gl/window.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/input.hpp>
#include <pliant/platform/random.hpp>

namespace {

using namespace pliant;

const char* const WINDOW_TITLE = "Pliant - soft boxes";

// One world step, timed alone, in microseconds: steps often take well under a
// millisecond, which a millisecond clock would show as 0.
long long TimedUpdate() {
    const auto start = std::chrono::steady_clock::now();
    TPhysics::Update();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(stop - start).count();
}

void PrintSummary(const demo::BoxSpawner& boxes, const demo::MassExtent& extent, int frames, long long stepMicros) {
    std::printf("frames=%d boxes=%d masses=%d constraints=%d\n", frames, boxes.boxCount(), boxes.massTotal(),
                boxes.conTotal());
    // The frame rate as on screen, without its label: "fps=2427" or "fps=>1000000".
    const std::string fps = demo::FpsText(stepMicros).substr(std::strlen("FPS: "));
    std::printf("update_ms=%lld.%03lld fps=%s\n", stepMicros / 1000, stepMicros % 1000, fps.c_str());
    if (!extent.Empty()) {
        std::printf("mass_min_x=%.3f mass_min_y=%.3f mass_max_x=%.3f mass_max_y=%.3f\n", extent.minX(),
                    extent.minY(), extent.maxX(), extent.maxY());
    }
}

}  // namespace

int main(int argc, char** argv) {
    demo::DemoOptions options;
    std::string error;
    if (!demo::ParseDemoOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "pliant_demo: %s\n%s", error.c_str(), demo::DEMO_USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(demo::DEMO_USAGE, stdout);
        return 0;
    }
    if (options.seeded) SeedRnd(options.seed);

    demo::RegisterBoxResource();
    if (!gl::OpenWindow(demo::WINDOW_SIZE, demo::WINDOW_SIZE, demo::WINDOW_REFRESH_RATE, WINDOW_TITLE)) {
        std::fprintf(stderr, "pliant_demo: cannot open a window: %s\n", gl::WindowError().c_str());
        return 1;
    }
    Ref<TAdvBody> boxBody = demo::SetUpBoxWorld();
    if (!boxBody) {
        std::fprintf(stderr, "pliant_demo: the built-in box body cannot be read\n");
        TPhysics::Free();
        gl::CloseWindow();
        return 1;
    }

    demo::BoxSpawner boxes(boxBody, options.spawnPerFrame);
    demo::MassExtent extent;
    long long stepMicros = 0;
    int frame = 0;
    bool screenshotSaved = true;
    for (bool running = true; running;) {
        boxes.Frame(options.holdSpace || input::KeyDown(input::KEY_SPACE));
        stepMicros = TimedUpdate();
        extent.IncludeActiveMasses();

        gfx::Cls();
        gfx::SetColor(255, 255, 255);
        gfx::SetOrigin(0.0f, 0.0f);
        boxes.DrawBoxes();
        demo::DrawHud(boxes, stepMicros);

        ++frame;
        running = frame != options.frames && input::KeyHit(input::KEY_ESCAPE) == 0 && !gl::WindowCloseRequested();
        if (!running && !options.screenshot.empty()) screenshotSaved = gl::SaveScreenshot(options.screenshot);
        gl::Flip(false);
    }

    TPhysics::Free();
    gl::CloseWindow();

    PrintSummary(boxes, extent, frame, stepMicros);
    if (!options.screenshot.empty()) {
        if (!screenshotSaved) {
            std::fprintf(stderr, "pliant_demo: cannot write the screenshot %s\n", options.screenshot.c_str());
            return 1;
        }
        std::printf("screenshot=%s\n", options.screenshot.c_str());
    }
    return 0;
}
