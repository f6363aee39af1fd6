#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <scenes/soft_shapes.hpp>

namespace sandbox::scenes {
namespace {

constexpr float WIDTH = 1200.0f, HEIGHT = 800.0f;

class RopeAndCloth : public Scene {
public:
    SceneView Build() override {
        CreateWorld(WIDTH, HEIGHT, 0.15f, 8, 32);
        // The rope starts sideways from its frozen top mass, clear of the cloth, so it
        // swings down.
        pliant::Ref<pliant::TAdvBody> rope = pliant::scenes::AddHangingCloth(100, 100, 1, 24, 14, 1.0f, 1);
        for (int s = 1; s < rope->mIndex; ++s) rope->MassPosition(s, 100 + s * 14.0f, 100);
        pliant::scenes::AddHangingCloth(520, 100, 22, 16, 22, 1.0f, 7);
        // A box thrown at the cloth from the side makes it wave.
        pliant::scenes::AddBoxBody(1080, 300, 30, 9, 0.6f)->Move(-8, -2);
        return {WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT};
    }
};

}  // namespace

std::unique_ptr<Scene> MakeRopeAndCloth() { return std::make_unique<RopeAndCloth>(); }

}  // namespace sandbox::scenes
