// A whole game against the computer, begun from the menu's network button when nobody else is
// looking for a match, with the human on either seat, to the result and back to the menu.
#include "engine/core/input.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace city_net_testing {
namespace {

using games::city::c_game_8_city;
using games::city::c_game_8_city_pan;

/// The human's hands on the city-trading board.
class CityPlayer : public net_testing::Player {
  public:
    CityPlayer(const net_testing::Service& s, std::uint64_t seed) : Player(s, seed, "8") {}

    c_game_8_city& game() { return game_as<c_game_8_city>(); }
    const std::string& phase() { return game().phase; }
    /// A child of the game's own canvas (the network-play object has a canvas of its own).
    engine::Object* find(const std::string& path) { return game().object().find_child(path); }
    bool shown(engine::Object* o) {
        return o && o->active_in_hierarchy() && o->transform().local_scale().x != 0;
    }
    void press(engine::Object* o) {
        click_widget(o);
        step(3);
    }
    /// Presses the dice area in the middle of the screen, lets go and waits until they rest.
    void throw_dice() {
        const glm::ivec2 s = device().screen_size();
        const glm::vec2 centre{s.x / 2.0f, s.y / 2.0f};
        engine::Input& in = device().input();
        in.push({engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, centre, ""});
        step(20);
        in.push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, centre, ""});
        step(2);
        const std::string thrown = phase();
        for (int i = 0; i < 1200 && phase() == thrown; ++i)
            step();
    }
    /// Taps a square of the board on its name.
    void tap_square(int i) {
        const auto& t = game().g_pans[static_cast<std::size_t>(i)]->transform();
        device().input().click(game().f_screen_of(t.transform_point({0, 0, 0.28f})));
        step(3);
    }
    /// One answer to what the game asks the human now: it buys the land it is offered when
    /// it can, pays, opens and confirms its cards, stops the lotto and answers every OK.
    void answer() {
        const std::string ph = phase();
        engine::Object* ok = find("g_info/g_info0/bu_ok");
        if (games::city::is_dice_phase(ph)) {
            throw_dice();
        } else if (ph == "check_pan" && find("g_info/g_info1")->active_in_hierarchy()) {
            if (!games::city::can_afford(game().current()->in_money, game().in_price))
                press(find("g_info/g_info1/bu_0"));
            press(find("g_info/g_info1/bu_ok"));
        } else if (ph == "toll_ready") {
            press(find("g_info/g_info1/bu_ok"));
        } else if (ph == "golden_hiden") {
            press(find("g_golden/im_golden"));
        } else if (ph == "golden_text") {
            press(find("g_golden/bu_ok"));
        } else if (ph == "select_boom" || ph == "ufo_select") {
            if (shown(ok) && (game().g_boom || game().g_ufo)) {
                press(ok);
            } else {
                tap_square(ph == "ufo_select" ? 2 : 1);
            }
        } else if (ph == "lotto") {
            press(find("g_info/g_info0/bu_no"));
        } else if (shown(ok) && ph != "ufo_ready") {
            press(ok);
        } else {
            step();
        }
    }
    /// Cities the seat owns.
    int cities_of(int seat) {
        int n = 0;
        for (int i = 0; i < 28; ++i)
            if (auto* pan = game().square(i); pan && pan->in_type == 0 && pan->in_owner == seat)
                ++n;
        return n;
    }
};

TEST(CityComputer, AGameFromTheMenusNetworkButtonWithTheHumanOnEitherSeat) {
    net_testing::play_on_either_seat<CityPlayer>(
        [](CityPlayer& p, int human) {
            const int computer = p.cn().aiturn;
            ASSERT_EQ(p.cn().st_nicks.at(static_cast<std::size_t>(human)), p.nickname());
            EXPECT_EQ(p.cn().st_nicks.at(static_cast<std::size_t>(computer)), p.cn().nickname_ai);
            EXPECT_EQ(p.hearts(), net_testing::kHearts - 1);
            // Short thoughts for the computer: the game's own real seconds, only fewer.
            p.cn().ai_min = 0.1f;
            p.cn().ai_max = 0.3f;
            // Both play as they are asked until the computer has bought a few cities; then the
            // human takes every square by the developer key and the computer's tolls end it.
            bool took_all = false;
            int computer_cities = 0;
            for (int i = 0; i < 40000 && p.phase() != "end"; ++i) {
                computer_cities = std::max(computer_cities, p.cities_of(computer));
                if (p.game().turn != human || p.game().f_decided()) {
                    p.step();
                    continue;
                }
                if (!took_all && computer_cities >= 3 && p.phase() == "dice") {
                    p.device().input().type_text(human == 0 ? "!" : "@");
                    p.step();
                    took_all = true;
                }
                p.answer();
                if (::testing::Test::HasFatalFailure()) return;
            }
            ASSERT_EQ(p.phase(), "end") << "turn " << p.game().turn;
            EXPECT_GE(computer_cities, 3) << "the computer bought on its own";
            EXPECT_FALSE(p.game().panel(computer)->bo_live);
            EXPECT_TRUE(p.game().panel(human)->bo_live);
            // The end's OK is the computer's when it lost on its own turn, else the human's.
            if (p.game().turn == human) p.press(p.find("g_info/g_info0/bu_ok"));
            for (int i = 0; i < 600 && p.phase() == "end"; ++i)
                p.step();
            ASSERT_EQ(p.phase(), "finish");
            for (int i = 0; i < 600 && !p.reported(); ++i)
                p.step();
            EXPECT_TRUE(p.reported());
            p.click_widget(p.scene().find("Canvas_back/g_returnmenu/bu_returnmenu"));
            for (int i = 0; i < 600 && p.in_game(); ++i)
                p.step();
            EXPECT_EQ(p.scene().name(), "main");
        },
        [](net_testing::Player& p) { net_testing::start_alone_from_menu(p, "bu_game8"); });
}

}  // namespace
}  // namespace city_net_testing
