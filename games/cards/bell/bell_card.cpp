// A card's kind and value from its name, and its flight to a deck.
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "games/cards/bell/bell_rules.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"

namespace games::bell {

// Reads single digits at fixed places: '2' at index 5 and '3' at index 7 give kind 2 and value
// index 3, which F_check_card counts as 4. Shorter names leave both fields unchanged.
void c_game_3_bell_card::f_value() {
    const std::string& n = object().name();
    if (n.size() < 8) return;
    in_class = n[5] - '0';
    in_number = n[7] - '0';
}

void c_game_3_bell_card::f_move(engine::Object& t, bool func, bool deck) {
    bo_func = func;
    bo_deck = deck;
    g_target = &t;
    v_target = t.transform().position();
    const glm::vec3 at = transform().position();
    const float dx = v_target.x - at.x, dy = v_target.y - at.y, dz = v_target.z - at.z;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The step is 8% of the distance per sixtieth of a second: with dx = 100 and dy = 0 it is 8,
    // so the card arrives in about 0.21 s.
    fl_x_add = 8 * d / 100 * (dx < 0 ? -1.0f : 1.0f);
    fl_z_add = dx == 0 ? 0 : 8 * d / 100 * std::abs(dz / dx) * (dz < 0 ? -1.0f : 1.0f);
    phase = "move";
}

void c_game_3_bell_card::update() {
    if (phase != "move") return;
    glm::vec3 p = transform().position();
    p += glm::vec3(fl_x_add, 0, fl_z_add) * 60.0f * time().delta_time();
    transform().set_position(p);
    // Arrival is judged on x alone. With no x step and x already equal, the first update ends the
    // move.
    const bool reached = fl_x_add > 0 ? p.x >= v_target.x : p.x <= v_target.x;
    if (reached) f_end_move();
}

void c_game_3_bell_card::f_end_move() {
    phase = "";
    engine::Object* t = g_target.get();
    if (t) {
        // Snapping to the target removes the overshoot of the last step.
        transform().set_position(t->transform().position());
        transform().set_rotation(t->transform().rotation());
    }
    if (bo_func && t && controller) controller->f_add_deck(*t, object(), bo_deck);
}

}  // namespace games::bell
