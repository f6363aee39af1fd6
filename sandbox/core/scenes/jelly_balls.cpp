/*
 * Drops five balls that differ only in constraint stiffness, so their give can be compared side by
 * side. The pass count given to the constructor goes to CreateWorld and holds for the whole world,
 * while each stiffness is kept beside its body so that Draw can label the ball.
 */
#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <cstdio>
#include <vector>

#include <pliant/platform/gfx.hpp>
#include <scenes/soft_shapes.hpp>

namespace sandbox::scenes {
namespace {

using namespace pliant;

constexpr float WIDTH = 1400.0f, HEIGHT = 800.0f;
// Build spaces the balls 260 apart from x 180, so the fifth stands at 1220 in a world 1400 wide; a
// sixth would start at 1480, outside it.
constexpr float STIFFNESSES[] = {0.02f, 0.05f, 0.1f, 0.3f, 1.0f};

class JellyBalls : public Scene {
public:
    explicit JellyBalls(int iterations) : iterations_(iterations) {}

    SceneView Build() override {
        CreateWorld(WIDTH, HEIGHT, 0.15f, iterations_, 32);
        AddFloor(80, 70, 130, 90);
        balls_.clear();
        int k = 0;
        for (float stiffness : STIFFNESSES) {
            const float x = 180 + k++ * 260.0f;
            balls_.push_back({pliant::scenes::AddJellyBall(x, 220, 70, 20, stiffness), stiffness});
        }
        return {WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT};
    }

    void Draw() override {
        gfx::SetColor(255, 255, 255);
        for (const Ball& ball : balls_) {
            float x = 0, y = 0;
            BodyCentre(*ball.body, x, y);
            char text[48];
            std::snprintf(text, sizeof text, "k %.2f", static_cast<double>(ball.stiffness));
            // World y grows downwards, so subtracting 80 puts the label above the ball's centre.
            DrawLabel(text, x, y - 80);
        }
    }

    std::vector<std::string> Notes() const override {
        return {"k: each ball's constraint stiffness",
                std::to_string(iterations_) + " relaxation passes a step: more passes, firmer balls"};
    }

private:
    struct Ball {
        Ref<TAdvBody> body;
        float stiffness;
    };
    int iterations_;
    std::vector<Ball> balls_;
};

}  // namespace

std::unique_ptr<Scene> MakeJellyBalls(int iterations) { return std::make_unique<JellyBalls>(iterations); }

}  // namespace sandbox::scenes
