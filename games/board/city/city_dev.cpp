// Developer features: the typed keys and the hidden panel opened by tapping the panels.
#include <string>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"

namespace games::city {

void c_game_8_city::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed.size() != 1) return;
    const char k = typed[0];
    if (k == 'p') {
        log().info(phase);
    } else if (k == 'w') {
        f_send("Phase: " + phase);
    } else if (k >= '0' && k <= '9') {
        if (st_test.size() >= 2) st_test.clear();
        st_test += k;
        // Over the network the digits only make the throw that "e" sends: the walk on this
        // board alone would split it from the other.
        if (f_dev_keys_allowed()) in_dice = std::stoi(st_test);
    } else if (k == 'e') {
        const int n = f_network() && !st_test.empty() ? std::stoi(st_test) : in_dice;
        // Sent while this player's dice roll, the forced throw stands for them: this device
        // does not read them too, whenever the forced one comes back.
        if (f_network() && f_my_turn() && phase == "dice" && dice_out() && n >= 0 && n <= 99)
            bo_result_sent_ = true;
        f_send("f_check_dice:" + std::to_string(n) + "^0^false^0^0^0^0^0^0");
    } else if (std::string("!@#$lq").find(k) == std::string::npos) {
        return;
    } else if (!f_dev_keys_allowed()) {
        // These would change one device's board only.
        log().info(std::string("developer key \"") + k + "\" does nothing in network play");
    } else if (k == '!' || k == '@' || k == '#' || k == '$') {
        f_cheat_building(static_cast<int>(std::string("!@#$").find(k)));
    } else if (k == 'l') {
        in_x += 1;
        log().info(std::to_string(in_x));
    } else if (k == 'q') {
        in_golden = 0;
    }
}

void c_game_8_city::f_cheat_building(int seat) {
    for (std::size_t i = 0; i < g_pans.size(); ++i)
        if (c_game_8_city_pan* pan = square(static_cast<int>(i))) {
            pan->in_owner = seat;
            pan->bo_building = {true, true, true, true};
        }
    log().info("cheat : " + std::to_string(seat) + "player had all pans with all building.");
}

void c_game_8_city::f_cheat_money(int seat, money amount) {
    c_game_8_city_g* p = panel(seat);
    if (!p) return;
    p->in_money += amount;
    if (engine::Object* te = p->te_money.get())
        if (auto* t = te->get_component<engine::ui::Text>()) t->text = f_money_string(p->in_money);
}

void c_game_8_city::f_cheat_golden(int card) {
    if (!data_ || card < 0 || card >= kCards) return;
    in_golden = card;
    const auto c = data_->f_golden_key(card);
    set_text(g_golden.get(), "te_title", c[1]);
    set_text(g_golden.get(), "te_info", c[2]);
}

void c_game_8_city::f_press_cheat0() {
    if (!f_dev_keys_allowed()) return;
    F_turn(true);
}

void c_game_8_city::f_press_cheat_money(int sign) {
    if (!f_dev_keys_allowed()) return;
    for (int s = 0; s < entry; ++s)
        f_cheat_money(s, sign * 200000);
}

void c_game_8_city::f_press_cheat_building(int seat) {
    if (!f_dev_keys_allowed()) return;
    f_cheat_building(seat);
}

void c_game_8_city::f_press_cheat_dice(int n) {
    if (!f_dev_keys_allowed()) return;
    in_dice = n;
}

void c_game_8_city::f_press_cheat_position() {
    if (g_cheat) g_cheat->set_active(false);
}

}  // namespace games::city
