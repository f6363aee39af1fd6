#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <cmath>
#include <vector>

#include <scenes/cave_scene.hpp>
#include <scenes/soft_shapes.hpp>

namespace sandbox::scenes {
namespace {

using namespace pliant;

constexpr float SIZE = 1600.0f;

std::vector<float> Circle(float radius, int vertices) {
    std::vector<float> xy;
    for (int k = 0; k < vertices; ++k) {
        const float a = 6.2831853f * k / vertices;
        xy.push_back(radius * std::cos(a));
        xy.push_back(radius * std::sin(a));
    }
    return xy;
}

class ZoneCave : public Scene {
public:
    SceneView Build() override {
        CreateWorld(SIZE, SIZE, 0.15f, 4, 64);
        // HOLE walls and FILL rocks from the benchmarks' cave, fewer and larger here.
        pliant::scenes::Cave cave = pliant::scenes::BuildCave(120, 8, 3);
        cave.walls->SetColor(150, 150, 170);
        for (const Ref<TZone>& rock : cave.rocks) rock->SetColor(200, 120, 60);
        // A LINE ledge on the left: open, solid from both sides.
        Ref<TZone> ledge = TZone::Create({0, 0, 180, 50, 330, 60}, TZone::LINE, 0.5f, 1, 4);
        ledge->Position(SIZE * 0.2f, SIZE * 0.45f);
        ledge->SetColor(80, 200, 255);
        ledge->SetName("ledge");
        // A LOOP ring on the right: a closed outline that holds masses on either side.
        Ref<TZone> ring = TZone::Create(Circle(SIZE * 0.06f, 24), TZone::LOOP, 0.5f, 1, 4);
        ring->Position(SIZE * 0.66f, SIZE * 0.47f);
        ring->SetColor(120, 230, 120);
        ring->SetName("ring");
        for (int k = 0; k < 30; ++k) {
            const float x = SIZE * (0.3f + 0.4f * (k % 10) / 9.0f), y = SIZE * (0.22f + 0.06f * (k / 10));
            pliant::scenes::AddBoxBody(x, y, 18, 6, 0.5f);
        }
        return {SIZE / 2, SIZE / 2, SIZE, SIZE};
    }
};

}  // namespace

std::unique_ptr<Scene> MakeZoneCave() { return std::make_unique<ZoneCave>(); }

}  // namespace sandbox::scenes
