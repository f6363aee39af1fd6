/*
 * Default answers for scenes that override neither hook: the plain debug layers and an empty
 * choice list.
 */
#include <sandbox/core/scene.hpp>

#include <pliant/debug/debug_draw.hpp>

namespace sandbox {

int Scene::DrawFlags() const {
    using namespace pliant::debug;
    return DRAW_MASSES | DRAW_CONSTRAINTS | DRAW_ZONES | DRAW_BOUNDS;
}

std::vector<SceneChoice>& Scene::Choices() { return noChoices_; }

}  // namespace sandbox
