#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <pliant/gl/window.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/image.hpp>

namespace pliant {
namespace {

namespace fs = std::filesystem;
using Rgb = std::array<int, 3>;

constexpr Rgb kBackground = {64, 64, 64};

Rgb at(const Ref<TImage>& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * img->width + x) * 4;
    return {img->pixels[i], img->pixels[i + 1], img->pixels[i + 2]};
}

::testing::AssertionResult near(const Ref<TImage>& img, int x, int y, Rgb want, int tolerance = 0) {
    const Rgb got = at(img, x, y);
    for (int c = 0; c < 3; ++c) {
        if (std::abs(got[c] - want[c]) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got[0] << ", " << got[1]
                                                 << ", " << got[2] << "), want (" << want[0] << ", " << want[1] << ", "
                                                 << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// 16 × 16: the top-left 8 × 8 quadrant is transparent yellow, the rest opaque blue,
// except the bottom row, whose left half has alpha 120 and right half alpha 136.
Ref<TImage> quadrantImage() {
    Ref<TImage> img = TImage::Create(16, 16);
    img->flags = TImage::FLAG_MASKED;  // nearest sampling
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &img->pixels[(y * 16 + x) * 4];
            const bool clear = x < 8 && y < 8;
            p[0] = clear ? 255 : 0;
            p[1] = clear ? 255 : 0;
            p[2] = clear ? 0 : 255;
            p[3] = clear ? 0 : y == 15 ? (x < 8 ? 120 : 136) : 255;
        }
    }
    return img;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        ASSERT_TRUE(gl::OpenWindow(320, 240, 60, "pliant gl test"));
        gfx::ResetState();
        gfx::SetClsColor(kBackground[0], kBackground[1], kBackground[2]);
        gfx::Cls();
    }
    void TearDown() override {
        gl::CloseWindow();
        gfx::ResetState();
    }
};

TEST_F(Window, OpeningSetsTheGraphicsSizeAndTheBackend) {
    EXPECT_TRUE(gl::WindowIsOpen());
    EXPECT_EQ(gfx::GraphicsWidth(), 320);
    EXPECT_EQ(gfx::GraphicsHeight(), 240);
    EXPECT_TRUE(gfx::GetBackend());
    EXPECT_FALSE(gl::WindowCloseRequested());
    gl::CloseWindow();
    EXPECT_FALSE(gl::WindowIsOpen());
    EXPECT_FALSE(gfx::GetBackend());
    EXPECT_FALSE(gl::GrabFrame());
    gfx::DrawRect(0, 0, 10, 10);  // no window: nothing happens
    gl::Flip(false);
}

// Draws every primitive and blend mode at known places, saves the frame as PNG and
// checks pixels. Set PLIANT_KEEP_FRAMES to keep the PNG for a look.
TEST_F(Window, EveryPrimitiveAndBlendModeLandsWhereExpected) {
    // Lines, solid red: with and without the last pixel, and a diagonal.
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::SetColor(255, 0, 0);
    gfx::DrawLine(10, 10, 60, 10);
    gfx::DrawLine(10, 14, 60, 14, false);
    gfx::DrawLine(10, 20, 30, 40);

    // A concave U, masked green.
    gfx::SetBlend(gfx::BLEND_MASK);
    gfx::SetColor(0, 255, 0);
    gfx::DrawPoly({70, 10, 130, 10, 130, 70, 110, 70, 110, 30, 90, 30, 90, 70, 70, 70});

    // A triangle scaled by 2, turned 90 degrees and moved by the origin to (150, 100):
    // its corners land at (150, 100), (150, 120) and (130, 100).
    gfx::SetScale(2, 2);
    gfx::SetRotation(90);
    gfx::SetOrigin(150, 100);
    gfx::DrawPoly({0, 0, 10, 0, 0, 10});
    // A 20 × 10 rectangle at (100, 100) scaled (2, 1) and turned 90 degrees about its
    // corner covers x 90..100, y 100..140.
    gfx::SetOrigin(0, 0);
    gfx::SetScale(2, 1);
    gfx::DrawRect(100, 100, 20, 10);
    gfx::SetScale(1, 1);
    gfx::SetRotation(0);

    // Images: masked, solid with a grey tint, and masked with the handle at the middle
    // turned 90 degrees (the transparent quadrant moves to the top right).
    Ref<TImage> img = quadrantImage();
    gfx::SetColor(255, 255, 255);
    gfx::DrawImage(img, 150, 10);
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::SetColor(128, 128, 128);
    gfx::DrawImage(img, 180, 10);
    gfx::SetBlend(gfx::BLEND_MASK);
    gfx::SetColor(255, 255, 255);
    img->SetHandle(8, 8);
    gfx::SetRotation(90);
    gfx::DrawImage(img, 230, 18);
    gfx::SetRotation(0);

    // Blend modes over the grey background.
    gfx::SetBlend(gfx::BLEND_ALPHA);
    gfx::SetAlpha(0.5f);
    gfx::DrawRect(250, 10, 20, 20);
    gfx::SetBlend(gfx::BLEND_LIGHT);
    gfx::SetColor(100, 50, 0);
    gfx::SetAlpha(1.0f);
    gfx::DrawRect(280, 10, 20, 20);
    gfx::SetAlpha(0.5f);
    gfx::DrawRect(280, 40, 20, 20);
    gfx::SetBlend(gfx::BLEND_SHADE);
    gfx::SetColor(128, 255, 0);
    gfx::SetAlpha(1.0f);
    gfx::DrawRect(250, 40, 20, 20);
    gfx::SetAlpha(0.5f);
    gfx::DrawRect(250, 70, 20, 20);
    gfx::SetBlend(9);  // unknown: solid, alpha ignored
    gfx::SetColor(255, 255, 255);
    gfx::DrawRect(280, 70, 20, 20);

    // An oval moved by the origin: inside the rectangle 190..230 × 100..120.
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::SetAlpha(1.0f);
    gfx::SetColor(255, 0, 255);
    gfx::SetOrigin(10, 0);
    gfx::DrawOval(180, 100, 40, 20);
    gfx::SetOrigin(0, 0);

    // Text in white.
    gfx::SetColor(255, 255, 255);
    gfx::DrawText("HELLO", 10, 150);

    Ref<TImage> frame = gl::GrabFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 320);
    ASSERT_EQ(frame->height, 240);

    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    EXPECT_TRUE(near(frame, 5, 230, kBackground));
    // Lines.
    EXPECT_TRUE(near(frame, 10, 10, red));
    EXPECT_TRUE(near(frame, 35, 10, red));
    EXPECT_TRUE(near(frame, 60, 10, red)) << "last pixel";
    EXPECT_TRUE(near(frame, 61, 10, kBackground));
    EXPECT_TRUE(near(frame, 35, 9, kBackground));
    EXPECT_TRUE(near(frame, 35, 11, kBackground));
    EXPECT_TRUE(near(frame, 59, 14, red));
    EXPECT_TRUE(near(frame, 60, 14, kBackground)) << "last pixel left out";
    EXPECT_TRUE(near(frame, 20, 30, red));
    EXPECT_TRUE(near(frame, 30, 40, red));
    // Concave polygon: legs and bar filled, the notch between the legs not.
    EXPECT_TRUE(near(frame, 80, 50, green));
    EXPECT_TRUE(near(frame, 120, 60, green));
    EXPECT_TRUE(near(frame, 100, 20, green));
    EXPECT_TRUE(near(frame, 100, 50, kBackground)) << "notch";
    EXPECT_TRUE(near(frame, 135, 40, kBackground));
    // Transformed triangle and rectangle.
    EXPECT_TRUE(near(frame, 145, 104, green));
    EXPECT_TRUE(near(frame, 155, 104, kBackground));
    EXPECT_TRUE(near(frame, 95, 120, green));
    EXPECT_TRUE(near(frame, 105, 105, kBackground));
    // Masked image: the transparent quadrant and the row with alpha 120 are not drawn.
    EXPECT_TRUE(near(frame, 152, 12, kBackground));
    EXPECT_TRUE(near(frame, 160, 20, blue));
    EXPECT_TRUE(near(frame, 152, 25, kBackground)) << "alpha 120";
    EXPECT_TRUE(near(frame, 162, 25, blue)) << "alpha 136";
    // Solid image, tinted grey: transparent pixels are drawn too.
    EXPECT_TRUE(near(frame, 182, 12, {128, 128, 0}, 1));
    EXPECT_TRUE(near(frame, 190, 20, {0, 0, 128}, 1));
    // Turned image.
    EXPECT_TRUE(near(frame, 234, 13, kBackground));
    EXPECT_TRUE(near(frame, 226, 13, blue));
    EXPECT_TRUE(near(frame, 234, 22, blue));
    // Blends: alpha, light (full and half), shade (full and half), unknown as solid.
    EXPECT_TRUE(near(frame, 260, 20, {160, 160, 160}, 1));
    EXPECT_TRUE(near(frame, 290, 20, {164, 114, 64}, 1));
    EXPECT_TRUE(near(frame, 290, 50, {114, 89, 64}, 1));
    EXPECT_TRUE(near(frame, 260, 50, {32, 64, 0}, 1));
    EXPECT_TRUE(near(frame, 260, 80, {48, 64, 32}, 1));
    EXPECT_TRUE(near(frame, 290, 80, white));
    // Oval: centre and left edge in, corner out.
    EXPECT_TRUE(near(frame, 210, 110, {255, 0, 255}));
    EXPECT_TRUE(near(frame, 191, 110, {255, 0, 255}));
    EXPECT_TRUE(near(frame, 191, 101, kBackground));
    // Text: the H's left stem (font units scaled by 2) and its crossbar; the gap above.
    EXPECT_TRUE(near(frame, 10, 150, white));
    EXPECT_TRUE(near(frame, 11, 163, white));
    EXPECT_TRUE(near(frame, 13, 156, white));
    EXPECT_TRUE(near(frame, 13, 152, kBackground));

