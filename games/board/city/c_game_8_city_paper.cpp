// A banknote's flight: a fixed step a frame toward its target, gone once it passes it.
#include "games/board/city/c_game_8_city_paper.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/rect_transform.hpp"

namespace games::city {

namespace {

int sign_of(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

// Fixes the step for the whole flight from this frame's time. Both ends are cut to whole pixels
// first, so that a note already on its target gives a direction of exactly 0.
void c_game_8_city_paper::f_move(glm::vec2 target) {
    auto* rt = object().get_component<engine::ui::RectTransform>();
    if (!rt) return;
    target_ = glm::trunc(target);
    const glm::vec2 start = glm::trunc(rt->screen_position());
    rt->set_screen_position(start);
    const glm::vec2 d = target_ - start;
    direction_ = {sign_of(d.x), sign_of(d.y)};
    phase = "move";
    if (direction_ == glm::ivec2(0)) {
        arrive();
        return;
    }
    const float a = time().delta_time() * 50;
    const float f = glm::length(d) / 100;
    // A frame without time would never move it.
    if (a <= 0) {
        arrive();
        return;
    }
    // Straight flight: 300 pixels at 0.02 s a frame give a = 1, f = 3 and a step of 6, so 50
    // frames.
    if (direction_.x == 0 || direction_.y == 0) {
        step_ = glm::vec2(direction_) * (2 * a * f);
    } else {
        // Slanted flight keeps the slope: for 300 by 400, f = 5 and the step is 5 by 6.67, so both
        // axes end after 60 frames.
        step_ = {direction_.x * a * f, direction_.y * a * f * std::abs(d.y / d.x)};
    }
}

void c_game_8_city_paper::update() {
    if (phase != "move") return;
    auto* rt = object().get_component<engine::ui::RectTransform>();
    if (!rt) return;
    const glm::vec2 at = rt->screen_position() + step_;
    rt->set_screen_position(at);
    // An axis without travel is left out, since its product would be 0 and count as passed at
    // once.
    const bool past_x = direction_.x != 0 && (at.x - target_.x) * direction_.x >= 0;
    const bool past_y = direction_.y != 0 && (at.y - target_.y) * direction_.y >= 0;
    if (past_x || past_y) arrive();
}

void c_game_8_city_paper::arrive() {
    phase.clear();
    scene().destroy(object());
}

}  // namespace games::city
