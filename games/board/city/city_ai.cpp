// The computer player of a game against the computer: it answers its dialogs with OK, throws
// at the screen centre, buys what costs less than its money, keeps its toll cards for the
// tolls it could not pay, and chooses its UFO rides and the cities of its events.
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/common/chance.hpp"

namespace games::city {

namespace {

/// Held cards the computer plays: the free pass, the half-price ticket, the island escape.
constexpr int kFreePass = 0;
constexpr int kDiscount = 1;
constexpr int kEscape = 2;
/// Building units above which the island is worth sitting out.
constexpr int kKeepsIsland = 11;
/// Building units from which a UFO ride to the island is worth taking.
constexpr int kRidesToIsland = 13;
constexpr int kUfoSquare = 7;
constexpr int kIsland = 21;

/// The last of a panel's slots holding the card, or -1.
int last_slot_holding(const c_game_8_city_g& p, int card) {
    for (int k = 2; k >= 0; --k)
        if (p.in_goldens[static_cast<std::size_t>(k)] == card) return k;
    return -1;
}

bool upper_levels_built(const c_game_8_city_pan& pan) {
    return pan.bo_building[1] && pan.bo_building[2] && pan.bo_building[3];
}

}  // namespace

bool c_game_8_city::ai(float n) {
    return shell::ai(random(), n);
}

float c_game_8_city::f_u() {
    return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f;
}

void c_game_8_city::f_start_ai() {
    if (f_ai_on_turn()) start_routine(IE_ai());
}

bool c_game_8_city::f_ai_still(const std::string& ph) const {
    return f_ai_on_turn() && phase == ph;
}

bool c_game_8_city::f_info_shown() const {
    return g_info && g_info->active_self();
}

engine::Routine c_game_8_city::IE_info_ok() {
    const std::string ph = phase;
    if (ph == "lotto_ready" || ph == "dice_bonus") {
        start_routine(IE_ai());
        co_return;
    }
    co_await engine::wait_real_seconds(ph == "desert_dice_ready" ? f_u() / 3 : f_u());
    // A dialog of its own turn is never answered on the human's.
    if (!f_ai_on_turn()) co_return;
    f_press_info(true);
}

engine::Routine c_game_8_city::IE_ai() {
    const c_game_8_city_g* me = current();
    const money m = me ? me->in_money : 0;
    co_await engine::wait_real_seconds(f_u());
    // The island's try dialog is the computer's own to answer (IE_info_ok): a run that wakes
    // before that answer, as one started with the turn can, waits for it and then throws.
    co_await engine::wait_while([this] { return f_ai_on_turn() && phase == "desert_dice_ready"; });
    log().info("phase : " + phase);
    if (!f_ai_on_turn()) co_return;
    const std::string ph = phase;
    if (ph == "dice" || ph == "dice_bonus") {
        co_await ai_throw(0.5f);
    } else if (ph == "desert_dice") {
        if (!ai_escape()) co_await ai_throw(0.5f);
    } else if (ph == "golden_hiden") {
        F_press_golden_act();
    } else if (ph == "golden_text") {
        F_press_golden_ok_act();
    } else if (ph == "check_pan") {
        co_await ai_buy(m);
    } else if (ph == "toll_ready") {
        ai_toll(m);
    } else if (ph == "use_dc_ok") {
        F_press_bu_ok_act();
    } else if (ph == "lotto_ready") {
        f_press_info(random().range(0, 2) == 0);
        if (!f_decided()) F_start_time_gage();
        co_await ai_throw(1.0f);
    } else if (ph == "ufo_ready") {
        f_press_info(true);
    } else if (ph == "ufo_select" && !g_ufo) {
        co_await ai_ufo();
    } else if (ph == "select_boom") {
        co_await ai_host_city();
    }
}

engine::Routine c_game_8_city::ai_throw(float hold) {
    const std::string ph = phase;
    f_pan_start(f_screen_centre());
    co_await engine::wait_real_seconds(f_u() * hold);
    if (!f_ai_still(ph)) co_return;
    f_pan_end(f_screen_centre());
}

engine::Routine c_game_8_city::ai_buy(money m) {
    c_game_8_city_pan* pan = c_pan.get();
    if (!pan) co_return;
    const auto price = [pan](int k) { return level_price(pan->pro, k); };
    const auto built = [pan](int k) { return pan->bo_building[static_cast<std::size_t>(k)]; };
    if (upper_levels_built(*pan)) {
        co_await engine::wait_real_seconds(f_u() / 3);
        if (!f_ai_still("check_pan")) co_return;
        st_pantype = "buy";
        F_press_bu_ok_act();
        co_return;
    }
    if (price(0) >= m) {
        // A pass: the dialog chooses no land it cannot pay; one chosen is unchosen.
        if (pan->in_owner == -1 && f_level_selected(0)) F_press_building_act(0);
        co_await engine::wait_real_seconds(f_u() * 0.5f);
        if (!f_ai_still("check_pan")) co_return;
        F_press_bu_ok_act();
        co_return;
    }
    // Each level only while everything up to it costs less than the money it began with.
    const money villa = price(0) + price(1);
    if (villa < m && ai(9.5f) && !built(1)) F_press_building_act(1);
    co_await engine::wait_real_seconds(f_u() * 0.5f);
    if (!f_ai_still("check_pan")) co_return;
    const money building = villa + price(2);
    if (building < m && ai(9) && !built(2)) F_press_building_act(2);
    co_await engine::wait_real_seconds(f_u() * 0.5f);
    if (!f_ai_still("check_pan")) co_return;
    if (building + price(3) < m && ai(8) && !built(3)) F_press_building_act(3);
    co_await engine::wait_real_seconds(f_u() / 3);
    if (!f_ai_still("check_pan")) co_return;
    st_pantype = "buy";
    F_press_bu_ok_act();
}

void c_game_8_city::ai_toll(money m) {
    c_game_8_city_g* me = current();
    if (!me) return;
    int slot = last_slot_holding(*me, kFreePass);
    if (slot < 0) slot = last_slot_holding(*me, kDiscount);
    if (slot < 0 || in_price < m) {
        st_pantype = "toll";
        F_press_bu_ok_act();
        return;
    }
    // Its offer opens a dialog that the computer accepts; the reduced toll is paid from
    // "use_dc_ok".
    me->f_press_golden_act(slot);
}

bool c_game_8_city::ai_escape() {
    c_game_8_city_g* me = current();
    if (!me || me->in_building_count > kKeepsIsland) return false;
    const int slot = last_slot_holding(*me, kEscape);
    if (slot < 0) return false;
    me->f_press_golden_act(slot);
    return true;
}

int c_game_8_city::f_ai_ufo_destination() {
    const c_game_8_city_g* me = current();
    const int units = me ? me->in_building_count : 0;
    for (;;) {
        const int n = random().range(0, kSquares);
        if (n == kUfoSquare) continue;
        if (n == kIsland) {
            if (units >= kRidesToIsland) return n;
            continue;
        }
        if (is_special_square(n) && n != 14) return n;
        const c_game_8_city_pan* pan = square(n);
        if (!pan) continue;
        if (pan->in_owner == -1 || (pan->in_owner == turn && !upper_levels_built(*pan))) return n;
    }
}

engine::Routine c_game_8_city::ai_ufo() {
    co_await engine::wait_while([this] { return f_info_shown(); });
    co_await engine::wait_real_seconds(f_u());
    co_await engine::wait_while([this] { return g_colls && g_colls->active_self(); });
    if (!f_ai_still("ufo_select") || g_ufo) co_return;
    const int n = f_ai_ufo_destination();
    c_game_8_city_pan* pan = square(n);
    if (!pan) co_return;
    g_ufo = g_pans[static_cast<std::size_t>(n)];
    f_info(pan->st_name, f_text("sure"), true, true, false);
}

engine::Routine c_game_8_city::ai_host_city() {
    co_await engine::wait_while(
        [this] { return f_info_shown() || (g_colls && g_colls->active_self()); });
    if (!f_ai_still("select_boom")) co_return;
    // Its own cities once it holds any; with none (never bought, or all lost) any city.
    bool bought = false;
    for (int n = 0; n < kSquares; ++n)
        if (const c_game_8_city_pan* pan = square(n); pan && !is_special_square(n))
            bought = bought || pan->in_owner == turn;
    for (;;) {
        const int n = random().range(0, kSquares);
        if (is_special_square(n)) continue;
        const c_game_8_city_pan* pan = square(n);
        const bool own = pan && pan->in_owner == turn;
        co_await engine::next_frame();
        if (!f_ai_still("select_boom")) co_return;
        if (!pan || own != bought) continue;
        g_boom = g_pans[static_cast<std::size_t>(n)];
        // Its OK places the event and passes the turn; the city is not offered again.
        f_info(pan->st_name, f_text("sure"), true, true, false);
        co_return;
    }
}

}  // namespace games::city