    // The PNG on disk holds exactly the grabbed frame.
    const fs::path dir = fs::temp_directory_path() / ("pliant_gl_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string png = (dir / "frame.png").string();
    ASSERT_TRUE(gl::SaveScreenshot(png));
    Ref<TImage> back = TImage::Load(png, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 320);
    EXPECT_EQ(back->height, 240);
    EXPECT_TRUE(back->pixels == frame->pixels);
    if (std::getenv("PLIANT_KEEP_FRAMES")) {
        std::printf("frame kept at %s\n", png.c_str());
    } else {
        fs::remove_all(dir);
    }
    gl::Flip(false);
}

TEST_F(Window, ChangedPixelsAreUploadedAgain) {
    Ref<TImage> img = TImage::Create(4, 4);
    img->flags = 0;
    for (std::size_t i = 0; i < img->pixels.size(); i += 4) img->pixels[i] = img->pixels[i + 3] = 255;  // red
    gfx::DrawImage(img, 10, 10);
    std::vector<std::uint8_t> green(img->pixels.size(), 0);
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    img->pixels = std::move(green);
    gfx::DrawImage(img, 20, 10);
    img->pixels.resize(4);  // too short for 4 × 4: not drawn
    gfx::DrawImage(img, 30, 10);
    Ref<TImage> frame = gl::GrabFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(frame, 11, 11, {255, 0, 0}));
    EXPECT_TRUE(near(frame, 21, 11, {0, 255, 0}));
    EXPECT_TRUE(near(frame, 31, 11, kBackground));
}

