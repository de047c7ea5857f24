// The developer features on one device: the typed keys, the hidden panel that four panel taps
// open, and its buttons.
#include "engine/core/log.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "tests/games/city/city_fixture.hpp"

namespace city_testing {
namespace {

// Drives the developer features with real clicks and typed keys in a begun game and reads the
// outcome from the game's fields, the shown text and the log. Taps on the seat panels open the
// hidden button panel, and its buttons then change money, dice, turn, ownership and the card on
// the table. The typed keys make some of the same changes without that panel, so their test never
// opens it.
class CityDeveloper : public CityTest {
  protected:
    /// Taps the panels of the seats in the order given.
    void tap_panels(const std::string& seats) {
        // Each character is a seat number that completes a path: "02" clicks Canvas/g_0/bg and
        // then Canvas/g_2/bg.
        for (char s : seats)
            click_widget(scene().find(std::string("Canvas/g_") + s + "/bg"));
    }
    // A null g_cheat counts as closed, so the check can run before the panel has ever been opened.
    bool panel_open() { return game().g_cheat && game().g_cheat->active_self(); }
    void press(const std::string& button) {
        click_widget(scene().find("Canvas/g_cheat/" + button));
    }
    /// Whether every square belongs to the seat with all four levels.
    bool all_squares_of(int seat) {
        for (int i = 0; i < 28; ++i) {
            const c_game_8_city_pan& p = square(i);
            if (p.in_owner != seat) return false;
            for (bool b : p.bo_building)
                if (!b) return false;
        }
        return true;
    }
    std::string money_shown(int seat) {
        return text(scene().find("Canvas/g_" + std::to_string(seat) + "/te_money"));
    }
};

TEST_F(CityDeveloper, ThePanelOpensOnlyWhenTheFirstFourPanelTapsSpell0213) {
    struct Row {
        std::string taps;
        bool open;
    };
    // "10213" holds the right sequence one tap late and must stay closed, while further taps after
    // a correct start leave the panel open. Only the eight-tap row is longer than five, so it
    // alone expects the log line.
    const Row rows[] = {
        {"0213", true}, {"02130", true}, {"02130213", true},
        {"021", false}, {"0231", false}, {"10213", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.taps);
        // Four seats are needed for the taps on panels 2 and 3, and reopening the game for each
        // row keeps earlier taps from counting in the next.
        start(4);
        begin();
        ASSERT_FALSE(panel_open());
        tap_panels(r.taps);
        EXPECT_EQ(panel_open(), r.open);
        EXPECT_EQ(device().log().contains("cheat_fail"), r.taps.size() > 5)
            << "taps past the fifth only write the failure";
    }
}

TEST_F(CityDeveloper, ThePanelsButtonsChangeTheBoard) {
    start(4);
    begin();
    tap_panels("0213");
    ASSERT_TRUE(panel_open());
    const money before = cash(0);
    press("bu_cheat1");
    EXPECT_EQ(cash(0), before - 200000);
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_EQ(cash(seat), before - 200000);
    EXPECT_EQ(money_shown(0), games::city::c_game_8_city::f_money_string(before - 200000))
        << "shown at once";
    // Every seat stands 200000 below its start here, so two presses of +200000 end 200000 above
    // it.
    press("bu_cheat2");
    press("bu_cheat2");
    EXPECT_EQ(cash(1), before + 200000);
    // The dice buttons are numbered six above their value: bu_cheat7 sets 1 and bu_cheat12 sets 6.
    for (int n = 1; n <= 6; ++n) {
        press("bu_cheat" + std::to_string(6 + n));
        EXPECT_EQ(game().in_dice, n);
    }
    const int on_turn = turn();
    press("bu_cheat0");
    EXPECT_NE(turn(), on_turn) << "the turn passes";
    EXPECT_EQ(phase(), "dice");
    // Seat 1 gets the board first, so the button for seat 0 has to take over squares that already
    // have an owner.
    press("bu_cheat4");
    EXPECT_TRUE(all_squares_of(1));
    EXPECT_TRUE(device().log().contains("cheat : 1player had all pans with all building."));
    press("bu_cheat3");
    EXPECT_TRUE(all_squares_of(0));
    const auto& data = *scene().find("Canvas")->get_component<games::city::c_game_8_city_data>();
    for (int card : {0, 13, 19}) {
        press("bu_cheat_golden" + std::to_string(card));
        EXPECT_EQ(game().in_golden, card);
        EXPECT_EQ(text(game().g_golden->find_child("te_title")), data.f_golden_key(card)[1]);
    }
    press("bu_cheat_position");
    EXPECT_FALSE(panel_open());
}

TEST_F(CityDeveloper, TypedKeys) {
    start(2);
    begin();
    // A walk set by the digits once the throw is read.
    throw_dice();
    ASSERT_EQ(phase(), "show_dice");
    game().bo_double = false;
    type("3");
    ok();
    wait_out("move_mal");
    EXPECT_EQ(game().in_location[0], 3);
    // The digits of a turn make numbers of up to two digits.
    type("7");
    EXPECT_EQ(game().in_dice, 37);
    type("1");
    EXPECT_EQ(game().in_dice, 1) << "a third digit starts a new number";
    type("5");
    EXPECT_EQ(game().in_dice, 15);
    type("l");
    EXPECT_EQ(game().in_x, 2);
    type("q");
    EXPECT_EQ(game().in_golden, 0);
    type("@");
    EXPECT_TRUE(all_squares_of(1));
}

}  // namespace
}  // namespace city_testing
