// Catch the thief's game loop: the start, the die that picks the thief picture, the deal with
// its quotas, the pairs of the deal, then turns of one draw each until one hand is left, and
// the end.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/common/seat_table.hpp"
#include "games/cards/common/seat_tables.hpp"
#include "games/cards/thief/c_game_4_thief.hpp"
#include "games/cards/thief/thief_assets.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/text/c_text.hpp"

namespace games::thief {

namespace {

const glm::vec3 kTableCentre{kTableX, 0, 0};
const glm::vec3 kOutOfSight{0, 0, 0};
/// The steps of the die's roll.
constexpr int kRollSteps = 20;

engine::MeshRenderer* renderer(const engine::Ref<engine::Object>& o) {
    return o ? o->get_component<engine::MeshRenderer>() : nullptr;
}

}  // namespace

c_game_4_thief_::c_game_4_thief_() {
    frame.gamestart_after_begin = true;
}

void c_game_4_thief_::start() {
    if (g_network_names) g_network_names->set_active(false);
    ct = object().get_component<shell::c_text>();
    entry =
        settings().get_int("network") == 1 ? 2 : std::clamp(settings().get_int("player", 2), 2, 4);
    g_decks.assign(static_cast<std::size_t>(entry), {});
    g_poss.assign(static_cast<std::size_t>(entry), {});
    // The seat labels name the seats from the first frame; the stage only whitens them.
    te_exs = cards::f_seat_labels(scene(), entry);
    name_labels();
    for (int k = 0; k < 4; ++k)
        if (engine::Object* o = scene().find("mt_thief" + std::to_string(k)))
            if (auto* t = o->get_component<engine::TextMesh>()) t->text = f_text("도둑");
    // One arrow picture: the Korean one in Korean, the English one in the other languages.
    const char* unused = settings().get_string("lang") == "Korean" ? "arrow_eng" : "arrow_kor";
    if (engine::Object* o = scene().find(unused)) scene().destroy(*o);
    if (F_network_scene_start(cn.get(), entry)) {
        if (g_network_names) g_network_names->set_active(true);
        return;
    }
    start_routine(IE_Loop());
}

void c_game_4_thief_::update() {
    read_developer_keys();
    if (phase == "touch") read_pointer();
}

engine::Routine c_game_4_thief_::IE_Loop() {
    co_ing = true;
    const int a = random().range(0, kPictures);
    if (!f_network()) {
        start_routine(IE_rollingdice(a));
    } else {
        // The host picks the thief for both devices; a pick that arrived first is kept.
        if (f_own_seat() == 0) f_send("rollingdice:" + std::to_string(a));
        co_await engine::wait_until([this] { return in_dice != -1 || phase == "end"; });
        if (phase == "end") co_return;
        start_routine(IE_rollingdice(in_dice));
    }
    co_await engine::wait_while([this] { return co_ing; });
    co_await engine::wait_real_seconds(1);
    co_ing = true;
    start_routine(IE_fadeoutdice());
    co_await engine::wait_while([this] { return co_ing; });
    f_make_stage();
    co_await IE_deal();
    if (phase == "end") co_return;
    f_show_deck_all();
    for (auto& l : te_exs)
        if (l) l->text = "";
    co_await engine::wait_real_seconds(1);
    F_match_all();
    co_await engine::wait_real_seconds(1);
    f_show_deck_all();
    while (true) {
        if (phase == "end") {
            // A leave or a time-out decided the game already: its end is the frame's.
            if (!f_decided()) f_end();
            co_return;
        }
        if (!F_turn()) continue;
        phase = "touch";
        if (f_network() || f_ai_game()) F_start_time_gage();
        co_ing = true;
        if (f_ai_on_turn()) {
            co_await IE_ai_pick();
        } else {
            co_await engine::wait_while([this] { return phase == "touch"; });
        }
        co_await engine::wait_while([this] { return co_ing && phase != "end"; });
        if (phase == "end" || !g_selected_card) continue;
        f_take_out(*g_selected_card);
        g_decks[static_cast<std::size_t>(turn)].emplace_back(g_selected_card.get());
        F_show_deck_each(turn, false);
        co_await engine::wait_real_seconds(0.5);
        f_match_deck(turn);
        co_await engine::wait_real_seconds(1);
        // Every device mixes its own view of every hand: nobody may know where a card lies
        // from where it was; picks go by name, so the devices need not agree on the order.
        for (auto& hand : g_decks)
            if (hand.size() > 1) f_randomsort(hand);
        for (int seat = 0; seat < entry; ++seat)
            F_show_deck_each(seat, true);
    }
}

engine::Routine c_game_4_thief_::IE_deal() {
    const std::vector<int> deck = F_make_deck_number();
    if (!f_network()) {
        in_tmp = random().range(0, entry);
        f_make_deck(deck, in_tmp);
        co_return;
    }
    if (f_own_seat() == 0) {
        f_send("in_tmp:" + std::to_string(random().range(0, entry)));
        co_await engine::next_frame();
        network::relay::MessageBuilder m("l_tmp");
        for (int p : deck)
            m.add_int(p);
        if (auto text = m.build()) f_send(*text);
    }
    // Both devices deal what the host sent; the deal's arrival has a flag of its own, so no
    // timed step can be ended by it.
    co_await engine::wait_until([this] { return (in_tmp != -1 && bo_l_tmp) || phase == "end"; });
    if (phase == "end") co_return;
    f_make_deck(l_tmp, in_tmp);
}

engine::Routine c_game_4_thief_::IE_rollingdice(int tmp) {
    in_dice = tmp;
    auto* r = renderer(g_dice);
    auto show = [this, r](int picture) {
        auto sprite =
            resources().load<engine::Sprite>("texture/4/thief_" + std::to_string(picture));
        if (r && sprite) r->material().texture = sprite->image;
    };
    for (int k = 0; k < kRollSteps; ++k) {
        show(random().range(0, kPictures));
        co_await engine::wait_real_seconds(fl_gamespeed);
    }
    show(in_dice);
    co_ing = false;
}

engine::Routine c_game_4_thief_::IE_fadeoutdice() {
    auto* r = renderer(g_dice);
    while (r && r->material().color.w > 0) {
        r->material().color.w -= 0.1f;
        co_await engine::wait_real_seconds(fl_gamespeed);
        r = renderer(g_dice);
    }
    if (r) r->material().color.w = 0;
    for (int k = 0; k < 4; ++k)
        if (engine::Object* o = scene().find("mt_thief" + std::to_string(k)))
            if (auto* t = o->get_component<engine::TextMesh>()) t->color.w = 0;
    co_ing = false;
}

// Stage and deck.

void c_game_4_thief_::f_make_stage() {
    tables_ = cards::f_make_seat_tables(scene(), entry, {"prefab/4/table0", "prefab/4/table1"},
                                        kTableCentre);
    for (auto& l : te_exs)
        if (l) l->color = glm::vec4(1);
    for (int seat = 0; seat < entry; ++seat) {
        auto& slots = g_poss[static_cast<std::size_t>(seat)];
        slots.clear();
        engine::Object* table = tables_[static_cast<std::size_t>(seat)].get();
        for (int k = 0; k < kSlots && table; ++k)
            if (engine::Object* slot =
                    table->find_child("p" + std::to_string(k) + "_player" + std::to_string(seat)))
                slots.emplace_back(slot);
    }
    if (f_network() || f_ai_game()) f_label_upright();
}

void c_game_4_thief_::name_labels() {
    for (int seat = 0; seat < static_cast<int>(te_exs.size()); ++seat)
        if (auto& l = te_exs[static_cast<std::size_t>(seat)]) l->text = f_seat_name(seat);
}

void c_game_4_thief_::f_label_upright() {
    // One player a device: every label and name reads upright for that player, whichever
    // way the seat's view is turned.
    for (auto& l : te_exs)
        if (l) cards::f_label_upright(l->object());
    for (const char* name : {"name0", "name1"})
        if (engine::Object* o = g_network_names ? g_network_names->find_child(name) : nullptr)
            cards::f_label_upright(*o);
}

std::vector<int> c_game_4_thief_::F_make_deck_number() {
    std::vector<int> deck;
    for (int p = 0; p < kPictures; ++p)
        deck.push_back(p);
    for (int p = 0; p < kPictures; ++p)
        if (p != in_dice) deck.push_back(p);
    f_randomsort(deck);
    return deck;
}

std::vector<int> c_game_4_thief_::f_quotas(int one) const {
    // 39 cards a seat count: 19.5, 13 and 9.75 round to 20, 13 and 10, and with two or four
    // seats one seat gets one card fewer, so the quotas add up to the deck.
    const int q = static_cast<int>(std::nearbyint(static_cast<double>(kCards) / entry));
    std::vector<int> quotas(static_cast<std::size_t>(entry), q);
    if ((entry == 2 || entry == 4) && one >= 0 && one < entry)
        --quotas[static_cast<std::size_t>(one)];
    return quotas;
}

void c_game_4_thief_::f_make_deck(const std::vector<int>& ss, int one) {
    const std::vector<int> quotas = f_quotas(one);
    int seat = 0;
    for (std::size_t k = 0; k < ss.size() && seat < entry; ++k) {
        engine::Object* card = scene().instantiate("prefab/4/card");
        if (!card) continue;
        if (auto* r = card->get_component<engine::MeshRenderer>(); r && r->materials.size() > 1)
            if (auto face =
                    resources().load<engine::Sprite>("texture/4/thief_" + std::to_string(ss[k])))
                r->materials[1].texture = face->image;
        card->set_name("card_" + std::to_string(k));
        card->set_tag("1");
        if (auto* c = card->get_component<c_game_4_thief_card_>()) {
            c->in_number = ss[k];
            c->turn = seat;
            c->in_cd = static_cast<int>(k);
            c->cg = this;
        }
        if (ss[k] == in_dice)
            if (engine::Object* edge = scene().instantiate("prefab/4/card_j_edge", card)) {
                edge->set_name("card_j_edge");
                edge->transform().set_local_position(glm::vec3(0));
                edge->transform().set_local_rotation(glm::quat(1, 0, 0, 0));
                edge->transform().set_local_scale(glm::vec3(1));
            }
        auto& hand = g_decks[static_cast<std::size_t>(seat)];
        hand.emplace_back(card);
        if (static_cast<int>(hand.size()) >= quotas[static_cast<std::size_t>(seat)]) ++seat;
    }
    dealt_ = true;
}

void c_game_4_thief_::F_show_deck_each(int i, bool onlyPosition) {
    auto& hand = g_decks[static_cast<std::size_t>(i)];
    const auto& slots = g_poss[static_cast<std::size_t>(i)];
    const bool front = f_shows_face(i);
    for (std::size_t j = 0; j < hand.size() && j < slots.size(); ++j) {
        engine::Object* card = hand[j].get();
        engine::Object* slot = slots[j].get();
        if (!card || !slot) continue;
        card->transform().set_position(slot->transform().position());
        card->transform().set_local_scale(slot->transform().local_scale());
        if (onlyPosition) continue;
        auto* c = card->get_component<c_game_4_thief_card_>();
        if (!c) continue;
        // The picture's top points away from the seat's player, through the table's mirror
        // too: each player reads his own cards upright.
        const glm::vec3 top_in_table = slot->transform().local_rotation() * glm::vec3(0, -1, 0);
        const glm::vec3 top =
            glm::mat3(slot->parent()->transform().local_to_world()) * top_in_table;
        c->fl_yaw = glm::degrees(std::atan2(top.x, top.z));
        c->f_face(front);
    }
}

void c_game_4_thief_::f_show_deck_all() {
    for (int seat = 0; seat < entry; ++seat)
        F_show_deck_each(seat, false);
}

bool c_game_4_thief_::f_match_deck(int n) {
    auto& hand = g_decks[static_cast<std::size_t>(n)];
    std::vector<engine::Ref<engine::Object>> gone;
    for (const auto& card : hand) {
        auto* c = card ? card->get_component<c_game_4_thief_card_>() : nullptr;
        if (!c) continue;
        const auto same =
            std::count_if(hand.begin(), hand.end(), [c](const engine::Ref<engine::Object>& o) {
                auto* other = o ? o->get_component<c_game_4_thief_card_>() : nullptr;
                return other && other->in_number == c->in_number;
            });
        if (same > 1) gone.push_back(card);
    }
    for (const auto& card : gone) {
        f_take_out(*card);
        f_particle("p_rect", card->transform().position(), 1);
        if (auto* c = card->get_component<c_game_4_thief_card_>()) {
            // A pair leaves the game face up: what it was is no secret.
            c->f_face(true);
            c->start_routine(c->IE_disappear());
        }
    }
    if (gone.empty()) return false;
    f_sound("match");
    return true;
}

void c_game_4_thief_::F_match_all() {
    for (int seat = 0; seat < entry; ++seat)
        f_match_deck(seat);
}

void c_game_4_thief_::f_take_out(engine::Object& card) {
    for (auto& hand : g_decks)
        std::erase_if(hand,
                      [&card](const engine::Ref<engine::Object>& o) { return o.get() == &card; });
}

// The end.

void c_game_4_thief_::f_end() {
    if (g_arrow) g_arrow->transform().set_position(kOutOfSight);
    // Nobody draws any more: every table goes gray.
    f_table_light();
    f_particle("p_skel", kTableCentre, 1);
    f_sound("s_music_unmyung");
    for (auto& l : te_exs)
        if (l) {
            l->text = "WIN !";
            l->color = glm::vec4(1);
        }
    if (looser >= 0 && looser < static_cast<int>(te_exs.size()) &&
        te_exs[static_cast<std::size_t>(looser)])
        te_exs[static_cast<std::size_t>(looser)]->text = "LOOSE";
    // The report and the end display name a winner: a seat that is not the thief's (the
    // frame shows the way back).
    int winner = 0;
    while (winner == looser && winner + 1 < entry)
        ++winner;
    F_decided(winner);
}

// Developer key and input.

void c_game_4_thief_::read_developer_keys() {
    if (input().input_string() != "q" || turn < 0 || !dealt_) return;
    // It shows a hand that must stay hidden on a device of two.
    if (!f_dev_keys_allowed()) return;
    F_flip_card_each(turn, true);
}

void c_game_4_thief_::read_pointer() {
    engine::Input& in = input();
    if (in.touch_count() > 0 && in.touch(0).phase == engine::TouchPhase::Began) {
        f_pan_start(in.touch(0).position);
    } else if (in.get_mouse_button_down(0)) {
        f_pan_start(in.mouse_position());
    }
}

std::string c_game_4_thief_::f_text(const std::string& key) const {
    return ct ? ct->f_text(key) : key;
}

bool c_game_4_thief_::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_4_thief_::f_ai_game() const {
    return cn && cn->bo_ai;
}

bool c_game_4_thief_::f_ai_on_turn() const {
    return f_ai_game() && !f_network() && turn == cn->aiturn;
}

bool c_game_4_thief_::f_shows_face(int seat) const {
    if (seat < 0 || seat != turn) return false;
    if (!f_network() && !f_ai_game()) return true;
    return seat == playerindex;
}

}  // namespace games::thief
