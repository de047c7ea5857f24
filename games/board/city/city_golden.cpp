// The golden keys: the card on the table, its twenty effects and the cards players keep.
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "games/board/city/city_layout.hpp"

namespace games::city {

namespace {

constexpr money kGoldVein = 1000000;
constexpr money kDonation = 500000;
constexpr money kBlackout = 300000;
constexpr money kPatent = 500000;
// The bonus throw pays this for each pip, so 3 and 4 bring 700000.
constexpr money kBonusPerPip = 100000;
constexpr money kPropertyTaxPerLevel = 10000;
constexpr money kLeasePerLevel = 50000;
constexpr money kLandRisePerCity = 100000;

/// The cards whose effect leaves the turn to something else: a move to a square, an event
/// to place, a bonus throw, or (card 10) the destruction that ends the turn itself.
bool card_ends_turn(int card) {
    // The list holds the exceptions, so true means that F_press_golden_ok_act passes the turn
    // itself: card 4 gives true, card 13 gives false.
    return !(card == 3 || card == 5 || card == 6 || card == 7 || card == 8 || card == 9 ||
             card == 10 || card == 13);
}

}  // namespace

// Lays the card face down and waits for a tap. Picture, width and texts are all reset, because the
// same object was opened for the previous card.
void c_game_8_city::f_golden() {
    engine::Object* card = g_golden.get();
    if (!card) return;
    card->set_active(true);
    // Turned with the dialogs for the players across the table.
    const bool turned = f_faces_across();
    card->transform().set_local_euler_angles({0, 0, turned ? 180.0f : 0.0f});
    // OK stays hidden until f_golden_text has a card to confirm.
    if (engine::Object* ok = card->find_child("bu_ok")) ok->set_active(false);
    set_text(card, "te_title", "TOUCH");
    set_text(card, "te_info", "");
    if (engine::Object* im = card->find_child("im_golden")) {
        if (auto* img = im->get_component<engine::ui::Image>()) img->set_sprite(kGoldenCardTexture);
        im->transform().set_local_scale(glm::vec3(1));
    }
    phase = "golden_hiden";
    // The card waits for its tap as a dialog does: with a whole turn's time.
    if ((f_network() || f_ai_game()) && !f_decided()) F_start_time_gage();
    f_start_ai();
}

void c_game_8_city::f_press_golden() {
    if (f_network()) {
        if (f_my_turn() && phase == "golden_hiden" && f_answer_once("card"))
            f_send("F_press_golden_act:");
        return;
    }
    if (f_ai_on_turn()) return;
    F_press_golden_act();
}

void c_game_8_city::F_press_golden_act() {
    // The phase test makes a repeated or late call harmless to the card's progress: once it is
    // opening, another call changes nothing.
    if (phase != "golden_hiden") return;
    F_sound("cardopen");
    engine::Object* card = g_golden.get();
    if (engine::Object* im = card ? card->find_child("im_golden") : nullptr) {
        // The open face starts with no width, and open_golden widens it frame by frame.
        im->transform().set_local_scale({0, 1, 1});
        if (auto* img = im->get_component<engine::ui::Image>()) img->set_sprite(kGoldenOpenTexture);
    }
    set_text(card, "te_title", "");
    phase = "golden_show";
    f_start_ai();
}

void c_game_8_city::open_golden() {
    engine::Object* card = g_golden.get();
    engine::Object* im = card ? card->find_child("im_golden") : nullptr;
    if (im && im->transform().local_scale().x < 1) {
        glm::vec3 s = im->transform().local_scale();
        // At 0.1 a frame the card needs about ten frames to open, whatever the frame rate. The cap
        // keeps rounding from taking it past full width.
        s.x = std::min(1.0f, s.x + 0.1f);
        im->transform().set_local_scale(s);
        if (s.x < 1) return;
    }
    // Leaving "golden_show" stops update() from calling this again, so one card is drawn per
    // opening.
    phase = "golden_text";
    f_golden_text();
}

void c_game_8_city::f_golden_text() {
    if (!data_) return;
    const auto card = data_->f_golden_key();
    engine::Object* panel_obj = g_golden.get();
    if (engine::Object* ok = panel_obj ? panel_obj->find_child("bu_ok") : nullptr)
        ok->set_active(true);
    // The first field must be a number, since std::stoi throws on anything else; the next two are
    // the title and the text.
    in_golden = std::stoi(card[0]);
    if ((f_network() || f_ai_game()) && !f_decided()) F_start_time_gage();
    set_text(panel_obj, "te_title", card[1]);
    set_text(panel_obj, "te_info", card[2]);
}

void c_game_8_city::f_press_golden_ok() {
    if (f_network()) {
        if (f_my_turn() && phase == "golden_text" && f_answer_once("card_ok"))
            f_send("F_press_golden_ok_act:");
        return;
    }
    if (f_ai_on_turn()) return;
    F_press_golden_ok_act();
}

void c_game_8_city::F_press_golden_ok_act() {
    // The card applies once, from its face.
    if (phase != "golden_text" || bo_destroy_wait_) return;
    if ((f_network() || f_ai_game()) && !f_decided()) F_start_time_gage();
    const int card = in_golden;
    apply_card(card);
    // The card is put away after its effect, not before: F_destory_building_act looks at whether
    // it is still shown to decide if the turn has to end there.
    if (g_golden) g_golden->set_active(false);
    if (card_ends_turn(card)) F_turn(true);
}

void c_game_8_city::apply_card(int card) {
    c_game_8_city_g* me = current();
    if (!me) return;
    switch (card) {
        case 0:
        case 1:
        case 2:
            // Cards 0 to 2 are handed to the player's panel to keep, and the turn then passes as
            // usual.
            me->f_get_golden(card);
            break;
        case 3:
            move_to_square(7);
            break;
        case 4:
            f_move_paper_simple(in_salary, true);
            break;
        case 5:
            move_to_square(21);
            break;
        case 6:
            move_to_square(14);
            break;
        case 7:
        case 8:
        case 9:
            // Cards 7, 8 and 9 become event types 0, 1 and 2.
            f_add_boom_start(card - 7);
            break;
        case 10:
            destroy_a_building();
            break;
        case 11:
            f_move_paper_simple(kGoldVein, true);
            break;
        case 12:
            donate();
            break;
        case 13:
            // The dice that brought the player here are still out and would block the bonus throw.
            f_destroy_dice();
            phase = "dice_bonus";
            f_info(f_text("golden_title_13"),
                   f_player_name(turn) + " " + f_text("플레이어 화면을 터치하여 주사위를 굴리세요"),
                   false, false, false);
            break;
        case 14:
            f_move_paper_simple(kBlackout, false);
            break;
        case 15:
            // The tax grows with the buildings owned: a count of 5 costs 50000.
            f_move_paper_simple(me->in_building_count * kPropertyTaxPerLevel, false);
            break;
        case 16:
            f_move_paper_simple(me->in_ceri_count * kLandRisePerCity, true);
            break;
        case 17:
            f_move_paper_simple(me->in_building_count * kLeasePerLevel, true);
            break;
        case 18:
            // A fifth of the player's money goes, so 1000000 loses 200000.
            f_move_paper_simple(me->in_money / 5, false);
            break;
        case 19:
            f_move_paper_simple(kPatent, true);
            break;
        default:
            // An unknown number has no effect beyond the log, and card_ends_turn is true for it,
            // so play goes on.
            log().warn("no golden key " + std::to_string(card));
            break;
    }
}

// Lists the squares with at least one building of level 1 to 3, in board order. The position in
// this list is what travels over the network, so the boards must agree on their buildings for it
// to mean the same city.
std::vector<int> c_game_8_city::f_building_candidates() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < g_pans.size(); ++i)
        if (c_game_8_city_pan* pan = square(static_cast<int>(i)))
            if (pan->bo_building[1] || pan->bo_building[2] || pan->bo_building[3])
                out.push_back(static_cast<int>(i));
    return out;
}

