/*
 * Checks the program-wide drawing state and how the drawing calls hand it to a backend. The
 * fixture resets the state and installs a recording backend, so a test sets state, draws, then
 * reads back records that pair the arguments with the state at that call. Other tests cover input
 * that draws nothing, running with no backend, and a backend that drops itself in the middle of a
 * call. State and backend outlive a test, so both have to be undone afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <limits>
#include <vector>

#include <pliant/platform/gfx.hpp>
#include <pliant/platform/recording_backend.hpp>

namespace pliant {
namespace {

using gfx::DrawRecord;
using Kind = gfx::DrawRecord::Kind;

class Gfx : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::ResetState();
        gfx::SetBackend(rec);
    }
    // Without this the next code in the same program would draw into this test's recorder and
    // inherit its colour, scale and origin.
    void TearDown() override {
        gfx::SetBackend(nullptr);
        gfx::ResetState();
    }

    // Static, so the lambdas in the self-replacement test can call it without capturing the
    // fixture.
    static Ref<TImage> image(int w, int h) { return TImage::Create(w, h); }

    // gtest builds a new fixture object for each test, so the recorder starts empty every time.
    Ref<gfx::RecordingBackend> rec = gfx::RecordingBackend::New();
};

TEST_F(Gfx, ResetStateGivesDefaults) {
    gfx::SetColor(1, 2, 3);
    gfx::SetBlend(4);
    gfx::SetScale(2, 3);
    gfx::ResetState();
    int r, g, b;
    float x, y;
    gfx::GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(gfx::GetAlpha(), 1.0f);
    EXPECT_EQ(gfx::GetBlend(), gfx::BLEND_MASK);
    EXPECT_EQ(gfx::GetRotation(), 0.0f);
    gfx::GetScale(x, y);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    gfx::GetOrigin(x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    gfx::GetClsColor(r, g, b);
    // The channels are clamped to 0..255, so a sum of 0 means that all three are 0.
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(gfx::CurrentState(), gfx::State{});
}

TEST_F(Gfx, SettersRoundTripAndClamp) {
    int r, g, b;
    gfx::SetColor(300, -5, 128);
    gfx::GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 128);
    // Walks the whole channel range to show that whole numbers survive exactly: v = 200 must give
    // back 200, 55 and 100, with no rounding on the way.
    for (int v = 0; v <= 255; ++v) {
        gfx::SetColor(v, 255 - v, v / 2);
        gfx::GetColor(r, g, b);
        ASSERT_EQ(r, v);
        ASSERT_EQ(g, 255 - v);
        ASSERT_EQ(b, v / 2);
    }
    gfx::SetClsColor(-1, 127, 999);
    gfx::GetClsColor(r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 127);
    EXPECT_EQ(b, 255);

    // NaN compares false with everything, so a clamp built from plain comparisons can let it
    // through; here it has to become 0.
    struct { float in, out; } alphas[] = {
        {0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto a : alphas) {
        gfx::SetAlpha(a.in);
        EXPECT_EQ(gfx::GetAlpha(), a.out) << a.in;
    }

    float x, y;
    // Rotation is not wrapped into one turn and a negative scale keeps its sign. The values are
    // exact in binary, so comparing floats with EXPECT_EQ is sound.
    gfx::SetRotation(-400.5f);
    EXPECT_EQ(gfx::GetRotation(), -400.5f);
    gfx::SetScale(-2.0f, 0.5f);
    gfx::GetScale(x, y);
    EXPECT_EQ(x, -2.0f);
    EXPECT_EQ(y, 0.5f);
    gfx::SetOrigin(12.5f, -7.0f);
    gfx::GetOrigin(x, y);
    EXPECT_EQ(x, 12.5f);
    EXPECT_EQ(y, -7.0f);

    gfx::SetGraphicsSize(768, 512);
    EXPECT_EQ(gfx::GraphicsWidth(), 768);
    EXPECT_EQ(gfx::GraphicsHeight(), 512);
    gfx::SetGraphicsSize(-3, 10);
    EXPECT_EQ(gfx::GraphicsWidth(), 0);
}

TEST_F(Gfx, AnyBlendNumberIsKept) {
    // Numbers outside the named modes, such as -1 and 1000, must reach both the getter and the
    // backend unchanged, neither clamped nor refused.
    for (int mode : {-1, 0, 1, 2, 3, 4, 5, 6, 1000}) {
        gfx::SetBlend(mode);
        EXPECT_EQ(gfx::GetBlend(), mode);
        gfx::DrawRect(0, 0, 1, 1);
        EXPECT_EQ(rec->records.back().state.blend, mode);
    }
}

TEST_F(Gfx, EveryPrimitiveLogsItsArgumentsAndFullState) {
    gfx::SetColor(10, 20, 30);
    gfx::SetAlpha(0.5f);
    gfx::SetBlend(gfx::BLEND_LIGHT);
    gfx::SetRotation(30);
    gfx::SetScale(2, 3);
    gfx::SetOrigin(5, 6);
    gfx::SetClsColor(7, 8, 9);
    // Filled by position, so the order of the values must follow the order of the fields in State.
    const gfx::State expected{10, 20, 30, 0.5f, gfx::BLEND_LIGHT, 30.0f, 2.0f, 3.0f, 5.0f, 6.0f, 7, 8, 9};
    ASSERT_EQ(gfx::CurrentState(), expected);

    Ref<TImage> img = image(4, 2);
    gfx::Cls();
    gfx::DrawImage(img, 1.5f, 2.5f);
    gfx::DrawLine(1, 2, 3, 4);
    gfx::DrawLine(5, 6, 7, 8, false);
    gfx::DrawOval(10, 11, 12, 13);
    gfx::DrawRect(14, 15, 16, 17);
    gfx::DrawPoly({0, 0, 10, 0, 5, 5, 0, 10});
    gfx::DrawText("hello", 20, 21);

    const auto& r = rec->records;
    ASSERT_EQ(r.size(), 8u);
    const Kind kinds[] = {Kind::Cls, Kind::Image, Kind::Line, Kind::Line, Kind::Oval, Kind::Rect, Kind::Poly, Kind::Text};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].kind, kinds[i]) << i;
        EXPECT_EQ(r[i].state, expected) << i;
    }
    EXPECT_EQ(r[1].image, img);
    // The origin is (5, 6) here, yet the record holds 1.5 and 2.5: coordinates are passed on as
    // given, and applying origin, scale and rotation is left to the backend through the state.
    EXPECT_EQ(r[1].x, 1.5f);
    EXPECT_EQ(r[1].y, 2.5f);
    EXPECT_EQ(std::vector<float>({r[2].x, r[2].y, r[2].x2, r[2].y2}), std::vector<float>({1, 2, 3, 4}));
    // The first line was drawn without the fifth argument, which therefore defaults to true.
    EXPECT_TRUE(r[2].lastPixel);
    EXPECT_FALSE(r[3].lastPixel);
    EXPECT_EQ(std::vector<float>({r[4].x, r[4].y, r[4].width, r[4].height}), std::vector<float>({10, 11, 12, 13}));
    EXPECT_EQ(std::vector<float>({r[5].x, r[5].y, r[5].width, r[5].height}), std::vector<float>({14, 15, 16, 17}));
    EXPECT_EQ(r[6].points, std::vector<float>({0, 0, 10, 0, 5, 5, 0, 10}));
    EXPECT_EQ(r[7].text, "hello");
    EXPECT_EQ(r[7].x, 20.0f);
    EXPECT_EQ(r[7].y, 21.0f);
}

// A record must hold its own copy of the state: if it referred to the live one, the first record
// would also show red 4 and rotation 90 by the end.
TEST_F(Gfx, EachRecordKeepsTheStateOfItsOwnCall) {
    gfx::SetColor(1, 2, 3);
    gfx::DrawLine(0, 0, 1, 1);
    gfx::SetColor(4, 5, 6);
    gfx::SetRotation(90);
    gfx::DrawLine(0, 0, 1, 1);
    ASSERT_EQ(rec->records.size(), 2u);
    EXPECT_EQ(rec->records[0].state.red, 1);
    EXPECT_EQ(rec->records[0].state.rotation, 0.0f);
    EXPECT_EQ(rec->records[1].state.red, 4);
    EXPECT_EQ(rec->records[1].state.rotation, 90.0f);
}

TEST_F(Gfx, DegenerateCallsDrawNothingOrTrim) {
    Ref<TImage> img = image(2, 2);
    gfx::DrawImage(nullptr, 0, 0);
    // The image itself is good here; 1 and -1 as the fourth argument are what make these two calls
    // draw nothing.
    gfx::DrawImage(img, 0, 0, 1);
    gfx::DrawImage(img, 0, 0, -1);
    gfx::DrawImage(TImage::New(), 0, 0);  // 0 x 0
    gfx::DrawPoly({});
    gfx::DrawPoly({0, 0, 1, 1});
    // Five floats make two whole points and a spare, still below the three that a polygon needs.
    gfx::DrawPoly({0, 0, 1, 1, 2});
    gfx::DrawText("", 0, 0);
    EXPECT_TRUE(rec->records.empty());

    // Seven floats give three whole pairs, so the polygon is drawn and 99 is dropped.
    gfx::DrawPoly({0, 0, 1, 0, 1, 1, 99});  // the odd float is not a vertex
    ASSERT_EQ(rec->records.size(), 1u);
    EXPECT_EQ(rec->records[0].points, std::vector<float>({0, 0, 1, 0, 1, 1}));
}

TEST_F(Gfx, WithoutBackendNothingIsDrawnAndStateStillWorks) {
    gfx::SetBackend(nullptr);
    EXPECT_FALSE(gfx::GetBackend());
    gfx::Cls();
    gfx::DrawImage(image(1, 1), 0, 0);
    gfx::DrawLine(0, 0, 1, 1);
    gfx::DrawOval(0, 0, 1, 1);
    gfx::DrawRect(0, 0, 1, 1);
    gfx::DrawPoly({0, 0, 1, 0, 1, 1});
    gfx::DrawText("x", 0, 0);
    gfx::SetColor(9, 9, 9);
    int r, g, b;
    gfx::GetColor(r, g, b);
    EXPECT_EQ(r, 9);
    EXPECT_TRUE(rec->records.empty());

    gfx::SetBackend(rec);
    EXPECT_EQ(gfx::GetBackend(), rec);
    gfx::DrawRect(0, 0, 1, 1);
    // One record, from the call just made: what was drawn while no backend was set is lost, not
    // queued.
    EXPECT_EQ(rec->records.size(), 1u);
}

// A backend that replaces itself with none the first time it is asked to draw, and
// notes whether it was freed while the call was still running.
class SelfReplacingBackend : public gfx::Backend {
public:
    // The flags live outside the object because the test reads them after the backend has been
    // destroyed.
    SelfReplacingBackend(bool* gone, bool* goneInCall) : gone_(gone), goneInCall_(goneInCall) {}
    ~SelfReplacingBackend() override { *gone_ = true; }
    void Cls(const gfx::State&) override { Replace(); }
    void DrawImage(const gfx::State&, const Ref<TImage>&, float, float) override { Replace(); }
    void DrawLine(const gfx::State&, float, float, float, float, bool) override { Replace(); }
    void DrawOval(const gfx::State&, float, float, float, float) override { Replace(); }
    void DrawRect(const gfx::State&, float, float, float, float) override { Replace(); }
    void DrawPoly(const gfx::State&, const float*, int) override { Replace(); }
    void DrawText(const gfx::State&, const std::string&, float, float) override { Replace(); }

private:
    // Clearing the backend drops the program's reference. Unless the drawing call holds one of its
    // own, the destructor runs inside SetBackend, gone_ is already true on the next line, and the
    // increment writes to freed memory.
    void Replace() {
        gfx::SetBackend(nullptr);
        *goneInCall_ = *gone_;
        ++calls_;  // the backend's own state, after the replacement
    }
    bool* gone_;
    bool* goneInCall_;
    int calls_ = 0;
};

TEST_F(Gfx, ABackendMayReplaceItselfWhileItDraws) {
    // The arguments are all ones that do draw, since a degenerate call would return before it
    // reached the backend.
    const std::pair<const char*, std::function<void()>> primitives[] = {
        {"Cls", [] { gfx::Cls(); }},
        {"DrawImage", [] { gfx::DrawImage(image(1, 1), 0, 0); }},
        {"DrawLine", [] { gfx::DrawLine(0, 0, 1, 1); }},
        {"DrawOval", [] { gfx::DrawOval(0, 0, 1, 1); }},
        {"DrawRect", [] { gfx::DrawRect(0, 0, 1, 1); }},
        {"DrawPoly", [] { gfx::DrawPoly({0, 0, 1, 0, 1, 1}); }},
        {"DrawText", [] { gfx::DrawText("x", 0, 0); }},
    };
    for (const auto& [what, draw] : primitives) {
        SCOPED_TRACE(what);
        // goneInCall starts as true, so a primitive that never calls the backend fails the test as
        // well.
        bool gone = false, goneInCall = true;
        // The test keeps no reference of its own, so the backend's life depends on the drawing
        // layer alone.
        gfx::SetBackend(Ref<gfx::Backend>(new SelfReplacingBackend(&gone, &goneInCall)));
        draw();
        EXPECT_FALSE(goneInCall) << "the backend was freed while it drew";
        // The reference held for the call must also be let go: once draw() returns, the backend
        // has to be gone.
        EXPECT_TRUE(gone);
        EXPECT_FALSE(gfx::GetBackend());
    }
}

}  // namespace
}  // namespace pliant
