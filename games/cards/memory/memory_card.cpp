// A card and a player panel: turning a card over face by face, and counting pairs.
#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/memory/c_game_19_memory.hpp"

namespace games::memory {

namespace {

/// Each face turns edge-on or flat at this many x-scale units a second: a flip takes 0.5 s.
constexpr float kFlipSpeed = 4;

float x_scale(const engine::Ref<engine::Object>& o) {
    return o ? o->transform().local_scale().x : 0.0f;
}

}  // namespace

void c_game_19_memory_card::start() {
    if (engine::Object* canvas = scene().find("Canvas"))
        cm = canvas->get_component<c_game_19_memory>();
}

void c_game_19_memory_card::F_press_card() {
    if (cm) cm->F_press_card(object().name());
}

bool c_game_19_memory_card::f_face_down() const {
    return x_scale(back) == 1.0f;
}

void c_game_19_memory_card::f_remove() {
    transform().set_local_scale({0, 1, 1});
    // A text keeps its glyphs' width under a flat parent: it goes with the card.
    if (text) text->object().set_active(false);
}

bool c_game_19_memory_card::f_removed() const {
    return transform().local_scale().x == 0.0f;
}

std::string c_game_19_memory_card::f_picture() const {
    auto* img = front ? front->get_component<engine::ui::Image>() : nullptr;
    return img ? img->sprite_name() : std::string();
}

engine::Routine c_game_19_memory_card::IE_flip(bool touch) {
    // Set before the first frame of the turn, so that a second tap of this card in the same
    // frame, while its back still lies flat, is refused.
    bo_flipping = true;
    if (touch && cm) {
        cm->in_touchcard += 1;
        cm->in_touchcards[static_cast<std::size_t>(cm->in_touchcard - 1)] = this;
        impressions += 1;
        if (text) text->text = std::to_string(impressions);
        ai_rate = std::min(ai_rate + 50, 100);
    }
    engine::Ref<engine::Object> up = x_scale(front) == 0.0f ? back : front;
    engine::Ref<engine::Object> down = up == front ? back : front;
    // Each face moves one step a frame: the shrinking one to edge-on, then the other flat.
    auto step_face = [this](engine::Object& face, float target) {
        glm::vec3 s = face.transform().local_scale();
        const float step = kFlipSpeed * time().delta_time();
        s.x = target > s.x ? std::min(target, s.x + step) : std::max(target, s.x - step);
        face.transform().set_local_scale(s);
    };
    while (up && x_scale(up) > 0.0f) {
        step_face(*up, 0.0f);
        co_await engine::next_frame();
    }
    while (down && x_scale(down) < 1.0f) {
        step_face(*down, 1.0f);
        co_await engine::next_frame();
    }
    if (cm) cm->phase_flip = "ready";
    bo_flipping = false;
}

void c_game_19_memory_player::f_add_pair() {
    in_score += 1;
    if (score) score->text = std::to_string(in_score);
}

}  // namespace games::memory