void c_game_8_city::destroy_a_building() {
    const auto candidates = f_building_candidates();
    if (candidates.empty()) {
        // Card 10 is one of those that do not pass the turn afterwards, so with nothing to destroy
        // it must be passed here.
        F_turn(true);
        return;
    }
    // The thrower's device draws the city and its level and sends both, so every board loses
    // the same level; the turn ends when the choice is applied.
    if (f_network()) {
        // Set on each device before the thrower draws, this flag blocks another OK on the card and
        // tells F_destory_building_act that the turn is still to be ended.
        bo_destroy_wait_ = true;
        if (!f_my_turn()) return;
    }
    const int n = random().range(0, static_cast<int>(candidates.size()));
    std::vector<int> built;
    if (c_game_8_city_pan* pan = square(candidates[static_cast<std::size_t>(n)]))
        for (int k = 1; k <= 3; ++k)
            if (pan->bo_building[static_cast<std::size_t>(k)]) built.push_back(k);
    // Candidates have at least one building, so the list is not empty. If levels 2 and 3 stand,
    // the draw is between those two.
    const int level =
        built[static_cast<std::size_t>(random().range(0, static_cast<int>(built.size())))];
    if (f_network()) {
        f_send("F_destory_building_act:" + std::to_string(n) + "^" + std::to_string(level));
    } else {
        F_destory_building_act(n, level);
    }
}

