// Milliseconds per frame of drawing the demo's crates through the window layer: the
// demo's world and box body, N boxes released at once and spread by 120 steps, then the
// same still frame drawn again and again as the demo draws it (clear, every box through
// its rig, the six lines of text) and shown with Flip(false); then again with each
// box's masses and constraints drawn over it by the debug drawing, as the sandbox's
// "masses" and "constraints" switches draw them. One line per box count and view:
// the median and minimum of the time spent in the drawing calls alone ("draw") and of
// the whole frame up to Flip's return ("frame", which includes the GL work the calls
// leave pending and the copy to the window), and a hash of the frame's pixels, so a
// speed-up that changes the picture shows. Needs a display (run under xvfb-run).
//
//   bench_draw_crates [frames=200] [box counts...=100 200 400]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <GL/gl.h>

#include <demo/box_resource.hpp>
#include <demo/box_spawner.hpp>
#include <demo/box_world.hpp>
#include <demo/hud.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/debug/debug_draw.hpp>
#include <pliant/gl/window.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/random.hpp>

using namespace pliant;

namespace {

constexpr int WARM_UP_FRAMES = 20;
constexpr int SPREAD_STEPS = 120;

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// FNV-1a over the pixels.
std::uint64_t PixelHash(const Ref<TImage>& image) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : image->pixels) h = (h ^ b) * 1099511628211ull;
    return h;
}

// What is drawn over the pictures: nothing, or the soft bodies under them.
struct View {
    const char* name;
    int debugFlags;
};

constexpr View VIEWS[] = {{"pictures", 0}, {"bodies", debug::DRAW_MASSES | debug::DRAW_CONSTRAINTS}};

void DrawFrame(const demo::BoxSpawner& boxes, const View& view) {
    gfx::Cls();
    gfx::SetColor(255, 255, 255);
    gfx::SetOrigin(0.0f, 0.0f);
    boxes.DrawBoxes();
    debug::DrawWorld(view.debugFlags);
    demo::DrawHud(boxes, 0);
}

struct Figures {
    double median, minimum;
};

Figures Summarise(std::vector<double>& ms) {
    const double minimum = *std::min_element(ms.begin(), ms.end());
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return {ms[ms.size() / 2], minimum};
}

void Measure(const demo::BoxSpawner& boxes, const View& view, int frames) {
    for (int f = 0; f < WARM_UP_FRAMES; ++f) {
        DrawFrame(boxes, view);
        gl::Flip(false);
    }
    std::vector<double> drawMs, frameMs;
    for (int f = 0; f < frames; ++f) {
        const Clock::time_point start = Clock::now();
        DrawFrame(boxes, view);
        const Clock::time_point drawn = Clock::now();
        gl::Flip(false);
        const Clock::time_point shown = Clock::now();
        drawMs.push_back(Millis(start, drawn));
        frameMs.push_back(Millis(start, shown));
    }
    DrawFrame(boxes, view);
    const Ref<TImage> picture = gl::GrabFrame();
    gl::Flip(false);

    const Figures draw = Summarise(drawMs), frame = Summarise(frameMs);
    std::printf("draw_crates view=%s boxes=%d frames=%d draw_median_ms=%.3f draw_min_ms=%.3f "
                "frame_median_ms=%.3f frame_min_ms=%.3f pixels=%016llx\n",
                view.name, boxes.boxCount(), frames, draw.median, draw.minimum, frame.median, frame.minimum,
                static_cast<unsigned long long>(picture ? PixelHash(picture) : 0));
}

bool Run(int boxCount, int frames) {
    SeedRnd(1);
    Ref<TAdvBody> boxBody = demo::SetUpBoxWorld();
    if (!boxBody) {
        std::fprintf(stderr, "bench_draw_crates: the built-in box body cannot be read\n");
        TPhysics::Free();
        return false;
    }
    demo::BoxSpawner boxes(boxBody, boxCount);
    for (int f = 0; f <= demo::BoxSpawner::FRAMES_BEFORE_RELEASE; ++f) boxes.Frame(true);
    for (int s = 0; s < SPREAD_STEPS; ++s) TPhysics::Update();

    for (const View& view : VIEWS) Measure(boxes, view, frames);
    TPhysics::Free();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
    if (counts.empty()) counts = {100, 200, 400};

    demo::RegisterBoxResource();
    if (!gl::OpenWindow(demo::WINDOW_SIZE, demo::WINDOW_SIZE, demo::WINDOW_REFRESH_RATE, "pliant bench")) {
        std::fprintf(stderr, "bench_draw_crates: cannot open a window: %s\n", gl::WindowError().c_str());
        return 1;
    }
    std::printf("renderer=\"%s\" window=%dx%d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                demo::WINDOW_SIZE, demo::WINDOW_SIZE);
    bool ok = true;
    for (int count : counts) ok = Run(count, frames) && ok;
    gl::CloseWindow();
    return ok ? 0 : 1;
}
