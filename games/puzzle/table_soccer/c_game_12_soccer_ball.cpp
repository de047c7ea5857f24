// The ball's bounce off the figures: the figure's velocity relative to the ball, reflected
// about the line from the ball to the figure, taken -force times as a velocity change.
#include "games/puzzle/table_soccer/c_game_12_soccer_ball.hpp"

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "games/puzzle/table_soccer/c_game_12_soccer.hpp"

namespace games::table_soccer {

void c_game_12_soccer_ball::start() {
    if (engine::Object* canvas = scene().find("Canvas"))
        c_12 = canvas->get_component<c_game_12_soccer>();
}

void c_game_12_soccer_ball::on_collision_enter(const engine::Collision& c) {
    if (c.tag() != "0") return;
    if (c_12) c_12->F_sound("tick1");
    auto* body = object().get_component<engine::Rigidbody>();
    const glm::vec3 to_figure = c.object().transform().position() - transform().position();
    if (!body || glm::dot(to_figure, to_figure) == 0) return;
    const glm::vec3 n = glm::normalize(to_figure);
    // relative_velocity is the figure's minus the ball's: for a ball running into a still
    // figure it points back at the ball, and its reflection points on into the figure, so
    // the minus sends the ball back out.
    const glm::vec3 rel = c.relative_velocity;
    const glm::vec3 r = rel - 2 * glm::dot(rel, n) * n;
    body->add_force(-force * r, engine::ForceMode::VelocityChange);
}

}  // namespace games::table_soccer
