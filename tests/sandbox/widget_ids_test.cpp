// Every widget of the panels answers to an id of its own. ImGui (1.86 here, without
// its later id-conflict warning) tells widgets apart by a hash of their labels within
// a scope; two that share one look alike and both draw, but only the first submitted
// takes clicks: the Edit panel's Play button once did nothing that way.
//
// The panels are drawn in an ImGui context of their own, without a window, and the
// pointer is swept over them. A widget is hovered over its whole rectangle, so the
// points that hover one id fill one rectangle; when two widgets share an id, its points
// lie in two places with points that hover nothing between them.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pliant/pliant.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/scene_registry.hpp>
#include <sandbox/core/window_layout.hpp>
#include <sandbox/ui/edit/edit_mode.hpp>
#include <sandbox/ui/play_mode.hpp>
#include <sandbox/ui/plots_panel.hpp>
#include <sandbox/ui/side_panel.hpp>

namespace sandbox {
namespace {

using namespace pliant;

// Tall enough that the Edit panel, as tall as the window, shows everything unscrolled.
constexpr float HEIGHT = 2400.0f;
// The sweep's steps: under ImGui's spacing between widgets (8 across, 4 down), so
// every gap between two widgets holds a point.
constexpr int STEP_X = 4, STEP_Y = 3;

class Panels {
public:
    Panels() : sandbox_(BuiltInScenes()) {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        gfx::SetGraphicsSize(WINDOW_WIDTH, static_cast<int>(HEIGHT));
        sandbox_.SetViewport(ViewportFor(WINDOW_WIDTH, static_cast<int>(HEIGHT)));
        sandbox_.OpenScene("soft-boxes");
        for (int k = 0; k < 5; ++k) sandbox_.Frame();
        modes_.push_back(std::make_unique<PlayMode>());
        modes_.push_back(std::make_unique<EditMode>());
    }
    ~Panels() {
        modes_[current_]->Leave(sandbox_);
        ImGui::DestroyContext(context_);
        gfx::SetGraphicsSize(0, 0);
    }
    Panels(const Panels&) = delete;
    Panels& operator=(const Panels&) = delete;

    Sandbox& World() { return sandbox_; }
    EditMode& Edit() { return static_cast<EditMode&>(*modes_[1]); }
    void UseEdit() {
        current_ = 1;
        modes_[1]->Enter(sandbox_);
    }

    /// Opens the panel's collapsed sections, by the ids their labels give.
    void Open(const std::vector<std::string>& labels) {
        Frame(ImVec2(-1, -1), [&] {
            ImGui::Begin("Pliant sandbox");
            for (const std::string& label : labels) ImGui::GetStateStorage()->SetInt(ImGui::GetID(label.c_str()), 1);
            ImGui::End();
        });
        Frame(ImVec2(-1, -1));
    }

    /// Draws a frame with the pointer at `mouse`; returns the id hovered, 0 for none.
    template <class Before = void (*)()>
    ImGuiID Frame(ImVec2 mouse, Before before = [] {}) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(WINDOW_WIDTH, HEIGHT);
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = mouse;
        ImGui::NewFrame();
        before();
        panel_.Draw(sandbox_, modes_, current_);
        if (modes_[current_]->ShowsScene()) DrawPlotsPanel(sandbox_.profile);
        const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
        ImGui::Render();
        return hovered;
    }

private:
    Sandbox sandbox_;
    ImGuiContext* context_ = nullptr;
    SidePanel panel_;
    std::vector<std::unique_ptr<Mode>> modes_;
    int current_ = 0;
};

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// Sweeps the panel's column of the window and returns a line for every id whose points
// do not fill their box: two widgets, or more, under one id.
std::vector<std::string> SharedIds(Panels& panels, float height) {
    const int left = WINDOW_WIDTH - PANEL_WIDTH, columns = PANEL_WIDTH / STEP_X;
    const int rows = static_cast<int>(height) / STEP_Y;
    std::vector<ImGuiID> hovered(static_cast<std::size_t>(columns) * rows);
    std::map<ImGuiID, Box> boxes;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const ImGuiID id = panels.Frame(ImVec2(static_cast<float>(left + c * STEP_X), static_cast<float>(r * STEP_Y)));
            hovered[static_cast<std::size_t>(r) * columns + c] = id;
            if (id == 0) continue;
            Box& b = boxes[id];
            b = {std::min(b.x0, c), std::min(b.y0, r), std::max(b.x1, c), std::max(b.y1, r)};
        }
    }
    std::vector<std::string> shared;
    for (const auto& [id, b] : boxes) {
        const auto gap = [&]() -> std::pair<int, int> {
            for (int r = b.y0; r <= b.y1; ++r) {
                for (int c = b.x0; c <= b.x1; ++c) {
                    if (hovered[static_cast<std::size_t>(r) * columns + c] == 0) return {c, r};
                }
            }
            return {-1, -1};
        }();
        if (gap.first < 0) continue;
        std::ostringstream s;
        s << "id " << id << " hovered from " << left + b.x0 * STEP_X << ", " << b.y0 * STEP_Y << " to "
          << left + b.x1 * STEP_X << ", " << b.y1 * STEP_Y << " with nothing at " << left + gap.first * STEP_X << ", "
          << gap.second * STEP_Y;
        shared.push_back(s.str());
    }
    EXPECT_GT(boxes.size(), 20u) << "the sweep found few widgets: is the panel drawn?";
    return shared;
}

TEST(WidgetIds, ThePlayPanelsWidgetsEachHaveTheirOwnId) {
    Panels panels;
    panels.Open({"World", "View", "Files"});
    // The controls and the top of the plots below them.
    const std::vector<std::string> shared = SharedIds(panels, HEIGHT * PANEL_SHARE + 200.0f);
    EXPECT_TRUE(shared.empty()) << shared.size() << " shared, the first: " << shared.front();
}

TEST(WidgetIds, TheEditPanelsWidgetsEachHaveTheirOwnId) {
    Panels panels;
    panels.UseEdit();
    EditSession& session = panels.Edit().Session();
    // A body with a row in every table and a zone, a mass selected: every section of the
    // panel has something to show.
    for (const char* line : {"mass 100 100 10 1", "mass 200 100 10 1", "connect 0 1",
                             "image " PLIANT_SOURCE_DIR "/sandbox/editor/scripts/crate.png", "rig 0 0 0",
                             "zone FILL", "zone-vertex 0 0", "zone-vertex 100 0", "zone-vertex 50 80", "select 0"}) {
        ASSERT_TRUE(session.RunLine(line)) << line << ": " << session.Last().message;
    }
    panels.Open({"###cons", "###images", "###rigs", "###history", "Command", "play world"});
    const std::vector<std::string> shared = SharedIds(panels, 1400.0f);
    EXPECT_TRUE(shared.empty()) << shared.size() << " shared, the first: " << shared.front();
}

}  // namespace
}  // namespace sandbox
