// The game's flow: set-up, the deal on the table, turns with their banner, tries of two cards,
// pairs, the result and the developer keys.
#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/memory/c_game_19_memory.hpp"
#include "games/cards/memory/memory_assets.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/common/c_common_function.hpp"
#include "shell/text/c_text.hpp"

namespace games::memory {

namespace {

// An empty reference is skipped, so callers need not check whether the scene has the object.
void show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.get()) p->set_active(on);
}

// Dims both colour and opacity of a title off turn, while the panel's background loses opacity
// only.
const glm::vec4 kDimTitle{0.2f, 0.2f, 0.2f, 0.2f};
constexpr float kDimBack = 0.3f;

/// Sets the alpha of an image's colour.
void set_alpha(const engine::Ref<engine::ui::Image>& img, float a) {
    // Only the alpha changes, so each panel keeps the background colour it already has.
    if (img) img->color.w = a;
}

}  // namespace

// The frame's switches are set here so that they already hold when start() calls
// F_network_scene_start.
c_game_19_memory::c_game_19_memory() {
    frame.toggle_dev_log = true;
    frame.timer_key = true;
    frame.log_nicknames = true;
    frame.local_nicks = false;
    frame.flower_on_win = true;
    frame.print_received = true;
}

void c_game_19_memory::start() {
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    cf = object().get_component<shell::c_common_function>();
    show(g_info, false);
    show(g_o, false);
    show(g_result, false);
    show(g_touch, false);
    if (engine::Camera* cam = engine::Camera::main(scene()))
        ct = cam->object().get_component<shell::c_text>();
    find_cards();
    in_numbers.clear();
    for (int pair = 0; pair < kPairs; ++pair)
        in_numbers.insert(in_numbers.end(), {pair, pair});
    if (cf) cf->f_randomsort(in_numbers);
    f_trim_panels();
    if (F_network_scene_start(cn.get(), entry)) return;
    f_name_panels();
    F_ready_card();
    start_routine(IE_play());
}

// Fills cmcs by card index. The group is the index divided by 6, so card 17 is looked up as
// "2/17". A card that is not found leaves an empty reference, which users of cmcs test for.
void c_game_19_memory::find_cards() {
    engine::Object* groups = object().find_child("g_cards");
    for (int i = 0; i < kCards; ++i) {
        engine::Object* card =
            groups ? groups->find_child(std::to_string(i / kGroupSize) + "/" + std::to_string(i))
                   : nullptr;
        cmcs[static_cast<std::size_t>(i)] =
            card ? card->get_component<c_game_19_memory_card>() : nullptr;
    }
}

// Searches the groups by object name, since taps and messages carry names, not indices. An unknown
// name gives nullptr, so callers can pass on text from a message as it is.
c_game_19_memory_card* c_game_19_memory::f_card(const std::string& name) const {
    engine::Object* groups = object().find_child("g_cards");
    if (!groups) return nullptr;
    for (int row = 0; row < kCards / kGroupSize; ++row)
        if (engine::Object* g = groups->find_child(std::to_string(row)))
            for (engine::Object* card : g->children())
                if (card->name() == name) return card->get_component<c_game_19_memory_card>();
    return nullptr;
}

void c_game_19_memory::F_ready_card() {
    for (int i = 0; i < kCards; ++i) {
        c_game_19_memory_card* card = cmcs[static_cast<std::size_t>(i)].get();
        auto* img = card && card->front ? card->front->get_component<engine::ui::Image>() : nullptr;
        if (img) img->set_sprite(front_sprite(in_numbers[static_cast<std::size_t>(i)]));
    }
    engine::Object* ui = object().find_child("g_ui");
    std::vector<std::string> seats = {"g_01/0", "g_01/1", "g_23/2", "g_23/3"};
    cmps.clear();
    for (int seat = 0; seat < entry; ++seat) {
        engine::Object* panel =
            ui ? ui->find_child(seats[static_cast<std::size_t>(seat)]) : nullptr;
        cmps.emplace_back(panel ? panel->get_component<c_game_19_memory_player>() : nullptr);
    }
    bo_ready_card = true;
}

void c_game_19_memory::f_trim_panels() {
    // Only the seats of the game: from the scene start, the waiting screen included.
    engine::Object* ui = object().find_child("g_ui");
    if (entry == 3) {
        if (engine::Object* last = ui ? ui->find_child("g_23/3") : nullptr)
            last->transform().set_local_scale({1, 0, 1});
    } else if (entry == 2) {
        if (engine::Object* lower = ui ? ui->find_child("g_23") : nullptr) scene().destroy(*lower);
    }
}

