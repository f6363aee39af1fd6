#include <sandbox/core/scenes/scene_factories.hpp>

#include <pliant/core/physics.hpp>
#include <pliant/debug/debug_draw.hpp>
#include <pliant/events/col_event.hpp>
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
        // As in the benchmarks and the demo: hooks would see contacts, the queue keeps
        // none, and crowded mass passes may run on two threads.
        pliant::TColEvent::SetMode(pliant::TColEvent::MODE_DISCARD);
        return {options.worldSize / 2, options.worldSize / 2, options.worldSize, options.worldSize};
    }

    // 80000 discs take the software renderer about a second a frame; the boxes' lines
    // show the crowd at a fraction of that (masses are a toggle away).
    int DrawFlags() const override { return pliant::debug::DRAW_CONSTRAINTS | pliant::debug::DRAW_BOUNDS; }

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
