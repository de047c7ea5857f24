// Whole games to the winner, played the way players answer every dialog; the first seat is
// given every square with every level by the developer key, so that the others go broke.
#include "tests/games/city/city_fixture.hpp"

namespace city_testing {
namespace {

// Plays complete games by polling: answer() reads the phase and the visible dialogs, gives one
// fitting response and returns, and play_to_the_end() repeats it until the phase is "end". Both
// need a game already begun. The loop relies on every phase either accepting its answer or moving
// on by itself while frames are stepped.
class CityGameTest : public CityTest {
  protected:
    bool message_ok_shown() {
        engine::Object* b = message("bu_ok");
        // A button scaled to zero width counts as hidden even while its object is active, so
        // answer() does not click something that cannot be seen.
        return b && b->active_in_hierarchy() && b->transform().local_scale().x != 0;
    }
    bool city_dialog_shown() {
        engine::Object* d = scene().find("Canvas/g_info/g_info1");
        return d && d->active_in_hierarchy();
    }
    /// One answer to whatever the game asks now.
    void answer() {
        const std::string ph = phase();
        if (is_dice_phase(ph)) {
            throw_dice();
        } else if (ph == "check_pan" && city_dialog_shown()) {
            // OK carries out whatever is selected, so when the price is out of reach the land
            // button is clicked first to change the selection.
            if (!games::city::can_afford(cash(turn()), game().in_price)) level(0);
            city_ok();
        } else if (ph == "toll_ready") {
            city_ok();
        } else if (ph == "golden_hiden") {
            click_widget(scene().find("Canvas/g_golden/im_golden"));
        } else if (ph == "golden_text") {
            click_widget(scene().find("Canvas/g_golden/bu_ok"));
        } else if (ph == "select_boom" || ph == "ufo_select") {
            // Choosing a square takes two answers: the first clicks it on the board, and once
            // g_boom or g_ufo is set the next one confirms it.
            if (message_ok_shown() && (game().g_boom || game().g_ufo)) {
                ok();
            } else {
                click_at(square_point(ph == "ufo_select" ? 2 : 1));
            }
        } else if (ph == "lotto") {
            no();
        } else if (message_ok_shown() && ph != "ufo_ready") {
            ok();
        } else {
            step();
        }
    }
    static bool is_dice_phase(const std::string& ph) { return games::city::is_dice_phase(ph); }
    /// Answers until the game is over; returns the winner's seat.
    int play_to_the_end() {
        type("!");
        // The cap counts answers, not frames, since one throw steps many frames. A failed ASSERT
        // inside a helper leaves only that helper, so the fatal flag has to be checked here to
        // stop the game.
        for (int i = 0; i < 20000 && phase() != "end"; ++i) {
            answer();
            if (HasFatalFailure()) return -1;
        }
        EXPECT_EQ(phase(), "end");
        EXPECT_EQ(info(), "1 Player wins !!");
        ok();
        EXPECT_EQ(phase(), "finish");
        int winner = -1, live = 0;
        // The comma keeps both assignments under the if. The winner is the last live seat found,
        // which is unambiguous only because live must be 1.
        for (int s = 0; s < game().entry; ++s)
            if (panel(s).bo_live) winner = s, ++live;
        EXPECT_EQ(live, 1);
        EXPECT_TRUE(scene().find("Canvas_back/g_returnmenu/bu_returnmenu"));
        return winner;
    }
};

TEST_F(CityGameTest, TwoPlayersFromTheMenuToTheWinner) {
    app::RuntimeOptions o;
    o.data_dir = dir_.path();
    o.echo_log = false;
    // Replaces the fixture's device with one built from the game catalog, so that the game is
    // reached through the menu's own buttons.
    device_ = app::make_device(o, app::game_catalog());
    device().settings().set_string("lang", "English");
    device().open_scene("main");
    step(5);
    click_widget(scene().find("bu_game8"));
    click_widget(scene().find("bu_game_start"));
    for (int i = 0; i < 200 && scene().name() != "8"; ++i)
        step();
    ASSERT_EQ(scene().name(), "8");
    step();
    begin();
    EXPECT_EQ(play_to_the_end(), 0);
}

TEST_F(CityGameTest, ThreeAndFourPlayersPlayToTheWinner) {
    for (int players : {3, 4}) {
        SCOPED_TRACE(players);
        start(players, static_cast<std::uint64_t>(players));
        begin();
        EXPECT_EQ(play_to_the_end(), 0);
    }
}

}  // namespace
}  // namespace city_testing
