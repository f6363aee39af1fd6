// The window backend gathers primitives into vertex arrays and draws them a batch at a
// time. These tests draw one busy frame (every primitive, blend mode, texture and colour
// change, overlaps in draw order, a clear and a picture re-uploaded mid-frame) and
// compare the read-back pixels exactly with the same frame drawn before batching, one
// GL begin/end per primitive, kept as data/batched_frame.png.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <pliant/gl/window.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/image.hpp>

namespace pliant {
namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 320, HEIGHT = 240;
const char* const FIXTURE = PLIANT_SOURCE_DIR "/tests/gl/data/batched_frame.png";
// The fixture was read back from Mesa's software rasteriser, which Xvfb runs; another
// rasteriser may place edge pixels differently.
const char* const FIXTURE_RENDERER = "llvmpipe";

// `size` × `size`, a two-colour checkerboard of 2-pixel squares; the left column is
// half transparent so masked and alpha blending both show.
Ref<TImage> checkerImage(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b, int flags) {
    Ref<TImage> img = TImage::Create(size, size);
    img->flags = flags;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &img->pixels[static_cast<std::size_t>(y * size + x) * 4];
            const bool dark = ((x / 2) + (y / 2)) % 2 == 0;
            p[0] = dark ? r / 3 : r;
            p[1] = dark ? g / 3 : g;
            p[2] = dark ? b / 3 : b;
            p[3] = x < 2 ? 100 : 255;
        }
    }
    return img;
}

// A new pixel buffer of one opaque colour: the cache notices a new buffer, not bytes
// changed in place.
void fill(const Ref<TImage>& img, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels(img->pixels.size());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    img->pixels = std::move(pixels);
}

void drawLines() {
    gfx::SetBlend(gfx::BLEND_SOLID);
    // A yellow line ends on the pixel where a magenta one starts, and the other way round:
    // whichever was drawn last shows there.
    gfx::SetColor(255, 255, 0);
    gfx::DrawLine(20, 60, 50, 60);
    gfx::SetColor(255, 0, 255);
    gfx::DrawLine(50, 60, 50, 90);
    gfx::DrawLine(60, 60, 90, 60);
    gfx::SetColor(255, 255, 0);
    gfx::DrawLine(90, 60, 90, 90);
    // Every direction, with and without the last pixel.
    const float ends[][2] = {{30, 0}, {30, 17}, {0, 30}, {-21, 30}, {-30, 0}, {-30, -11}, {0, -30}, {25, -30}};
    int k = 0;
    for (const auto& e : ends) {
        gfx::SetColor(60 + 24 * k, 255 - 24 * k, 128);
        gfx::DrawLine(140, 120, 140 + e[0], 120 + e[1], k % 2 == 0);
        ++k;
    }
    // Half-transparent lines crossing each other and themselves blended over.
    gfx::SetBlend(gfx::BLEND_ALPHA);
    gfx::SetAlpha(0.5f);
    gfx::SetColor(0, 255, 255);
    gfx::DrawLine(100, 100, 180, 140);
    gfx::DrawLine(100, 140, 180, 100);
    gfx::SetAlpha(1.0f);
}

void drawShapes() {
    // Overlapping rectangles of alternating colours: each must cover the one before.
    gfx::SetBlend(gfx::BLEND_SOLID);
    for (int i = 0; i < 12; ++i) {
        gfx::SetColor(i % 2 ? 230 : 20, 40 + 15 * i, i % 3 ? 200 : 60);
        gfx::DrawRect(10.0f + 3.0f * i, 100.0f + 2.0f * i, 20, 14);
    }
    // Ovals: a small one, a turned and stretched one, a half-transparent one over both.
    gfx::SetColor(255, 128, 0);
    gfx::DrawOval(60, 150, 7, 7);
    gfx::SetRotation(30);
    gfx::SetScale(1.5f, 0.75f);
    gfx::DrawOval(40, 170, 60, 40);
    gfx::SetRotation(0);
    gfx::SetScale(1, 1);
    gfx::SetBlend(gfx::BLEND_ALPHA);
    gfx::SetAlpha(0.45f);
    gfx::SetColor(40, 90, 255);
    gfx::DrawOval(50, 160, 50, 50);
    // A concave polygon through the middle of it all, then more rectangles on top.
    gfx::SetAlpha(0.7f);
    gfx::SetColor(200, 255, 120);
    gfx::DrawPoly({20, 140, 120, 140, 120, 220, 95, 220, 95, 165, 45, 165, 45, 220, 20, 220});
    gfx::SetAlpha(1.0f);
    gfx::SetBlend(gfx::BLEND_LIGHT);
    gfx::SetColor(90, 30, 10);
    gfx::DrawRect(30, 150, 80, 20);
    gfx::SetBlend(gfx::BLEND_SHADE);
    gfx::SetAlpha(0.6f);
    gfx::SetColor(255, 128, 64);
    gfx::DrawRect(30, 175, 80, 20);
    gfx::SetAlpha(1.0f);
    gfx::SetBlend(9);  // unknown: solid
    gfx::SetColor(250, 250, 250);
    gfx::SetOrigin(5, 3);
    gfx::SetRotation(-20);
    gfx::DrawRect(90, 200, 25, 8);
    gfx::SetRotation(0);
    gfx::SetOrigin(0, 0);
}

