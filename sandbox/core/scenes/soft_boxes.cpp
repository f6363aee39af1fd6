/*
 * Drops a staggered grid of 24 soft boxes onto a floor. The uneven start is what makes them tumble
 * instead of stacking squarely.
 */
#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <scenes/soft_shapes.hpp>

namespace sandbox::scenes {
namespace {

constexpr float WIDTH = 1000.0f, HEIGHT = 700.0f;

class SoftBoxes : public Scene {
public:
    SceneView Build() override {
        CreateWorld(WIDTH, HEIGHT, 0.1f, 4, 32);
        AddFloor(60, 90, 110, 140);
        // Four rows of six, each row a little turned and shifted, so they tumble.
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 6; ++col) {
                // Odd rows shift right by 40: row 3, column 5 lands at x 845, y 360.
                const float x = 180 + col * 125 + (row % 2) * 40, y = 90 + row * 90;
                pliant::Ref<pliant::TAdvBody> box = pliant::scenes::AddBoxBody(x, y, 22, 7, 0.5f);
                // Turns grow by 15 a row and 7 a column, from 0 up to 80.
                box->Rotate(static_cast<float>(row * 15 + col * 7));
            }
        }
        return {WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT};
    }
};

}  // namespace

std::unique_ptr<Scene> MakeSoftBoxes() { return std::make_unique<SoftBoxes>(); }

}  // namespace sandbox::scenes