// Opens the next seat's turn and clears the previous try. IE_play calls it for the first turn and
// after a failed try, but not after a found pair, so a player who finds one goes on.
void c_game_19_memory::F_turn() {
    F_ai_rate_reduce();
    F_sound("money_gain");
    // Starting from -1, three players give 0, 1, 2, 0 and so on.
    turn = turn + 1 >= entry ? 0 : turn + 1;
    // The network component holds its own copy of the turn, which has to change together with this
    // one.
    if (cn) cn->turn = turn;
    show_turn_panels();
    show(g_info, true);
    if (g_info_text)
        g_info_text->text =
            f_name(turn) + " " + f_text("player") + " " + f_text("2장의 카드를 뒤집으세요");
    show(g_touch, true);
    // Reopens the table: while the count is 2, f_takes_tap refuses every card. The old references
    // may stay in in_touchcards, since only the first in_touchcard slots are compared.
    in_touchcard = 0;
    sent_taps_.clear();
    touch_sent_ = false;
    f_send_start_timer();
    // Needs the new turn set above. This run only dismisses the banner; IE_play starts a separate
    // one for the cards.
    if (f_ai_on_turn()) start_routine(IE_ai("F_press_touch_act"));
}

void c_game_19_memory::show_turn_panels() {
    for (std::size_t seat = 0; seat < cmps.size(); ++seat) {
        c_game_19_memory_player* p = cmps[seat].get();
        if (!p) continue;
        const bool on = static_cast<int>(seat) == turn;
        show(p->fx, on);
        if (p->title) p->title->color = on ? glm::vec4(1) : kDimTitle;
        set_alpha(p->back, on ? 1.0f : kDimBack);
    }
}

void c_game_19_memory::F_press_touch() {
    if (f_stopped() || !g_touch || !g_touch->active_self()) return;
    if (f_network()) {
        // One answer to the banner: the overlay stays until the message comes back.
        if (cn->bo_network_gamestart && f_my_turn() && !touch_sent_) {
            touch_sent_ = true;
            f_send("F_press_touch_act:");
        }
        return;
    }
    // A person cannot dismiss the computer's banner. The computer itself calls F_press_touch_act
    // directly and so does not meet this check.
    if (f_ai_game() && f_ai_on_turn()) return;
    F_press_touch_act();
}

void c_game_19_memory::F_press_touch_act() {
    show(g_info, false);
    show(g_touch, false);
}

bool c_game_19_memory::f_takes_tap(const c_game_19_memory_card& card) const {
    // The limit of two also protects the array: IE_flip raises in_touchcard and writes to the slot
    // below it, and there are only two slots. A turn of -1 refuses taps while the first turn has
    // not begun.
    if (f_stopped() || end || turn < 0 || in_touchcard >= 2) return false;
    // Face down means an x scale of exactly 1, which holds after a turn because IE_flip clamps its
    // last step to the target. The flipping flag covers the moment when a turn has begun but the
    // back is still flat.
    if (!card.f_face_down() || card.bo_flipping || card.f_removed()) return false;
    // A card already turned in this try is no second card of it.
    for (int k = 0; k < in_touchcard; ++k)
        if (in_touchcards[static_cast<std::size_t>(k)] == &card) return false;
    return true;
}

void c_game_19_memory::F_press_card(const std::string& st) {
    c_game_19_memory_card* card = f_card(st);
    if (!card || !f_takes_tap(*card)) return;
    if (f_network()) {
        // At most two taps a try from this device, never the same card twice: the first
        // echo may not be back before the player taps again.
        if (!cn->bo_network_gamestart || !f_my_turn()) return;
        if (sent_taps_.size() >= 2 ||
            std::find(sent_taps_.begin(), sent_taps_.end(), st) != sent_taps_.end())
            return;
        // Noted before sending, because in_touchcard rises only when the tap is carried out. Until
        // then this list is what stops a third or repeated tap.
        sent_taps_.push_back(st);
        f_send("F_press_card_act:" + st);
        return;
    }
    if (f_ai_game() && f_ai_on_turn()) return;
    F_press_card_act(st);
}

// Carries out a tap. The rules are tested again because the computer's picks come straight here,
// and because the table may have changed since the tap was made.
void c_game_19_memory::F_press_card_act(const std::string& st) {
    c_game_19_memory_card* card = f_card(st);
    if (card && f_takes_tap(*card)) card->start_routine(card->IE_flip(true));
}

