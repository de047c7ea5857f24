// A bomb pad: its slots found by name at start, the fading O/X mark, and its buttons, which
// hand the pad's seat to the controller on "Canvas".
#include <algorithm>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bomb/bomb_rules.hpp"
#include "games/cards/bomb/c_game_7_bomb.hpp"

namespace games::bomb {

namespace {

/// The mark's alpha lost a frame: gone in 50 frames.
constexpr float kMarkFade = 0.02f;

engine::Object* slot_of(const engine::Object& pad, int k) {
    return pad.find_child("g_nums/g_num" + std::to_string(k));
}

}  // namespace

// The length of g_nums becomes the pad's code length, which f_num() uses as its bound, so the
// getters return nullptr until this has run.
void c_game_7_bomb_g::start() {
    const std::string& name = object().name();
    in_p = 0;
    // A name with none of these digits, such as "g_0", keeps seat 0.
    for (char d : {'1', '2', '3'})
        if (name.find(d) != std::string::npos) in_p = d - '0';
    if (g_ox) g_ox->color = glm::vec4(1, 1, 1, 0);
    if (g_edge) g_edge->set_active(false);
    // The scene builder clamps the same setting in the same way, so the slots kept here are the
    // ones it centred.
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    if (engine::Object* canvas = scene().find("Canvas")) c = canvas->get_component<c_game_7_bomb>();
    const int length = f_code_length(entry);
    in_codes.assign(static_cast<std::size_t>(length), 0);
    g_nums.clear();
    for (int k = 0; k < kSlots; ++k) {
        engine::Object* slot = slot_of(object(), k);
        if (!slot) continue;
        // A slot without "te_num" still adds an empty entry, which keeps index k on slot k. For
        // three players the length is 5, so slots 5 and 6 are destroyed.
        if (k < length) {
            engine::Object* te = slot->find_child("te_num");
            g_nums.emplace_back(te ? te->get_component<engine::ui::Text>() : nullptr);
        } else {
            scene().destroy(*slot);
        }
    }
}

void c_game_7_bomb_g::update() {
    // The fade counts frames, not time. The max keeps rounding from taking the alpha below 0.
    if (g_ox && g_ox->color.w > 0) g_ox->color.w = std::max(0.0f, g_ox->color.w - kMarkFade);
}

void c_game_7_bomb_g::f_press_up() {
    if (c) c->f_press_up(in_p);
}

void c_game_7_bomb_g::f_press_down() {
    if (c) c->f_press_down(in_p);
}

void c_game_7_bomb_g::f_press_ok() {
    if (c) c->f_press_ok(in_p);
}

void c_game_7_bomb_g::f_ox(const std::string& mark) {
    if (!g_ox) return;
    g_ox->set_sprite("texture/ui/" + mark);
    // Full alpha also restarts the fade when an earlier mark is still showing.
    g_ox->color = glm::vec4(1);
}

engine::ui::Text* c_game_7_bomb_g::f_num(int k) const {
    if (k < 0 || k >= f_length()) return nullptr;
    return g_nums[static_cast<std::size_t>(k)].get();
}

// Goes from the number text up to its slot and down to the picture beside it; a missing link on
// the way gives nullptr.
engine::ui::Image* c_game_7_bomb_g::f_tile(int k) const {
    engine::ui::Text* te = f_num(k);
    engine::Object* slot = te ? te->object().parent() : nullptr;
    engine::Object* im = slot ? slot->find_child("im_num") : nullptr;
    return im ? im->get_component<engine::ui::Image>() : nullptr;
}

engine::Object* c_game_7_bomb_g::f_button(int k, bool up) const {
    engine::ui::Text* te = f_num(k);
    engine::Object* slot = te ? te->object().parent() : nullptr;
    return slot ? slot->find_child(up ? "bu_up" : "bu_down") : nullptr;
}

}  // namespace games::bomb