void c_game_8_city::F_destory_building_act(int n, int level) {
    const auto candidates = f_building_candidates();
    // The candidate list is built afresh here, so both values are checked against this board
    // before anything is removed.
    if (n < 0 || n >= static_cast<int>(candidates.size()) || level < 1 || level > 3) return;
    c_game_8_city_pan* pan = square(candidates[static_cast<std::size_t>(n)]);
    if (!pan || !pan->bo_building[static_cast<std::size_t>(level)]) return;
    F_sound("s_exp11");
    if (engine::Object* model = pan->g_buildings[static_cast<std::size_t>(level)].get())
        F_particle("p_exp0", model->transform().position(), 0.65f);
    pan->bo_building[static_cast<std::size_t>(level)] = false;
    pan->f_show_level(level, false);
    // The card ends the turn once: here when the card is still shown (the choice came at
    // once), or when the choice arrives after the card was put away.
    const bool shown = g_golden && g_golden->active_self();
    if (shown) g_golden->set_active(false);
    if (shown || bo_destroy_wait_) {
        bo_destroy_wait_ = false;
        F_turn(true);
    }
}

// The gift goes from the player on turn to the seat poorest_other picks from the money and living
// seats. The player on turn must exist; apply_card has checked that.
void c_game_8_city::donate() {
    c_game_8_city_g* me = current();
    std::vector<money> moneys;
    for (int s = 0; s < entry; ++s)
        moneys.push_back(panel(s) ? panel(s)->in_money : 0);
    const int payee = poorest_other(turn, moneys, f_alive());
    me->f_show_money(me->in_money - kDonation);
    f_move_paper(kDonation, f_panel_point(turn), f_panel_point(payee), "");
    if (c_game_8_city_g* other = panel(payee)) other->f_show_money(other->in_money + kDonation);
}

void c_game_8_city::use_toll_card(bool free) {
    c_game_8_city_g* me = current();
    if (!me) return;
    me->f_use_golden();
    // A free card cancels the toll and the other halves it, so 300000 becomes 150000.
    in_price = free ? 0 : in_price / 2;
    set_text(g_info1.get(), "te_gold", f_money_string(in_price));
    st_pantype = "toll";
    if (engine::Object* p = g_s[static_cast<std::size_t>(turn)].get())
        set_text(p, "te_golden_info", "");
    phase = "use_dc_ok";
    f_start_ai();
}

void c_game_8_city::use_escape_card() {
    c_game_8_city_g* me = current();
    if (!me) return;
    me->f_use_golden();
    // The count is cleared before F_turn, which would otherwise take one off and offer another
    // escape. F_turn(false) keeps the seat, so the panel cleared below is still this player's.
    me->in_desert = 0;
    F_turn(false);
    if (engine::Object* p = g_s[static_cast<std::size_t>(turn)].get())
        set_text(p, "te_golden_info", "");
}

void c_game_8_city::f_check_dice_bonus() {
    // Read once: the dice lie still until the result comes back.
    if (bo_result_sent_ || bo_result_in_) return;
    bo_result_sent_ = true;
    if (!f_network()) return F_check_dice_bonus_act(f_check_dice(0), f_check_dice(1));
    if (f_my_turn()) f_send_dice("F_check_dice_bonus_act", f_check_dice(0), f_check_dice(1), false);
}

void c_game_8_city::F_check_dice_bonus_act(int a, int b) {
    // The first result sets the phase to "next", so a repeated one cannot pay the prize twice.
    if (phase == "next") return;
    const money prize = static_cast<money>(a + b) * kBonusPerPip;
    f_move_paper_simple(prize, true);
    f_info(f_text("golden_title_13"), f_money_string(prize), false, false, false);
    // The message has no buttons, so the turn passes when count_down has used up these 100 frames.
    in_n = 100;
    phase = "next";
}

}  // namespace games::city