TEST_F(Window, TextOutsidePrintableAsciiDrawsPlaceholders) {
    gfx::SetBlend(gfx::BLEND_SOLID);
    gfx::DrawText(std::string("\x01\x7f\xff\t", 4), 10, 10);
    Ref<TImage> frame = gl::GrabFrame();
    ASSERT_TRUE(frame);
    int lit = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 60; ++x) lit += at(frame, x, y) == Rgb{255, 255, 255};
    EXPECT_GT(lit, 20);  // four '?' glyphs
}

TEST_F(Window, FlipShowsFramesAndKeepsDrawing) {
    for (int i = 0; i < 3; ++i) {
        gfx::Cls();
        gfx::SetColor(0, 0, 255 - i);
        gfx::DrawRect(0, 0, 5, 5);
        Ref<TImage> frame = gl::GrabFrame();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(near(frame, 2, 2, {0, 0, 255 - i}));
        gl::Flip(i % 2 == 0);
    }
}

// A window that cannot open says why; the next one that opens clears the reason.
TEST(WindowError, AFailedOpenSaysWhyAndASuccessfulOneClearsIt) {
    EXPECT_FALSE(gl::OpenWindow(0, 240));
    EXPECT_NE(gl::WindowError().find("positive"), std::string::npos) << gl::WindowError();

    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    setenv("DISPLAY", ":4097", 1);  // no server listens there
    EXPECT_FALSE(gl::OpenWindow(320, 240));
    EXPECT_NE(gl::WindowError().find("GLFW cannot start: X11: Failed to open display :4097"), std::string::npos)
        << gl::WindowError();
    if (!display) {
        unsetenv("DISPLAY");
        return;
    }
    setenv("DISPLAY", kept.c_str(), 1);
    ASSERT_TRUE(gl::OpenWindow(320, 240)) << gl::WindowError();
    EXPECT_EQ(gl::WindowError(), "");
    gl::CloseWindow();
}

}  // namespace
}  // namespace pliant