// A card that was not found in the scene counts as removed, so it cannot keep the game from
// ending.
bool c_game_19_memory::F_check_end() const {
    return std::all_of(cmcs.begin(), cmcs.end(),
                       [](const auto& c) { return !c || c->f_removed(); });
}

engine::Routine c_game_19_memory::IE_play() {
    co_await engine::wait_real_seconds(1);
    for (auto& card : cmcs)
        if (card) card->start_routine(card->IE_flip(false));
    // The opening turn-down belongs to the deal: the first turn and its clock begin once every
    // card lies face down, and until then (no turn yet) a tap from a device that got there
    // first waits (f_settling) instead of meeting a card still turning.
    co_await engine::wait_until([this] {
        return f_stopped() || std::none_of(cmcs.begin(), cmcs.end(),
                                           [](const auto& c) { return c && c->bo_flipping; });
    });
    if (f_stopped()) co_return;
    F_turn();
    while (!f_stopped()) {
        if (end) {
            F_end();
            co_return;
        }
        if (f_ai_on_turn()) start_routine(IE_ai("touch_card"));
        co_await engine::wait_until([this] { return in_touchcard == 2 || f_stopped(); });
        if (f_stopped()) co_return;
        if (!in_touchcards[0] || !in_touchcards[1]) co_return;
        if (in_touchcards[0]->f_picture() != in_touchcards[1]->f_picture()) {
            F_sound("book");
            co_await engine::wait_real_seconds(1);
            phase_flip.clear();
            for (auto& card : in_touchcards)
                if (card) card->start_routine(card->IE_flip(false));
            co_await engine::wait_while([this] { return phase_flip.empty(); });
            // A leave during the wait ends play here: the cards still turn back.
            if (f_stopped()) co_return;
            F_turn();
            continue;
        }
        co_await engine::wait_until([this] { return !f_pair_turning(); });
        if (!in_touchcards[0] || !in_touchcards[1]) co_return;
        F_sound("fx_end");
        if (turn >= 0 && turn < static_cast<int>(cmps.size()) &&
            cmps[static_cast<std::size_t>(turn)])
            cmps[static_cast<std::size_t>(turn)]->f_add_pair();
        for (auto& card : in_touchcards)
            card->f_remove();
        end = F_check_end();
        co_await IE_o();
        in_touchcard = 0;
        sent_taps_.clear();
        // The last pair ends the game at once: no more turn time.
        if (!end) f_send_start_timer();
    }
}

engine::Routine c_game_19_memory::IE_o() {
    show(g_o, true);
    // Without an animator the wait ends at once, so a missing mark cannot stall the game.
    co_await engine::wait_until([this] {
        auto* anim = g_o ? g_o->get_component<engine::Animator>() : nullptr;
        return !anim || anim->normalized_time() >= 1;
    });
    show(g_o, false);
}

std::vector<int> c_game_19_memory::F_end() {
    F_sound("s_wow_suprise_0");
    F_sound("s_wow_2_short");
    for (const char* effect : {"p_flower", "p_particle", "p_particle2"})
        F_particle(effect, glm::vec3(0), glm::vec3(0), 1);
    std::vector<int> winners;
    int best = -1;
    for (int seat = 0; seat < static_cast<int>(cmps.size()); ++seat) {
        const int score = cmps[static_cast<std::size_t>(seat)]
                              ? cmps[static_cast<std::size_t>(seat)]->in_score
                              : 0;
        if (score > best) best = score, winners.clear();
        if (score == best) winners.push_back(seat);
    }
    result_seats_ = winners;
    // The frame's end display asks for the result panel (f_show_result).
    if (!winners.empty()) F_decided(winners[0]);
    return winners;
}

bool c_game_19_memory::f_show_result(int winner_seat) {
    // A time-out or a leave has one winner, whatever the scores.
    if (result_seats_.empty()) result_seats_ = {winner_seat};
    std::string text;
    for (int seat : result_seats_)
        text += (text.empty() ? "" : ",") + f_name(seat);
    // A time-out may end the game while the turn's banner shows: the result takes its place.
    show(g_info, false);
    show(g_touch, false);
    show(g_result, true);
    if (engine::Object* t = g_result ? g_result->find_child("Text_color_ani") : nullptr)
        t->get_component<engine::ui::Text>()->text = text + " " + f_text("승리하였습니다");
    return true;
}

void c_game_19_memory::update() {
    read_developer_keys();
}

