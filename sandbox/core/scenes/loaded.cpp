#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/platform/gfx.hpp>
#include <sandbox/core/world_controls.hpp>
#include <sandbox/core/world_files.hpp>

namespace sandbox::scenes {
namespace {

// A world rebuilt from a saved folder: the world's settings are those the sandbox had
// when it loaded (the files hold bodies and zones, not the world), the bodies and zones
// come from the files, and pictures are drawn through the bodies' rigs.
class Loaded : public Scene {
public:
    Loaded(std::string dir, float width, float height, WorldControls controls)
        : dir_(std::move(dir)), width_(width), height_(height), controls_(controls) {}

    SceneView Build() override {
        CreateWorld(width_, height_, 0, 1, 8);
        controls_.Apply();
        report_ = LoadWorldFiles(dir_);
        return {width_ / 2, height_ / 2, width_, height_};
    }

    void Draw() override {
        pliant::gfx::SetColor(255, 255, 255);
        pliant::TAdvBody::ApplyToAll([](pliant::Ref<pliant::TAdvBody> body) { return body->Draw(); });
    }

    std::vector<std::string> Notes() const override {
        std::vector<std::string> notes = {"loaded from " + dir_ + ": " + std::to_string(report_.bodies) +
                                          " bodies, " + std::to_string(report_.zones) + " zones"};
        return notes;
    }

    std::vector<std::string> Problems() const override { return report_.failures; }

private:
    std::string dir_;
    float width_, height_;
    WorldControls controls_;
    FileReport report_;
};

}  // namespace

std::unique_ptr<Scene> MakeLoaded(const std::string& dir, float width, float height) {
    return std::make_unique<Loaded>(dir, width, height, WorldControls::FromWorld());
}

}  // namespace sandbox::scenes
