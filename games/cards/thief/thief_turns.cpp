// Turns: who draws from whom, skipping the empty hands, the table light, the arrow between the
// two, the faces each device shows, the touch that picks a card, the draw and the computer's
// pick.
#include <array>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"
#include "games/cards/thief/thief_assets.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace games::thief {

namespace {

const glm::vec4 kGray{0.5f, 0.5f, 0.5f, 1};
const glm::vec4 kYellow{1, 0.85f, 0.15f, 1};

/// Where the arrow lies between a drawer and the hand drawn from, and its turn.
struct arrow_place {
    int entry, from, to;
    float x, z, y;
};

constexpr std::array<arrow_place, 20> kArrows = {{
    {2, 0, 1, -1000, 0, 0},   {2, 1, 0, -1000, 0, -180},  {3, 0, 1, -890, 0, 0},
    {3, 0, 2, -1110, 0, 0},   {3, 1, 2, -1000, 150, -90}, {3, 1, 0, -890, 0, 180},
    {3, 2, 0, -1110, 0, 180}, {3, 2, 1, -1000, 150, 90},  {4, 0, 1, -1000, -150, 90},
    {4, 0, 2, -1000, 0, 45},  {4, 0, 3, -1110, 0, 0},     {4, 1, 0, -1000, -150, -90},
    {4, 1, 2, -890, 0, 0},    {4, 1, 3, -1000, 0, -45},   {4, 2, 0, -1000, 0, -135},
    {4, 2, 1, -890, 0, 180},  {4, 2, 3, -1000, 150, -90}, {4, 3, 0, -1110, 0, 180},
    {4, 3, 1, -1000, 0, 135}, {4, 3, 2, -1000, 150, 90},
}};

}  // namespace

bool c_game_4_thief_::F_turn() {
    turn = F_turn_next(turn);
    if (turn == -1) return false;
    turn_next = F_turn_next(turn);
    if (cn) cn->turn = turn;
    f_table_light();
    f_arrow();
    F_flip_card_except_turn();
    return true;
}

int c_game_4_thief_::F_turn_next(int trn) {
    if (phase == "end") return -1;
    int holders = 0;
    looser = -1;
    for (int seat = 0; seat < entry; ++seat)
        if (hand_size(seat) > 0) ++holders, looser = seat;
    if (holders <= 1) {
        phase = "end";
        return -1;
    }
    for (int k = 1; k <= entry; ++k) {
        const int seat = ((trn + k) % entry + entry) % entry;
        if (hand_size(seat) > 0) return seat;
    }
    return -1;
}

void c_game_4_thief_::f_table_light() {
    for (int seat = 0; seat < entry; ++seat) {
        engine::Object* table = seat < static_cast<int>(tables_.size())
                                    ? tables_[static_cast<std::size_t>(seat)].get()
                                    : nullptr;
        auto* r = table ? table->get_component<engine::MeshRenderer>() : nullptr;
        if (r && r->materials.size() > 1) r->materials[1].color = seat == turn ? kYellow : kGray;
    }
}

void c_game_4_thief_::f_arrow() {
    if (!g_arrow) return;
    glm::vec3 at{kTableX, 0, 0};
    float yaw = 0;
    for (const arrow_place& a : kArrows)
        if (a.entry == entry && a.from == turn && a.to == turn_next) at = {a.x, 0, a.z}, yaw = a.y;
    g_arrow->transform().set_position(at);
    g_arrow->transform().set_euler_angles({-90, yaw, 0});
    // The word reads along the arrow for the drawer; a device of one player turns it for
    // that player while the other draws.
    const bool turned = (f_network() || f_ai_game()) && turn != playerindex;
    for (const char* name : {"arrow_kor_text", "arrow_eng_text"})
        if (engine::Object* t = g_arrow->find_child(std::string(name).substr(0, 9) + "/" + name))
            t->transform().set_local_euler_angles({180, 0, turned ? 180.0f : 0.0f});
}

void c_game_4_thief_::F_flip_card_each(int i, bool front) {
    if (i < 0 || i >= entry) return;
    for (auto& card : g_decks[static_cast<std::size_t>(i)])
        if (auto* c = card ? card->get_component<c_game_4_thief_card_>() : nullptr)
            c->f_face(front);
}

void c_game_4_thief_::F_flip_card_except_turn() {
    for (int seat = 0; seat < entry; ++seat)
        F_flip_card_each(seat, false);
    if (f_shows_face(turn)) F_flip_card_each(turn, true);
}

engine::Object* c_game_4_thief_::f_card_in_hand(const std::string& name, int seat) const {
    if (seat < 0 || seat >= entry) return nullptr;
    for (const auto& card : g_decks[static_cast<std::size_t>(seat)]) {
        auto* c = card ? card->get_component<c_game_4_thief_card_>() : nullptr;
        if (c && !c->bo_vanishing && card->name() == name) return card.get();
    }
    return nullptr;
}

void c_game_4_thief_::f_pan_start(glm::vec2 v) {
    if (phase != "touch") return;
    engine::Object* hit = f_raycast(v);
    auto* c = hit ? hit->get_component<c_game_4_thief_card_>() : nullptr;
    if (!c || c->turn != turn_next || !f_card_in_hand(hit->name(), turn_next)) return;
    if (!f_network() && !f_ai_game()) {
        f_select_card(*hit);
        return;
    }
    // One pick in flight: the taps until it comes back do nothing.
    if (playerindex != turn || f_ai_on_turn() || f_in_flight()) return;
    f_send("f_select_card:" + hit->name());
}

void c_game_4_thief_::f_select_card(engine::Object& o) {
    auto* c = o.get_component<c_game_4_thief_card_>();
    if (!c || turn < 0) return;
    f_sound("card");
    phase = "select_card";
    if (g_arrow) g_arrow->transform().set_position(glm::vec3(0));
    // The drawer's next free slot; a hand holds at most one card of every picture and the
    // one just drawn, which the last slot takes.
    const auto& slots = g_poss[static_cast<std::size_t>(turn)];
    glm::vec3 to = o.transform().position();
    if (!slots.empty()) {
        const std::size_t free =
            std::min(static_cast<std::size_t>(hand_size(turn)), slots.size() - 1);
        if (slots[free]) to = slots[free]->transform().position();
    }
    g_selected_card = &o;
    c->start_routine(c->IE_move(to, turn));
}

void c_game_4_thief_::f_card_arrived() {
    co_ing = false;
}

engine::Routine c_game_4_thief_::IE_ai_pick() {
    const float u = cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f;
    co_await engine::wait_real_seconds(u);
    if (phase != "touch") co_return;
    // It never looks at the cards: any card of the next hand, all alike.
    const auto& hand = g_decks[static_cast<std::size_t>(turn_next)];
    if (hand.empty()) co_return;
    engine::Object* card =
        hand[static_cast<std::size_t>(random().range(0, static_cast<int>(hand.size())))].get();
    if (!card) co_return;
    f_select_card(*card);
    phase = "";
}

engine::Object* c_game_4_thief_::f_raycast(glm::vec2 v) {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return nullptr;
    auto hit = engine::Physics::raycast_from_screen(*cam, v);
    return hit ? hit->object : nullptr;
}

}  // namespace games::thief
