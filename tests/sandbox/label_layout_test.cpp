// Labels of nearby points stack instead of printing over each other: the layout on
// its own, and the events scene's labels as it draws them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <pliant/platform/recording_backend.hpp>
#include <pliant/pliant.hpp>
#include <sandbox/core/label_layout.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/scene_registry.hpp>
#include <sandbox/core/window_layout.hpp>

namespace sandbox {
namespace {

using namespace pliant;

// Whether two drawn texts touch, with the window layer's letters 6 pixels wide and 10
// high and at least 3 pixels between texts side by side: "4" just beside "6" reads as
// "46". Written apart from the layout's own test so that the two cannot agree by
// sharing a mistake.
bool Touch(float ax, float ay, const std::string& a, float bx, float by, const std::string& b) {
    const float aw = 6.0f * static_cast<float>(a.size()), bw = 6.0f * static_cast<float>(b.size());
    return ax < bx + bw + 3.0f && bx < ax + aw + 3.0f && ay < by + 10.0f && by < ay + 10.0f;
}

template <class Labels, class Get>
void ExpectNoneTouch(const Labels& labels, Get get) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const auto [ax, ay, at] = get(labels[i]);
            const auto [bx, by, bt] = get(labels[j]);
            EXPECT_FALSE(Touch(ax, ay, at, bx, by, bt))
                << "'" << at << "' at " << ax << ", " << ay << " and '" << bt << "' at " << bx << ", " << by;
        }
    }
}

TEST(LabelLayout, NearbyLabelsStackUpwardAndFarOnesStay) {
    const struct {
        const char* name;
        std::vector<ScreenLabel> in;
        std::vector<float> ys;  // where each ends, in order
    } cases[] = {
        {"apart", {{100, 100, "4"}, {200, 100, "6"}}, {100, 100}},
        {"one point", {{100, 100, "4"}, {100, 100, "12"}, {100, 100, "7"}}, {100, 90, 80}},
        {"side by side", {{100, 100, "4"}, {106, 100, "6"}}, {100, 90}},
        {"a line apart", {{100, 100, "4"}, {100, 110, "6"}}, {100, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScreenLabel> labels = c.in;
        SpreadLabels(labels);
        ASSERT_EQ(labels.size(), c.ys.size());
        for (std::size_t k = 0; k < labels.size(); ++k) {
            EXPECT_EQ(labels[k].x, c.in[k].x);
            EXPECT_EQ(labels[k].y, c.ys[k]);
        }
        ExpectNoneTouch(labels, [](const ScreenLabel& l) { return std::tuple(l.x, l.y, l.text); });
    }
}

TEST(LabelLayout, ALabelWithNoFreeLineWithinReachIsDroppedNotDrawnOver) {
    std::vector<ScreenLabel> labels(4, ScreenLabel{100, 100, "4"});
    SpreadLabels(labels, 2);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2].y, 80);
}

// The events scene labels each queued pair at its contact; a jelly ball's masses on
// the floor and boxes touching put several at nearly one point.
TEST(LabelLayout, TheEventsScenesLabelsDoNotOverlap) {
    gfx::SetGraphicsSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    {
        Sandbox sandbox(BuiltInScenes());
        sandbox.SetViewport(ViewportFor(WINDOW_WIDTH, WINDOW_HEIGHT));
        ASSERT_TRUE(sandbox.OpenScene("events"));
        for (int k = 0; k < 150; ++k) sandbox.Frame();
        const Ref<gfx::RecordingBackend> recording = gfx::RecordingBackend::New();
        const Ref<gfx::Backend> before = gfx::GetBackend();
        gfx::SetBackend(recording);
        sandbox.Draw();
        gfx::SetBackend(before);
        std::vector<gfx::DrawRecord> texts;
        for (const gfx::DrawRecord& r : recording->records) {
            if (r.kind == gfx::DrawRecord::Kind::Text) texts.push_back(r);
        }
        EXPECT_GE(texts.size(), 8u);
        ExpectNoneTouch(texts, [](const gfx::DrawRecord& r) { return std::tuple(r.x, r.y, r.text); });
    }
    gfx::SetGraphicsSize(0, 0);
}

}  // namespace
}  // namespace sandbox
