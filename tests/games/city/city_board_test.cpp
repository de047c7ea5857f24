// The board played through the options, the city dialog and the panels: start options,
// money, buying, building, tolls, going out and the toll rise.
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/painter.hpp"
#include "engine/ui/toggle.hpp"
#include "games/board/city/c_game_8_city_paper.hpp"
#include "tests/games/city/city_fixture.hpp"

namespace city_testing {
namespace {

TEST_F(CityTest, StoredOptionsAreReadAndOddValuesReadAsTheFirstChoice) {
    // Each row gives the settings stored before the game opens and the values it must start with.
    // The number of players is held between 2 and 4, so 9 gives 4 and 1 gives 2, whereas the other
    // options fall back to their first choice.
    struct Row {
        std::map<std::string, int> stored;
        int entry;
        money start_money;
        money salary;
        int esc;
        int building;
    };
    const Row rows[] = {
        {{}, 2, 3000000, 500000, 0, 0},
        {{{"city0", 1}, {"city1", 1}, {"city2", 1}, {"city3", 1}}, 2, 6000000, 1000000, 1, 1},
        // A stored value other than 0 or 1 would index past the two choices.
        {{{"city0", 7}, {"city1", -1}, {"city2", 2}, {"city3", 9}}, 2, 3000000, 500000, 0, 0},
        {{{"player", 9}}, 4, 3000000, 500000, 0, 0},
        {{{"player", 1}}, 2, 3000000, 500000, 0, 0},
    };
    for (const Row& r : rows) {
        // Works on a copy, since the rows are const and the player entry has to come out: the
        // number of players goes to start as its own argument, with 2 when the row names none.
        std::map<std::string, int> stored = r.stored;
        const int players = stored.count("player") ? stored["player"] : 2;
        stored.erase("player");
        start(players, 1, stored);
        EXPECT_EQ(game().entry, r.entry);
        EXPECT_EQ(game().in_startmoney, r.start_money);
        EXPECT_EQ(game().in_salary, r.salary);
        EXPECT_EQ(game().in_esc, r.esc);
        EXPECT_EQ(game().in_building, r.building);
        // The setting itself is corrected as well: a stored 7 must read back as 0, not merely be
        // ignored while the game runs.
        EXPECT_EQ(device().settings().get_int("city0"), r.start_money == 6000000 ? 1 : 0);
        // The fourth seat's panel may exist only in a game of four.
        EXPECT_EQ(scene().find("Canvas/g_3") != nullptr, r.entry == 4);
    }
}

TEST_F(CityTest, OptionButtonsAreStoredAtOnceAndTheStartCountsUpTheMoney) {
    start(2);
    click_widget(scene().find("Canvas/g_option/bu_s_0_1"));
    click_widget(scene().find("Canvas/g_option/bu_s_3_1"));
    // Read before the start button is pressed, so the choice is saved by the option button itself.
    EXPECT_EQ(device().settings().get_int("city0"), 1);
    EXPECT_EQ(device().settings().get_int("city3"), 1);
    EXPECT_EQ(text(scene().find("Canvas/g_option/bu_s_0_1")), "6,000,000");
    click_widget(scene().find("Canvas/g_option/bu_s_start"));
    wait_for("show_money", 100);
    step(20);
    // The seat owns the full amount from the start; only the label lags behind while it counts up.
    // Code that needs the money must therefore read the cash and not the text.
    EXPECT_EQ(cash(0), 6000000);
    EXPECT_NE(text(panel(0).te_money.get()), "6,000,000") << "still counting";
    // A tap on a square finishes the count at once.
    click_at(square_point(3));
    EXPECT_EQ(text(panel(0).te_money.get()), "6,000,000");
    EXPECT_EQ(panel(0).g_papers.size(), 12u) << "one note per 500,000";
    wait_for("dice", 60);
    EXPECT_EQ(turn(), 0);
    EXPECT_EQ(info(), "1 Player, touch the screen to roll the dice");
}

TEST_F(CityTest, WithThreePlayersTheTurnOptionTurnsOnlyTheSeatedFarPanel) {
    // Three players are the special case: the far panel g_2 is in use and g_3 is absent, so the
    // turn option has to work without a fourth panel to rotate.
    start(3, 1, {{"city4", 1}});
    ASSERT_EQ(scene().find("Canvas/g_3"), nullptr);
    engine::Object* far = scene().find("Canvas/g_2");
    EXPECT_NEAR(far->transform().local_euler_angles().z, 0, 0.01) << "upright as stored";
    click_widget(scene().find("Canvas/g_option/to_ui"));
    EXPECT_EQ(game().in_34ui, 0);
    EXPECT_NEAR(far->transform().local_euler_angles().z, 180, 0.01);
    EXPECT_EQ(device().settings().get_int("city4"), 0);
    begin();
}

TEST_F(CityTest, BuyingNeedsOneUnitMoreThanThePrice) {
    start(2);
    begin();
    walk(1);
    ASSERT_EQ(phase(), "check_pan");
    EXPECT_EQ(text(city("te_title")), "Manila");
    EXPECT_TRUE(level_selected(0)) << "the land of a free city is chosen at once";
    EXPECT_EQ(game().in_price, 150000);
    EXPECT_EQ(text(city("bu_ok")), "Buy");
    // Exactly the price is refused, since a purchase must leave the buyer with at least 1. The
    // 150001 set further down is the smallest sum that passes, and it leaves a cash of 1.
    panel(0).in_money = 150000;
    city_ok();
    EXPECT_EQ(phase(), "money_no");
    EXPECT_EQ(info(), "Not enough money.");
    ok();
    EXPECT_EQ(phase(), "check_pan");
    EXPECT_FALSE(level_selected(0)) << "back with nothing chosen";
    EXPECT_EQ(text(city("bu_ok")), "Pass") << "the way on shows";
    EXPECT_EQ(square(1).in_owner, -1);
    panel(0).in_money = 150001;
    // The refusal cleared the choice, so the land has to be chosen again before OK buys instead of
    // passing.
    level(0);
    EXPECT_EQ(text(city("bu_ok")), "Buy");
    city_ok();
    EXPECT_EQ(square(1).in_owner, 0);
    EXPECT_EQ(cash(0), 1);
    EXPECT_EQ(panel(0).in_building_count, 1);
    EXPECT_EQ(panel(0).in_ceri_count, 1);
    EXPECT_TRUE(square(1).g_buildings[0]->active_self());
    EXPECT_EQ(square(1).picture(), "texture/8/pan0_0_0");
    wait_for("dice", 60);
    EXPECT_EQ(turn(), 1);
}

TEST_F(CityTest, OneLevelAVisitOrEveryLevelAtOnce) {
    // With city3 at 0 a visit sells one level, and a free city offers only its land, so the tap on
    // level 1 leaves the price at that of the land.
    start(2, 1, {{"city3", 0}});
    begin();
    walk(2);
    level(1);
    EXPECT_FALSE(level_selected(1)) << "one level a visit: only the land can be chosen";
    EXPECT_EQ(game().in_price, 180000);
    city_ok();
    wait_for("dice", 60);
    start(2, 1, {{"city3", 1}});
    begin();
    walk(2);
    EXPECT_EQ(text(city("te_info1")), "You can put up all buildings at once.");
    // Choosing a higher level brings the land with it but not the levels between: 180,000 for the
    // land and 310,000 for level 3 make 490,000. Adding level 1 for 100,000 then gives 590,000.
    level(3);
    EXPECT_TRUE(level_selected(0));
    EXPECT_TRUE(level_selected(3));
    EXPECT_EQ(game().in_price, (18 + 31) * 10000);
    level(1);
    EXPECT_EQ(game().in_price, (18 + 31 + 10) * 10000);
    level(0);
    EXPECT_EQ(game().in_price, 0) << "the land clears the whole choice";
    EXPECT_FALSE(level_selected(3));
    EXPECT_EQ(text(city("bu_ok")), "Pass");
    // After the choice was cleared, level 2 again pulls in the land, so two levels are bought and
    // level 1 stays unbuilt.
    level(2);
    city_ok();
    EXPECT_EQ(square(2).bo_building, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(panel(0).in_building_count, 2) << "each level counts once";
}

TEST_F(CityTest, ATollOfLevelsZeroAndTwoThatLeavesZeroPutsThePayerOut) {
    start(2, 1, {{"city3", 1}});
    begin();
    walk(2);
    level(2);
    city_ok();
    wait_for("dice", 60);
    const money toll = (11 + 31) * 10000;
    // The payer holds exactly the toll of 420,000. As with buying, an amount that leaves zero does
    // not count as affordable, so paying it puts the seat out, yet the owner still receives all of
    // it.
    panel(1).in_money = toll;
    const money owner = cash(0);
    walk(2);
    ASSERT_EQ(phase(), "toll_ready");
    EXPECT_EQ(game().in_price, toll);
    EXPECT_EQ(text(city("te_gold")), "420,000");
    EXPECT_EQ(text(city("bu_ok")), "Pay");
    level(0);
    EXPECT_EQ(game().in_price, toll) << "the levels are no choice on a toll";
    // Seat 1 owns a city with every level; going out gives it back whole.
    square(3).in_owner = 1;
    square(3).bo_building = {true, true, true, true};
    // The buildings are shown here so that finding them hidden after the seat goes out proves that
    // they were taken down.
    for (int k = 0; k < 4; ++k)
        square(3).f_show_level(k, true);
    city_ok();
    EXPECT_FALSE(panel(1).bo_live);
    EXPECT_EQ(cash(1), 0);
    EXPECT_EQ(cash(0), owner + toll) << "the owner gets the whole toll";
    EXPECT_EQ(square(3).in_owner, -1);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(square(3).g_buildings[k]->active_self()) << "level " << k;
    // With two seats, one going out leaves a single player, so the game ends.
    wait_for("end", 120);
    EXPECT_EQ(info(), "1 Player wins !!");
    ok();
    EXPECT_EQ(phase(), "finish");
    EXPECT_NE(scene().find("Canvas_back/g_returnmenu/bu_returnmenu"), nullptr);
}

TEST_F(CityTest, BanknotesFlyToTheirTargetAndGoThere) {
    start(2);
    begin();
    for (bool home : {false, true}) {
        const glm::vec2 from = game().f_panel_point(0);
        // The second round starts the notes on their own target. A flight of no length must still
        // finish, or the notes would stay in the scene and the count would not return to zero.
        const glm::vec2 to = home ? from : game().f_screen_centre();
        game().f_move_paper(400000, from, to, "");
        int most = 0;
        for (int i = 0; i < 300; ++i) {
            step();
            const auto notes = scene().find_objects_of_type<games::city::c_game_8_city_paper>();
            most = std::max(most, static_cast<int>(notes.size()));
        }
        // Only the real flight has to be seen in the air; notes that start at their target may be
        // gone before the first count.
        if (!home) {
            EXPECT_GT(most, 0) << "notes in flight";
        }
        EXPECT_EQ(game().in_n_paper, 0);
        EXPECT_TRUE(scene().find_objects_of_type<games::city::c_game_8_city_paper>().empty())
            << (home ? "a note already at its target goes too" : "every note arrives");
    }
}

TEST_F(CityTest, TollsRiseOnceEveryCityIsSoldThenEveryTenthTurnUpToFive) {
    start(2);
    begin();
    // Sells every ordinary city, the even squares to seat 0 and the odd ones to seat 1. Square 3
    // is thus the opponent's, and the walk of 3 ends on a toll.
    for (int i = 1; i < 28; ++i)
        if (square(i).in_type == 0) square(i).in_owner = i % 2;
    walk(3);
    ASSERT_EQ(phase(), "toll_ready");
    city_ok();
    wait_for("toll_rise", 60);
    EXPECT_EQ(title(), "Toll increase");
    ok();
    EXPECT_EQ(game().in_x, 2);
    EXPECT_EQ(scene().find("g_bottom")->get_component<engine::MeshRenderer>()->material().texture,
              device().resources().load<engine::Sprite>("texture/8/pan_bottom2")->image);
    // The OK's own turn counts as the first of the next ten.
    for (int x = 3; x <= 5; ++x) {
        // Eight passes must stay in the dice phase and the ninth brings the rise: with the turn
        // ended by OK that makes 1 + 8 + 1 = 10.
        for (int k = 0; k < 8; ++k) {
            game().f_press_cheat0();
            ASSERT_EQ(phase(), "dice") << x << " " << k;
        }
        game().f_press_cheat0();
        ASSERT_EQ(phase(), "toll_rise");
        ok();
        EXPECT_EQ(game().in_x, x);
    }
    // Twenty-five turns span two more tens, so a further rise would show up here if 5 were not the
    // limit.
    for (int k = 0; k < 25; ++k) {
        game().f_press_cheat0();
        EXPECT_EQ(phase(), "dice");
    }
    EXPECT_EQ(game().in_x, 5);
}

}  // namespace
}  // namespace city_testing
