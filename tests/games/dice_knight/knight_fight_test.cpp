// Fights through the rings, the chain's mended hit, the result and capture, the dragon, and
// the shop.
#include "tests/games/dice_knight/knight_fixture.hpp"

#include "engine/ui/image.hpp"
#include "games/board/dice_knight/knight_rules.hpp"

namespace knight_testing {
namespace {

using DiceKnightFight = KnightTest;

// Either outcome of the fight passes, because the branch follows the monster's remaining health;
// what is pinned down is that each outcome has its own effect on the square and the coins.
TEST_F(DiceKnightFight, AFightThroughTheRingsEndsInCaptureOrPenalty) {
    start();
    fly_to(1);
    ASSERT_EQ(phase(), "FightMonster?");
    ok();
    step_until("0");
    EXPECT_TRUE(find("g_fight_button/0")->active_self());
    fight_with_rings();
    ASSERT_EQ(phase(), "FightEnd");
    // Health and coins are read before the result is confirmed, since confirming changes the coins
    // and the checks below compare against the earlier amount.
    const bool won = game().cm->health <= 0;
    const int gold = knight(0).coin;
    take_result();
    if (won) {
        EXPECT_EQ(square(1).owner, 0);
        EXPECT_EQ(square(1).level(), 2);
        EXPECT_GT(knight(0).coin, gold);
    } else {
        EXPECT_EQ(square(1).owner, -1);
        // The penalty is worked out from the coins held before the defeat, not from what is left.
        EXPECT_EQ(knight(0).coin, gold - games::dice_knight::defeat_penalty(gold));
    }
    EXPECT_EQ(game().turn, 1);
    EXPECT_FALSE(game().mon);
}

TEST_F(DiceKnightFight, AHitAfterAFailedChainIsAMiss) {
    start();
    type("y");  // a strong knight, so that one hit shows
    fly_to(1);
    ok();
    step_until("0");
    click_widget(find("g_fight_button/0"));
    EXPECT_EQ(phase(), "10");
    step_until("11", 120);
    // The lit ring's button starts the next swing; the unlit one fails the chain before it hits.
    engine::Object* lit = nullptr;
    engine::Object* unlit = nullptr;
    // Which ring lights is read from the scene rather than assumed. If both or neither were lit,
    // one pointer would stay null and the assertion below would stop the test.
    for (int n : {0, 1}) {
        engine::Object* b = find("g_fight_button/" + std::to_string(n));
        (b->find_child("ring")->active_self() ? lit : unlit) = b;
    }
    ASSERT_TRUE(lit && unlit);
    const int health = game().cm->health;
    // Each click steps only three frames, so the second press arrives while the first swing is
    // still under way.
    click_widget(lit);
    click_widget(unlit);
    EXPECT_EQ(phase(), "0");
    // Forty more frames give the swing already started time to land, so an unchanged health means
    // its hit was dropped.
    step(40);
    EXPECT_EQ(phase(), "0") << "the late hit neither reopens nor breaks the chain";
    EXPECT_EQ(game().cm->health, health);
}

TEST_F(DiceKnightFight, TheDragonBeatsANewKnightAndFallsToATrainedOne) {
    start();
    fly_to(21);
    ASSERT_EQ(phase(), "FightDragon?");
    EXPECT_EQ(info_title(), "Level10 " + game().f_text("드래곤출현") + "!!");
    ok();
    step_until("0");
    fight_with_rings();
    ASSERT_EQ(phase(), "FightEnd") << "a level-1 knight without gear loses";
    take_result();
    ASSERT_TRUE(knight(0).bo_live);
    // The lost fight passed the turn to seat 1; this key hands it back to seat 0, which must be
    // the one to fly again.
    type("s");
    ASSERT_EQ(game().turn, 0);
    knight(0).level = 5;
    knight(0).equips = {10, 10, 10, 10};
    // Level and gear are written straight into the fields, so the values that depend on them are
    // refreshed before the second fight.
    knight(0).F_check_value();
    fly_to(21);
    ok();
    step_until("0");
    fight_with_rings();
    step(200);
    EXPECT_EQ(phase(), "GameEnd") << "a level-5 knight with mid gear wins";
    EXPECT_EQ(game().winner, 0);
    EXPECT_FALSE(knight(1).bo_live);
}

TEST_F(DiceKnightFight, TheShopSellsWhatTheKnightCanPay) {
    start();
    fly_to(14);
    ASSERT_TRUE(find("g_item")->active_self());
    engine::Object* sword = find("g_item/Scroll View/Viewport/Content/0/1");
    type("r");  // 50 gold left: less than any item
    click_widget(sword);
    click_widget(find("g_item/btn_buy"));
    EXPECT_EQ(find("g_item/iteminfo")->get_component<engine::ui::Text>()->text,
              game().f_text("코인부족"));
    EXPECT_EQ(knight(0).equips[0], 0);
    // The amount is added to the 50 left: 50 + 250 = 300, the sum the purchase is checked against.
    knight(0).F_show_coin(250);
    // The price comes from the label, so the test holds whatever the item costs, up to 300.
    const int price =
        std::stoi(sword->find_child("tx_price")->get_component<engine::ui::Text>()->text);
    click_widget(sword);
    click_widget(find("g_item/btn_buy"));
    EXPECT_EQ(knight(0).equips[0], 1);
    EXPECT_EQ(knight(0).coin, 300 - price);
    EXPECT_NEAR(knight(0).attackpower, 0.075f, 1e-5f);
    EXPECT_EQ(sword->get_component<engine::ui::Image>()->color, glm::vec4(0.2f, 0.2f, 0.2f, 1))
        << "what is worn is grey";
    click_widget(find("g_item/btn_exit"));
    EXPECT_EQ(phase(), "TurnChange");
    EXPECT_EQ(game().turn, 1);
}

}  // namespace
}  // namespace knight_testing
