// A player's panel: money, banknotes, cities owned and the held golden keys.
#include "games/board/city/c_game_8_city_g.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "games/board/city/city_layout.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/common/chance.hpp"
#include "shell/common/local_text.hpp"

namespace games::city {

namespace {

constexpr money kNoteValue = 500000;
constexpr int kMostNotes = 56;
/// The count-up's step is this share of the change: a rise takes about 141 frames.
constexpr double kCountShare = 0.007115;
/// How long a tapped card shows whole over the panel.
constexpr double kCardViewSeconds = 3;

engine::ui::Text* text_of(engine::Object* o) {
    return o ? o->get_component<engine::ui::Text>() : nullptr;
}

}  // namespace

// The seat is the first digit from 0 to 3 in the object's name; without one p stays -1. Without a
// "Canvas" c stays empty, so the methods below test it.
void c_game_8_city_g::awake() {
    if (engine::Object* canvas = scene().find("Canvas")) c = canvas->get_component<c_game_8_city>();
    te_money = object().find_child("te_money");
    if (auto* t = text_of(object().find_child("te_certi")))
        t->text = shell::local_text(*this, "Certificate");
    in_goldens = {-1, -1, -1};
    for (char d : object().name())
        if (d >= '0' && d <= '3') {
            p = d - '0';
            break;
        }
}

void c_game_8_city_g::update() {
    fade_info();
    if (phase == "show_money") {
        money& shown = in_changemoneys[0];
        shown += in_changemoneys[2] * in_changemoneys[3];
        // A rise from 1,000,000 to 2,000,000 steps by about 7,115, so 140 frames stay below the
        // target and the 141st ends the count. A fall starts above its target, so its first frame
        // already goes to the other branch and shows the final amount.
        if (shown < in_changemoneys[1]) {
            if (auto* t = text_of(te_money.get())) t->text = f_money_string(shown);
        } else {
            f_show_money();
        }
    } else if (phase == "over") {
        shrink();
    }
}

void c_game_8_city_g::fade_info() {
    auto* t = text_of(g_info.get());
    if (t && t->color.w > 0) t->color.w -= time().delta_time();
}

// Takes 0.05 off the height each frame, so a panel of height 1 is gone after about 20; "end" then
// stops update from shrinking it further.
void c_game_8_city_g::shrink() {
    glm::vec3 s = transform().local_scale();
    s.y -= 0.05f;
    transform().set_local_scale(s);
    if (s.y <= 0) phase = "end";
}

// in_money takes the new amount at once and only the display lags behind. A call during a running
// count starts from that count's target, not from the number on screen.
void c_game_8_city_g::f_show_money(money m) {
    const money old = in_money;
    const money change = m >= old ? m - old : old - m;
    // A change too small for the share still moves the display.
    const money step =
        std::max<money>(1, static_cast<money>(static_cast<double>(change) * kCountShare));
    in_changemoneys = {old, m, m < old ? -1 : 1, step};
    in_money = m;
    phase = "show_money";
    // "over" replaces "show_money", so update shrinks the panel instead of counting; bo_live and
    // phase are both set before f_over_player hands control to the controller.
    if (m > 0) return;
    if (c) c->F_sound("match");
    bo_live = false;
    phase = "over";
    if (c) c->f_over_player(p);
}

// Reached from update when the count ends, or called to cut it short. The banknotes are rebuilt at
// this point, so the stack keeps its old height while the number runs. In "over" it does nothing.
void c_game_8_city_g::f_show_money() {
    if (phase != "show_money") return;
    if (auto* t = text_of(te_money.get())) t->text = f_money_string(in_money);
    f_show_paper(in_money);
    phase.clear();
}

void c_game_8_city_g::f_show_paper(money m) {
    for (auto& note : g_papers)
        if (engine::Object* o = note.get()) scene().destroy(*o);
    g_papers.clear();
    engine::Object* paper = g_paper.get();
    if (!paper) return;
    // Clamped before the cast, so a huge amount cannot overflow the int and a negative one gives
    // no notes: 1,750,000 makes 3, the remainder being dropped.
    const auto count = static_cast<int>(std::clamp<money>(m / kNoteValue, 0, kMostNotes));
    const float rise = static_cast<float>(device().screen_size().y) * 2.4f / 586.0f;
    const glm::vec3 base = paper->transform().local_position();
    for (int k = 0; k < count; ++k) {
        engine::Object& note = scene().clone(*paper, &object());
        note.set_active(true);
        note.transform().set_local_position({base.x, base.y + static_cast<float>(k) * rise, 0});
        note.set_name("im_money" + std::to_string(k + 1));
        g_papers.emplace_back(&note);
    }
}

// Counts afresh from the board, so a lost city needs no bookkeeping here. Squares are found by the
// name f_ready gives them, not by child order.
void c_game_8_city_g::f_certi() {
    in_ceri_count = 0;
    if (engine::Object* pans = scene().find("g_pans"))
        for (std::size_t j = 0; j < pans->child_count(); ++j) {
            engine::Object* sq = pans->find_child("pan" + std::to_string(j));
            auto* pan = sq ? sq->get_component<c_game_8_city_pan>() : nullptr;
            if (pan && pan->in_owner == p) ++in_ceri_count;
        }
    if (auto* t = text_of(object().find_child("te_certi_num")))
        t->text = std::to_string(in_ceri_count);
}

std::string c_game_8_city_g::f_money_string(money m) {
    return shell::f_money_string(m);
}

// Slots fill from the left, so a gap is used again first: with {5, -1, 9} the new card goes to
// slot 1.
void c_game_8_city_g::f_get_golden(int card) {
    for (int k = 0; k < 3; ++k)
        if (in_goldens[static_cast<std::size_t>(k)] == -1) {
            in_goldens[static_cast<std::size_t>(k)] = card;
            show_slot(k, card);
            return;
        }
}

void c_game_8_city_g::f_use_golden() {
    if (in_select < 0 || in_select > 2) return;
    in_goldens[static_cast<std::size_t>(in_select)] = -1;
    show_slot(in_select, -1);
}

void c_game_8_city_g::show_slot(int slot, int card) {
    engine::Object* im = object().find_child("im_golden" + std::to_string(slot));
    if (!im) return;
    if (auto* img = im->get_component<engine::ui::Image>())
        img->set_sprite(card < 0 ? kGoldenCardTexture : kGoldenOpenTexture);
    const std::string k = std::to_string(card);
    if (auto* t = text_of(im->find_child("te_title")))
        t->text = card < 0 ? "" : shell::local_text(*this, "golden_title_" + k);
}

void c_game_8_city_g::show_card_view(int card) {
    engine::Object* view = object().find_child("g_golden_view");
    if (!view) return;
    const std::string k = std::to_string(card);
    if (auto* t = text_of(view->find_child("te_title")))
        t->text = shell::local_text(*this, "golden_title_" + k);
    if (auto* t = text_of(view->find_child("te_info")))
        t->text = shell::local_text(*this, "golden_content_" + k);
    view->set_active(true);
    // The earlier timer must go first: with a second tap 2 seconds after the first, it would close
    // the new card after 1 second instead of 3.
    if (view_hide_) stop_routine(view_hide_);
    view_hide_ = start_routine(IE_hide_card_view());
}

engine::Routine c_game_8_city_g::IE_hide_card_view() {
    co_await engine::wait_real_seconds(kCardViewSeconds);
    if (engine::Object* view = object().find_child("g_golden_view")) view->set_active(false);
}

void c_game_8_city_g::set_golden_info(const std::string& text) {
    if (auto* t = text_of(object().find_child("te_golden_info"))) t->text = text;
}

void c_game_8_city_g::f_press_golden(int slot) {
    if (!c) return;
    if (c->f_network()) {
        // Each device shows its own player the card; a use goes through the relay.
        f_show_golden(slot);
        // The message carries the method name, the seat and the slot: seat 1 tapping slot 2 sends
        // "f_press_golden_act:1^2".
        if (c->f_my_turn() && slot >= 0 && slot <= 2)
            c->cn->F_press_send_data("f_press_golden_act:" + std::to_string(p) + "^" +
                                     std::to_string(slot));
        return;
    }
    // On the computer's turn a tap only shows the card: the computer plays its own.
    if (c->f_ai_on_turn()) {
        f_show_golden(slot);
        return;
    }
    f_press_golden_act(slot);
}

std::string c_game_8_city_g::f_show_golden(int slot) {
    if (slot < 0 || slot > 2) return {};
    const int card = in_goldens[static_cast<std::size_t>(slot)];
    if (card < 0) return {};
    const std::string title = shell::local_text(*this, "golden_title_" + std::to_string(card));
    set_golden_info(title);
    show_card_view(card);
    return title;
}

// Taps and the computer player (ai_toll, ai_escape) both end here. The slot is remembered even
// when nothing can be offered; off this seat's turn the card is only shown.
void c_game_8_city_g::f_press_golden_act(int slot) {
    if (slot < 0 || slot > 2) return;
    in_select = slot;
    const int card = in_goldens[static_cast<std::size_t>(slot)];
    const std::string title = f_show_golden(slot);
    if (card < 0) return;
    if (!c || c->turn != p) return;
    const std::string& ph = c->phase;
    // Card 2 answers the island's dice phases, cards 0 and 1 a toll: card 1 in "toll_ready" gives
    // "use_dc_ready_1". ph is a reference to c->phase, so after these assignments it no longer
    // holds the old phase.
    if (card == 2 && (ph == "desert_dice_ready" || ph == "desert_dice")) {
        c->phase = "use_desert_esc_ready";
    } else if ((card == 0 || card == 1) && ph == "toll_ready") {
        c->phase = "use_dc_ready_" + std::to_string(card);
    } else {
        return;
    }
    c->f_info(title, shell::local_text(*this, "사용하시겠습니까"), true, true, false);
}

void c_game_8_city_g::f_press_ui() {
    if (!c) return;
    // Seats are collected in tap order up to five characters, after which taps are only logged.
    // The whole string is compared, so one wrong tap cannot be made good by further ones.
    if (c->st_cheat.size() > 4) {
        log().info("cheat_fail");
        return;
    }
    c->st_cheat += std::to_string(p);
    // Its buttons would change this device's board alone in network play.
    if (c->st_cheat == "0213" && c->g_cheat && c->f_dev_keys_allowed())
        c->g_cheat->set_active(true);
}

}  // namespace games::city
