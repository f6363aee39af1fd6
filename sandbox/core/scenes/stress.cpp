#include <sandbox/core/scenes/scene_factories.hpp>

#include <pliant/core/physics.hpp>
#include <pliant/debug/debug_draw.hpp>
#include <scenes/soft_box_scene.hpp>

namespace sandbox::scenes {
namespace {

class Stress : public Scene {
public:
    explicit Stress(int boxes) : boxes_(boxes) {}

    SceneView Build() override {
        pliant::scenes::SoftBoxOptions options;
        options.boxes = boxes_;
        bodies_ = pliant::scenes::BuildSoftBoxScene(options);  // the bodies keep the boxes active
        pliant::TWorldSettings settings = pliant::TPhysics::GetSettings();
        settings.profile = true;
        pliant::TPhysics::SetSettings(settings);
        return {options.worldSize / 2, options.worldSize / 2, options.worldSize, options.worldSize};
    }

    // Constraints at this scale are a blur of lines; the masses show the crowd.
    int DrawFlags() const override { return pliant::debug::DRAW_MASSES | pliant::debug::DRAW_BOUNDS; }

    std::vector<std::string> Notes() const override {
        return {std::to_string(boxes_) + " soft boxes of the benchmarks (plain bodies: Save skips them)"};
    }

private:
    int boxes_;
    std::vector<pliant::Ref<pliant::TBody>> bodies_;
};

}  // namespace

std::unique_ptr<Scene> MakeStress(int boxes) { return std::make_unique<Stress>(boxes); }

}  // namespace sandbox::scenes