void c_game_19_memory::read_developer_keys() {
    const std::string& typed = input().input_string();
    // A frame in which no key or several keys were typed is ignored.
    if (typed.size() != 1) return;
    // They change the board: only once it is dealt, and never on one device of two.
    if (!bo_ready_card || !f_dev_keys_allowed()) return;
    const char k = typed[0];
    if (k >= '1' && k <= '4') {
        const std::size_t seat = static_cast<std::size_t>(k - '1');
        // Key '1' is seat 0. With two players, '3' and '4' find no panel and do nothing.
        if (seat >= cmps.size() || !cmps[seat]) return;
        F_sound("fx_end");
        cmps[seat]->f_add_pair();
    } else if (k == 'e') {
        for (const char* effect : {"p_flower", "p_particle", "p_particle2"})
            F_particle(effect, glm::vec3(0), glm::vec3(0), 1);
    } else if (k == 'w') {
        F_turn();
    } else if (k == 'q') {
        if (cmcs[0]) cmcs[0]->start_routine(cmcs[0]->IE_flip(false));
    } else if (k == 'r') {
        // Shows the result for the current scores but leaves `end` unset, so IE_play keeps
        // running.
        F_end();
    }
}

void c_game_19_memory::F_sound(const std::string& name) {
    if (cf) cf->F_sound(name);
}

// The rotation has no name because the shared helper is given only position and scale.
void c_game_19_memory::F_particle(const std::string& name, glm::vec3 pos, glm::vec3, float scale) {
    if (cf) cf->F_particle(name, pos, scale);
}

void c_game_19_memory::f_begin() {
    start_routine(IE_begin());
}

engine::Routine c_game_19_memory::IE_begin() {
    F_send_in_numbers();
    // The deal may have come before this device got here; it stays laid then.
    co_await engine::wait_until([this] { return bo_ready_card || f_stopped(); });
    if (f_stopped()) co_return;
    start_routine(IE_play());
}

void c_game_19_memory::f_show_names() {
    if (!cn) return;
    cn->F_show_players_nickname(cn->st_nicks);
    f_name_panels();
}

void c_game_19_memory::f_name_panels() {
    // "1 PLAYER" in the language in local play; the nicknames once a match has seated them.
    for (int seat = 0; seat < entry; ++seat) {
        engine::Object* t =
            object().find_child("g_ui/" + std::string(seat < 2 ? "g_01/" : "g_23/") +
                                std::to_string(seat) + "/playername");
        if (auto* text = t ? t->get_component<engine::ui::Text>() : nullptr)
            text->text = f_seat_name(seat);
    }
}

bool c_game_19_memory::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_19_memory::f_ai_game() const {
    return cn && cn->bo_ai;
}

bool c_game_19_memory::f_ai_on_turn() const {
    // Network play rules the computer out even if bo_ai is set. f_ai_game has already made sure
    // that cn exists.
    return f_ai_game() && !f_network() && turn == cn->aiturn;
}

// A device knows its seat by comparing nicknames. Before the first turn, or for a seat without a
// nickname, the answer is no.
bool c_game_19_memory::f_my_turn() const {
    if (!cn || turn < 0 || turn >= static_cast<int>(cn->st_nicks.size())) return false;
    return cn->st_nicks[static_cast<std::size_t>(turn)] == cn->nickname;
}

bool c_game_19_memory::f_pair_turning() const {
    return std::any_of(in_touchcards.begin(), in_touchcards.end(),
                       [](const auto& c) { return c && c->bo_flipping; });
}

// Tests the phase a leave or time-out sets, not the `end` flag, which means that all cards are
// gone.
bool c_game_19_memory::f_stopped() const {
    return phase == "end";
}

void c_game_19_memory::f_send(const std::string& text) {
    if (cn) cn->F_press_send_data(text);
}

void c_game_19_memory::f_send_start_timer() {
    if (f_decided()) return;
    // In network play only the device on turn sends this, so one turn does not start the timer
    // once from each device.
    if ((f_network() && f_my_turn()) || f_ai_game()) f_send("start_timer:");
}

std::string c_game_19_memory::f_name(int seat) {
    // Network and computer games go by nicknames, as the panels do.
    return f_network() || f_ai_game() ? f_seat_name(seat) : std::to_string(seat + 1);
}

// Without the text component the key itself is shown, so labels stay readable instead of turning
// blank.
std::string c_game_19_memory::f_text(const std::string& key) const {
    return ct ? ct->f_text(key) : key;
}

}  // namespace games::memory
