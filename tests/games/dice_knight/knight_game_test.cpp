// Whole games played as players would: from the menu's start into the scene, the die thrown
// on the pad every turn, every prompt answered, fights fought through the rings, cards turned,
// the shop left, portal targets touched, until a winner.
#include "tests/games/dice_knight/knight_fixture.hpp"

#include "engine/core/camera.hpp"

namespace knight_testing {
namespace {

class DiceKnightGame : public KnightTest {
  protected:
    /// Answers whatever the game asks until it ends; false when it does not end in time.
    bool play_until_the_end(int most_steps = 20000) {
        for (int i = 0; i < most_steps; ++i) {
            const std::string ph = phase();
            SCOPED_TRACE(ph + " turn " + std::to_string(game().turn) + " at " +
                         std::to_string(current().current_pan));
            if (ph == "GameEnd") return true;
            if (::testing::Test::HasFatalFailure()) return false;
            if (find("g_item")->active_self()) {
                click_widget(find("g_item/btn_exit"));
            } else if (find("g_fight_result")->active_self() && ph != "PressFightResult") {
                step(40);
                click_widget(find("g_fight_result/bu_ok"));
            } else if (ph == "TurnChange" || ph == "CheckDice" || ph == "FightMonster?" ||
                       ph == "FightDragon?" || ph == "MyLand" || ph == "PayLand" ||
                       ph == "Portal") {
                ok();
            } else if (ph == "RollingDice") {
                throw_die(10 + i % 40);
            } else if (ph == "Card_Ready") {
                click_widget(find("g_golden/im_golden"));
            } else if (ph == "Card_Ok") {
                click_widget(find("g_golden/im_card/bu_ok"));
            } else if (ph == "Portal_Touch" && find("btn_portal")->active_self()) {
                touch_square(
                    (current().current_pan + 3) % 28 == 7 ? 9 : (current().current_pan + 3) % 28);
                click_widget(find("btn_portal"));
            } else if (ph == "0" || ph.size() == 2) {
                fight_with_rings();
            } else {
                step(5);
            }
        }
        return phase() == "GameEnd";
    }
    void touch_square(int k) {
        auto* cam = engine::Camera::main(scene());
        const glm::vec3 at =
            game().g_pans[static_cast<std::size_t>(k)]->transform().position() + glm::vec3(0, 8, 0);
        device().input().click(glm::vec2(cam->world_to_screen_point(at, device().screen_size())));
        step(3);
    }
};

TEST_F(DiceKnightGame, TwoKnightsPlayFromTheMenuToTheWinner) {
    // From the menu: the tile of game 18, its detail panel and the start.
    open_game("main", 2);
    step(5);
    click_widget(scene().find("bu_game18"));
    click_widget(scene().find("bu_game_start"));
    for (int i = 0; i < 200 && scene().name() != "18"; ++i)
        step();
    ASSERT_EQ(scene().name(), "18");
    step();
    // The start options: a young dragon, so that the game ends within a test's time.
    click_widget(scene().find("Canvas/g_start_option/g_dragonlevel/in_dragonlevel"));
    device().input().type_text("1");
    step();
    click_widget(scene().find("Canvas/g_start_option/bu_start"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    ASSERT_TRUE(play_until_the_end()) << "no winner; stuck in " << phase();
    ASSERT_GE(game().winner, 0);
    step(150);
    EXPECT_EQ(info_title(), std::to_string(game().winner + 1) + "Player Won !!");
}

TEST_F(DiceKnightGame, TheDragonSlayerWinsOverEveryOtherKnight) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        start(players);
        type("s");  // seat 1 slays the dragon
        ASSERT_EQ(game().turn, 1);
        type("y");
        fly_to(21);
        ok();
        step_until("0");
        fight_with_rings();
        step(200);
        ASSERT_EQ(phase(), "GameEnd");
        EXPECT_EQ(game().winner, 1);
        for (int s = 0; s < players; ++s)
            EXPECT_EQ(knight(s).bo_live, s == 1) << s;
        TearDown();
    }
}

}  // namespace
}  // namespace knight_testing
