/*
 * Piles fifteen copies of one crate body into a pyramid, lets four more fall from above and draws
 * them all through their rigs. Build loads a template, stamps out copies through AddCopy and frees
 * the template; Draw and Notes then work from the handles in crates_. If the load fails, the world
 * keeps just its floor and the reason goes through note_ to Problems.
 */
#include <sandbox/core/scenes/crate_resource.hpp>
#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <vector>

#include <pliant/debug/debug_draw.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <pliant/platform/gfx.hpp>

namespace sandbox::scenes {
namespace {

using namespace pliant;

constexpr float WIDTH = 1000.0f, HEIGHT = 700.0f;

class Crates : public Scene {
public:
    SceneView Build() override {
        CreateWorld(WIDTH, HEIGHT, 0.1f, 4, 32);
        AddFloor(50, 110, 90, 70);
        // A second Build on this object must not keep the earlier crates or an old failure.
        crates_.clear();
        note_.clear();
        // The template stays inactive: only its copies take part.
        Ref<TAdvBody> crate = TAdvBody::Load(CrateAddress(), 0);
        if (!crate) {
            note_ = "the crate body did not load: " + LastError().message;
            return {WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT};
        }
        // A pyramid of crates with a few loose ones falling onto it.
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col <= row; ++col) {
                // Centres each row on the world's middle: row 4 runs from x 360 to 640 at y 440,
                // and row 0 is one crate at x 500, y 120.
                const float x = WIDTH / 2 + (col - row / 2.0f) * 70, y = 120 + row * 80;
                AddCopy(*crate, x, y, 0);
            }
        }
        // Loose crates at x 150, 380, 610 and 840, turned by 0, 20, 40 and 60.
        for (int k = 0; k < 4; ++k) AddCopy(*crate, 150 + k * 230.0f, 60, 20.0f * k);
        crate->Free();
        return {WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT};
    }

    void Draw() override {
        gfx::SetColor(255, 255, 255);
        DrawBodies(crates_);
    }

    int DrawFlags() const override { return debug::DRAW_ZONES | debug::DRAW_BOUNDS; }

    std::vector<std::string> Problems() const override {
        if (note_.empty()) return {};
        return {note_};
    }

    std::vector<std::string> Notes() const override {
        return {std::to_string(crates_.size()) + " crates drawn through their rigs (turn on masses and",
                "constraints to see the soft body under each picture)"};
    }

private:
    void AddCopy(TAdvBody& crate, float x, float y, float spin) {
        Ref<TAdvBody> copy = crate.Copy(0);
        copy->Position(x, y);
        copy->Rotate(spin);
        copy->Activate();
        crates_.push_back(copy);
    }

    std::vector<Ref<TAdvBody>> crates_;
    std::string note_;
};

}  // namespace

std::unique_ptr<Scene> MakeCrates() { return std::make_unique<Crates>(); }

}  // namespace sandbox::scenes