void drawImages() {
    Ref<TImage> crate = checkerImage(16, 200, 140, 60, TImage::FLAG_MASKED);
    Ref<TImage> smooth = checkerImage(8, 60, 200, 255, TImage::FLAG_FILTERED);
    smooth->SetHandle(4, 4);
    // Crates in a row, turned and tinted one by one, the two pictures in turn.
    gfx::SetBlend(gfx::BLEND_MASK);
    for (int i = 0; i < 8; ++i) {
        gfx::SetColor(255 - 20 * i, 255, 155 + 12 * i);
        gfx::SetRotation(17.0f * i);
        gfx::DrawImage(crate, 200.0f + 14.0f * i, 20.0f + 3.0f * i);
        gfx::SetScale(1.7f, 1.3f);
        gfx::DrawImage(smooth, 205.0f + 14.0f * i, 60.0f);
        gfx::SetScale(1, 1);
    }
    gfx::SetRotation(0);
    // The same pictures in every other blend mode, overlapping.
    const int blends[] = {gfx::BLEND_SOLID, gfx::BLEND_ALPHA, gfx::BLEND_LIGHT, gfx::BLEND_SHADE};
    int k = 0;
    for (int blend : blends) {
        gfx::SetBlend(blend);
        gfx::SetAlpha(0.6f);
        gfx::SetColor(255, 200, 160);
        gfx::DrawImage(crate, 200.0f + 25.0f * k, 90);
        gfx::DrawImage(smooth, 215.0f + 25.0f * k, 105);
        ++k;
    }
    gfx::SetAlpha(1.0f);
    // A picture changed between two draws shows each version where it was drawn.
    Ref<TImage> sign = TImage::Create(6, 6);
    sign->flags = 0;
    fill(sign, 255, 0, 0);
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::SetColor(255, 255, 255);
    gfx::DrawImage(sign, 200, 130);
    fill(sign, 0, 255, 0);
    gfx::DrawImage(sign, 210, 130);
}

void drawText() {
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::SetColor(255, 255, 255);
    gfx::DrawText("BATCH 1234", 190, 150);
    gfx::SetBlend(gfx::BLEND_ALPHA);
    gfx::SetAlpha(0.5f);
    gfx::SetColor(255, 60, 60);
    gfx::SetOrigin(3, 2);
    gfx::DrawText("over\nlapping", 190, 150);
    gfx::SetOrigin(0, 0);
    gfx::SetAlpha(1.0f);
}

void drawFrame() {
    gfx::ResetState();
    gfx::SetClsColor(200, 0, 0);
    gfx::Cls();
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::DrawRect(0, 0, WIDTH, HEIGHT);  // the clear below must hide this
    gfx::SetClsColor(40, 44, 52);
    gfx::Cls();
    drawLines();
    drawShapes();
    drawImages();
    drawText();
    // A line over everything, the last thing drawn.
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::SetColor(0, 0, 0);
    gfx::DrawLine(0, 235, 319, 140);
}

std::string renderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

class BatchedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        ASSERT_TRUE(gl::OpenWindow(WIDTH, HEIGHT, 60, "pliant batch test")) << gl::WindowError();
    }
    void TearDown() override {
        gl::CloseWindow();
        gfx::ResetState();
    }
};

// Set PLIANT_KEEP_FRAMES to keep the frame drawn as a PNG for a look.
TEST_F(BatchedFrame, HasThePixelsOfTheFrameDrawnOnePrimitiveAtATime) {
    if (renderer().find(FIXTURE_RENDERER) == std::string::npos) {
        GTEST_SKIP() << "the reference frame was read back from " << FIXTURE_RENDERER << ", not " << renderer();
    }
    drawFrame();
    Ref<TImage> frame = gl::GrabFrame();
    ASSERT_TRUE(frame);
    if (std::getenv("PLIANT_KEEP_FRAMES")) {
        const std::string kept = (fs::temp_directory_path() / "pliant_batched_frame.png").string();
        ASSERT_TRUE(frame->SavePNG(kept, 9));
        std::printf("frame kept at %s\n", kept.c_str());
    }
    Ref<TImage> want = TImage::Load(std::string(FIXTURE), 0);
    ASSERT_TRUE(want) << FIXTURE;
    ASSERT_EQ(want->width, WIDTH);
    ASSERT_EQ(want->height, HEIGHT);
    int differing = 0;
    std::string first;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * WIDTH + x) * 4;
            if (std::memcmp(&frame->pixels[i], &want->pixels[i], 3) == 0) continue;
            if (differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d) is %d %d %d, want %d %d %d", x, y, frame->pixels[i],
                              frame->pixels[i + 1], frame->pixels[i + 2], want->pixels[i], want->pixels[i + 1],
                              want->pixels[i + 2]);
                first = text;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first: " << first;
    gl::Flip(false);
}

// What a program draws with GL itself after FlushDrawing (as a user interface library
// does) lands on top of what the layer drew before.
TEST_F(BatchedFrame, FlushDrawingPutsTheLayersPrimitivesUnderAProgramsOwnGl) {
    gfx::ResetState();
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::SetColor(255, 0, 0);
    gfx::DrawRect(0, 0, 40, 40);
    gl::FlushDrawing();
    // GL counts rows from the bottom: this clears the window's top-left 20 × 20 pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, HEIGHT - 20, 20, 20);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    Ref<TImage> frame = gl::GrabFrame();
    ASSERT_TRUE(frame);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &frame->pixels[static_cast<std::size_t>(y * WIDTH + x) * 4];
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    };
    EXPECT_EQ(pixel(10, 10), "0 0 255");
    EXPECT_EQ(pixel(30, 30), "255 0 0");
    gl::Flip(false);
}

}  // namespace
}  // namespace pliant
