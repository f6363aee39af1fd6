// The window backend as an installed package sees it. Without arguments: opens a
// window, draws a known scene with the debug draw, saves the frame as PNG, reads it back
// with the library's image loader and checks that each thing shows in its colour where
// the view puts it. With `--inspect FILE.png`: checks a screenshot of the viewer
// example, whose layout it does not know, for a drawn scene in the debug draw's colours.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pliant/pliant.hpp>
#include <pliant/gl/window.hpp>

using namespace pliant;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const TImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int failures = 0;

void Expect(bool ok, const std::string& what, Rgb got) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "window_check: %s, but the pixel is (%d, %d, %d)\n", what.c_str(), got.r, got.g, got.b);
}

// The pixel the view puts world point (x, y) on.
Rgb WorldPixel(const TImage& image, float x, float y) {
    return PixelAt(image, static_cast<int>(TPhysics::ScreenX(x, y)), static_cast<int>(TPhysics::ScreenY(x, y)));
}

constexpr Rgb BACKGROUND{10, 10, 10};
constexpr Rgb ROCK{240, 40, 40};

int CountNear(const TImage& image, Rgb colour, int tolerance) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += Near(PixelAt(image, x, y), colour, tolerance);
    return n;
}

// A 320 x 240 window onto a 300 x 220 world, so that the bounds show all round.
int DrawAndCheckKnownScene(const std::string& path) {
    if (!gl::OpenWindow(320, 240)) {
        std::fprintf(stderr, "window_check: cannot open a window: %s\n", gl::WindowError().c_str());
        return 1;
    }
    TPhysics::Create(300, 220, 0, 0, 1);
    TPhysics::SetDrawCoords(150, 110);
    Ref<TZone> rock = TZone::Create({0, 0, 100, 0, 100, 100, 0, 100}, TZone::FILL, 0, -1, 3);
    rock->Position(30, 30);
    rock->SetColor(ROCK.r, ROCK.g, ROCK.b);
    Ref<TMass> ball = TMass::Create(220, 70, 1, 20, 0, -1);
    ball->AddRef();
    Ref<TMass> left = TMass::Create(170, 180, 1, 4, 0, -1);
    Ref<TMass> right = TMass::Create(290, 180, 1, 4, 0, -1);
    Ref<TBody> body = TBody::New();
    TConstraint::Create(left, right, 0, 1)->Assign(body);

    gfx::SetClsColor(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    gfx::Cls();
    debug::DrawWorld(debug::DRAW_ALL);
    const bool saved = gl::SaveScreenshot(path);
    gl::Flip(false);
    gl::CloseWindow();
    Ref<TImage> shot = saved ? TImage::Load(path) : nullptr;
    if (!shot || shot->width != 320 || shot->height != 240) {
        std::fprintf(stderr, "window_check: no 320 x 240 screenshot at %s\n", path.c_str());
        TPhysics::Free();
        return 1;
    }
    const TImage& image = *shot;

    Rgb p = WorldPixel(image, 80, 80);
    Expect(p.r > 100 && p.r > p.g + 60 && p.r > p.b + 60, "the rock's inside is red", p);
    p = WorldPixel(image, 30, 60);  // on the rock's left edge, drawn solid
    Expect(Near(p, ROCK, 8), "the rock's outline is its colour", p);
    p = WorldPixel(image, 220, 70);
    Expect(p.r > 140 && p.g > 140 && p.b > 140, "the ball is a light disc", p);
    p = WorldPixel(image, 230, 180);
    Expect(p.g > 200 && p.r < 60 && p.b < 60, "the constraint at rest is green", p);
    p = WorldPixel(image, 150, 0);
    Expect(p.r > 200 && p.g > 180 && p.b < 60, "the top bound is yellow", p);
    p = WorldPixel(image, 20, 190);
    Expect(Near(p, BACKGROUND, 0), "an empty place is the background", p);
    p = PixelAt(image, 3, 3);
    Expect(Near(p, BACKGROUND, 0), "outside the world is the background", p);
    TPhysics::Free();
    return failures == 0 ? 0 : 1;
}

// The viewer's picture: mostly background, with the debug draw's bounds, the rock's and
// the ledge's outlines in their colours, and the masses.
int InspectViewerScreenshot(const std::string& path) {
    Ref<TImage> shot = TImage::Load(path);
    if (!shot || shot->width < 100 || shot->height < 100) {
        std::fprintf(stderr, "window_check: %s is not a readable screenshot\n", path.c_str());
        return 1;
    }
    const TImage& image = *shot;
    const Rgb background = PixelAt(image, 0, 0);
    const int total = image.width * image.height;
    const int drawn = total - CountNear(image, background, 0);
    bool ok = drawn > total / 20;
    std::printf("window_check: %s: %d of %d pixels drawn\n", path.c_str(), drawn, total);
    struct Wanted {
        const char* what;
        Rgb colour;
        int atLeast;
    };
    const Wanted wanted[] = {
        {"yellow bound pixels", {255, 220, 0}, 1000},
        {"orange rock outline pixels", {230, 110, 40}, 200},
        {"blue ledge outline pixels", {80, 200, 255}, 150},
    };
    for (const Wanted& w : wanted) {
        const int found = CountNear(image, w.colour, 10);
        std::printf("window_check: %d %s (at least %d)\n", found, w.what, w.atLeast);
        ok = ok && found >= w.atLeast;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--inspect") == 0) {
        const int result = InspectViewerScreenshot(argv[2]);
        std::puts(result == 0 ? "window_check: viewer ok" : "window_check: viewer FAILED");
        return result;
    }
    const std::string path = argc == 2 ? argv[1] : "window_check.png";
    const int result = DrawAndCheckKnownScene(path);
    std::puts(result == 0 ? "window_check: ok" : "window_check: FAILED");
    return result;
}
