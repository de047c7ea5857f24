// A whole game against the computer, begun from the menu's network button when nobody else is
// looking for a match, with the human on either seat, to the result and back to the menu.
#include "engine/ui/text.hpp"
#include "tests/games/city/city_network_fixture.hpp"

namespace city_net_testing {
namespace {

/// The human alone against the computer: the hands of a city player, each followed by the
/// frames that handle it.
class Human : public Player {
  public:
    using Player::Player;

    /// Presses the dice area, lets go once the circle has grown and waits until they rest.
    void throw_dice() {
        press_dice_area();
        step(20);
        release_dice_area();
        step(2);
        const std::string thrown = phase();
        for (int i = 0; i < 1200 && phase() == thrown; ++i)
            step();
    }
    /// One answer to what the game asks the human now: it buys the land it is offered when
    /// it can, pays, opens and confirms its cards, stops the lotto and answers every OK.
    void answer() {
        const Board b = board();
        const std::string& ph = b.phase;
        if (games::city::is_dice_phase(ph)) return throw_dice();
        if (ph == "check_pan" && b.st_pantype == "buy") {
            if (!games::city::can_afford(cash(b.turn), b.in_price)) {
                level(0);
                step(3);
            }
            city_ok();
        } else if (ph == "toll_ready") {
            city_ok();
        } else if (ph == "golden_hiden") {
            card();
        } else if (ph == "golden_text") {
            card_ok();
        } else if ((ph == "select_boom" || ph == "ufo_select") && !b.dialog) {
            // An event's host from an earlier card may still be chosen: the tap asks again.
            tap_square(ph == "ufo_select" ? 16 : 23);
        } else if (ph == "lotto") {
            no();
        } else if (b.dialog && ph != "ufo_ready") {
            ok();
        }
        step(3);
    }
    /// Cities the seat owns.
    int cities_of(int seat) {
        int n = 0;
        for (int i = 0; i < games::city::kSquares; ++i)
            if (square(i).in_type == 0 && square(i).in_owner == seat) ++n;
        return n;
    }
};

TEST(CityComputer, AGameFromTheMenusNetworkButtonWithTheHumanOnEitherSeat) {
    net_testing::play_on_either_seat<Human>(
        [](Human& p, int human) {
            const int computer = p.cn().aiturn;
            ASSERT_EQ(p.cn().st_nicks.at(static_cast<std::size_t>(human)), p.nickname());
            EXPECT_EQ(p.cn().st_nicks.at(static_cast<std::size_t>(computer)), p.cn().nickname_ai);
            EXPECT_EQ(p.hearts(), net_testing::kHearts - 1);
            // The panels go by the nicknames, as the prompts do.
            for (int seat = 0; seat < 2; ++seat)
                EXPECT_EQ(p.scene()
                              .find("Canvas/g_" + std::to_string(seat) + "/te_player")
                              ->get_component<engine::ui::Text>()
                              ->text,
                          p.cn().st_nicks.at(static_cast<std::size_t>(seat)));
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
            if (p.game().turn == human) p.ok();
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
