// Bingo's course: the start, the stage with its tables, labels and X marks, the boards and
// their reveal, the fades, the number card and its timer, and the draws.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bingo/bingo_assets.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "games/cards/common/seat_table.hpp"
#include "games/cards/common/seat_tables.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/text/c_text.hpp"

namespace games::bingo {

namespace {

const glm::vec3 kTableCentre{kTableX, 0, 0};
/// The alpha a card's face gains a frame of the reveal, and where the reveal stops.
constexpr float kRevealStep = 0.05f;
constexpr float kRevealed = 0.5f;
/// The alpha a label or X mark loses a frame.
constexpr float kFadeStep = 0.015f;

engine::MeshRenderer* renderer(const engine::Object* o) {
    return o ? o->get_component<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void c_game_5_bingo::start() {
    fl_change_time_start = time().time();
    ct = object().get_component<shell::c_text>();
    entry =
        settings().get_int("network") == 1 ? 2 : std::clamp(settings().get_int("player", 2), 2, 4);
    g_decks.assign(static_cast<std::size_t>(entry), {});
    g_edges.assign(static_cast<std::size_t>(entry), {});
    if (F_network_scene_start(cn.get(), entry)) {
        if (g_network_names) g_network_names->set_active(false);
        return;
    }
    if (g_network_names) g_network_names->set_active(false);
    f_make_stage();
    f_ready_card();
}

void c_game_5_bingo::update() {
    if (phase == "end") return;
    if (phase == "showdeck") f_showdeck();
    if (phase == "showdice") {
        f_show_dice();
        phase = "player";
    }
    if (phase == "player") read_pointer();
    if (bo_setting) f_fades();
    if (g_dice) f_number_timer();
}

// Stage and boards.

void c_game_5_bingo::f_make_stage() {
    te_exs = cards::f_seat_labels(scene(), entry);
    im_oxs.clear();
    for (auto& o : cards::f_seat_objects(scene(), "ox", entry))
        im_oxs.emplace_back(o ? o->get_component<engine::ui::Image>() : nullptr);
    name_labels();
    tables_ = cards::f_make_seat_tables(scene(), entry, {"prefab/5/table0", "prefab/5/table1"},
                                        kTableCentre);
    if (f_network() || f_ai_game())
        for (auto& l : te_exs)
            if (l) cards::f_label_upright(l->object());
}

void c_game_5_bingo::name_labels() {
    for (int seat = 0; seat < static_cast<int>(te_exs.size()); ++seat)
        if (auto& l = te_exs[static_cast<std::size_t>(seat)]) l->text = f_seat_name(seat);
}

std::vector<std::vector<int>> c_game_5_bingo::f_ready_card() {
    std::vector<std::vector<int>> tmps(static_cast<std::size_t>(entry));
    for (auto& board : tmps)
        for (int i = 0; i < kBoardCards; ++i)
            board.push_back(random().range(0, kNumbers));
    if (!f_network()) f_ready_card_act(tmps);
    return tmps;
}

void c_game_5_bingo::f_ready_card_act(const std::vector<std::vector<int>>& tmps) {
    // The boards lie on the stage's tables.
    if (static_cast<int>(tables_.size()) < entry) return;
    for (int j = 0; j < entry && j < static_cast<int>(tmps.size()); ++j) {
        const engine::Object* table = tables_[static_cast<std::size_t>(j)].get();
        const glm::vec3 ts = table ? table->transform().local_scale() : glm::vec3(1);
        const std::string seat = "_player" + std::to_string(j);
        auto& deck = g_decks[static_cast<std::size_t>(j)];
        auto& edges = g_edges[static_cast<std::size_t>(j)];
        deck.clear();
        edges.clear();
        for (int i = 0; i < kBoardCards && i < static_cast<int>(tmps[j].size()); ++i) {
            engine::Object* card = table ? table->find_child(std::to_string(i) + seat) : nullptr;
            engine::Object* edge =
                table ? table->find_child(std::to_string(i) + "_e" + seat) : nullptr;
            deck.emplace_back(card);
            edges.emplace_back(edge);
            auto* c = card_of(card);
            if (!c) continue;
            // A mirrored table mirrors its pictures too: the card mirrors them back.
            const glm::vec3 s = card->transform().local_scale();
            const float flip = ts.x * ts.z < 0 ? -1.0f : 1.0f;
            card->transform().set_local_scale({flip * std::abs(s.x), s.y, s.z});
            const int n = tmps[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            if (auto* r = renderer(card); r && r->materials.size() > 1)
                if (auto pic = resources().load<engine::Sprite>("texture/5/" + std::to_string(n)))
                    r->materials[1].texture = pic->image;
            f_face(*card, 0);
            c->in_number = n;
            c->in_player = j;
            c->g_edge = edge;
        }
    }
    dealt_ = true;
    f_show_edge(nullptr, false, false);
    phase = "showdeck";
}

void c_game_5_bingo::f_show_edge(engine::Object* o, bool show, bool ani) {
    auto apply = [show, ani](engine::Object& e) {
        e.set_active(show);
        if (auto* a = e.get_component<engine::Animator>()) a->set_enabled(ani);
        // A still frame keeps its own size whatever the pulse left.
        if (!ani) e.transform().set_local_scale(glm::vec3(1));
        if (auto* r = renderer(&e))
            r->material().color =
                ani ? glm::vec4(0.25f, 0.9f, 0.35f, 1) : glm::vec4(1, 0.85f, 0.1f, 1);
    };
    if (o) return apply(*o);
    for (auto& edges : g_edges)
        for (auto& e : edges)
            if (e) apply(*e);
}

// The reveal and the fades.

void c_game_5_bingo::f_showdeck() {
    if (in_showdeck_n > kBoardCards - 1) return;
    for (auto& deck : g_decks) {
        if (in_showdeck_n > kBoardCards - 1) break;
        engine::Object* card = deck.at(static_cast<std::size_t>(in_showdeck_n)).get();
        if (!card) continue;
        const float a = f_face_alpha(*card) + kRevealStep;
        f_face(*card, a);
        // All seats move on together: the seats after this one work on the next card.
        if (a >= kRevealed - 1e-4f) ++in_showdeck_n;
    }
    if (in_showdeck_n <= kBoardCards - 1) return;
    for (auto& l : te_exs)
        if (l) l->color = glm::vec4(1);
    bo_setting = true;
    phase_next = "showdice";
}

void c_game_5_bingo::f_fades() {
    auto fade = [](glm::vec4& c) {
        if (c.w > 0) c.w = std::min(1.0f, c.w - kFadeStep);
    };
    for (auto& l : te_exs)
        if (l) fade(l->color);
    for (auto& m : im_oxs)
        if (m) fade(m->color);
    const bool label_gone = !te_exs.empty() && te_exs.back() && te_exs.back()->color.w <= 0;
    const bool mark_gone = !im_oxs.empty() && im_oxs.back() && im_oxs.back()->color.w <= 0;
    if ((label_gone || mark_gone) && !phase_next.empty()) {
        phase = phase_next;
        phase_next.clear();
    }
}

void c_game_5_bingo::f_face(engine::Object& card, float alpha) {
    if (auto* r = renderer(&card); r && r->materials.size() > 1)
        r->materials[1].color = glm::vec4(1, 1, 1, alpha);
}

float c_game_5_bingo::f_face_alpha(const engine::Object& card) {
    const auto* r = renderer(&card);
    return r && r->materials.size() > 1 ? r->materials[1].color.w : 0;
}

// The number card.

void c_game_5_bingo::f_show_dice() {
    if (g_dice) return;
    engine::Object* card = scene().instantiate("prefab/5/card");
    if (!card) return;
    // A player on seat 1 of his own device reads it from the other side of the table.
    if ((f_network() || f_ai_game()) && playerindex == 1)
        card->transform().set_euler_angles({0, 180, 0});
    g_dice = card;
    f_paint_number();
    f_change();
}

void c_game_5_bingo::f_number_timer() {
    const double now = time().time();
    if (!(fl_change_time < now - fl_change_time_start)) return;
    fl_change_time = static_cast<float>(random().range(1, 4));
    fl_change_time_start = now;
    f_change();
}

void c_game_5_bingo::f_change() {
    const int n = random().range(0, kNumbers);
    if (!f_network()) {
        f_change_act(n);
    } else if (f_own_seat() == 0) {
        f_send("f_change_act:" + std::to_string(n));
    }
}

void c_game_5_bingo::f_change_act(int n) {
    previous_number_ = in_number;
    in_number = n;
    f_paint_number();
    if (f_ai_game()) start_routine(IE_ai(n));
}

void c_game_5_bingo::f_paint_number() {
    auto* r = renderer(g_dice.get());
    if (!r || r->materials.size() < 2 || in_number < 0) return;
    if (auto pic = resources().load<engine::Sprite>("texture/5/" + std::to_string(in_number)))
        r->materials[1].texture = pic->image;
}

void c_game_5_bingo::read_pointer() {
    engine::Input& in = input();
    if (in.touch_count() > 0 && in.touch(0).phase == engine::TouchPhase::Began) {
        f_pan_start(in.touch(0).position);
    } else if (in.get_mouse_button_down(0)) {
        f_pan_start(in.mouse_position());
    }
}

c_game_5_bingo_card* c_game_5_bingo::card_of(const engine::Object* o) {
    return o ? o->get_component<c_game_5_bingo_card>() : nullptr;
}

bool c_game_5_bingo::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_5_bingo::f_ai_game() const {
    return cn && cn->bo_ai;
}

}  // namespace games::bingo
