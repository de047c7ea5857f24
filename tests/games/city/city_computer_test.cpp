// The computer player on one device: what it buys, how it pays its tolls and plays its cards,
// where its UFO rides go and which city gets its events, and what the human's hands may do
// on its turn. Its throws are its own; the length of each walk is set with the typed digits
// once its throw has been read.
#include <set>

#include "engine/core/log.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "tests/games/city/city_fixture.hpp"

namespace city_testing {
namespace {

/// The computer's thinking delay in these games: short, and long enough to type a walk and
/// put a card on the table before it acts.
constexpr float kU = 0.4f;

class CityComputer : public CityTest {
  protected:
    network::c_game_networkplay& cn() { return *game().cn; }
    /// A game against the computer on seat `aiturn` as the quick match leaves it, every level
    /// on sale at once, begun from the options.
    void computer_game(int aiturn, std::uint64_t seed = 1, std::map<std::string, int> stored = {}) {
        stored["city3"] = 1;
        start(2, seed, stored);
        cn().object().set_active(true);
        cn().bo_ai = true;
        cn().bo_network = false;
        cn().bo_1device = false;
        cn().bo_match_ok = true;
        cn().nickname = "me";
        cn().nickname_ai = "Nick3a5b9c";
        cn().st_nicks = aiturn == 1 ? std::vector<std::string>{"me", "Nick3a5b9c"}
                                    : std::vector<std::string>{"Nick3a5b9c", "me"};
        cn().aiturn = aiturn;
        cn().ai_min = kU;
        cn().ai_max = kU;
        ai_ = aiturn;
        human_ = 1 - aiturn;
        begin();
    }
    /// The computer's next throw becomes a walk of n squares; steps until the walk ends.
    void computer_walk(int n) {
        ASSERT_EQ(turn(), ai_);
        wait_for("show_dice", 600);
        game().bo_double = false;
        type(std::to_string(n));
        wait_for("move_mal", 600);
        wait_out("move_mal");
    }
    /// The human's turn passes untouched, by the developer panel's turn button.
    void human_passes() {
        ASSERT_EQ(turn(), human_);
        wait_for("dice");
        game().f_press_cheat0();
        step();
        ASSERT_EQ(turn(), ai_);
    }
    /// Steps until the phase is left and the turn has gone to the human.
    void wait_for_human(int frames = 1500) {
        for (int i = 0; i < frames && !(turn() == human_ && phase() == "dice"); ++i)
            step();
        ASSERT_EQ(turn(), human_);
        ASSERT_EQ(phase(), "dice");
    }
    void give(int seat, int square_number, std::initializer_list<int> levels) {
        c_game_8_city_pan& pan = square(square_number);
        pan.in_owner = seat;
        for (int k : levels)
            pan.bo_building[static_cast<std::size_t>(k)] = true;
    }
    c_game_8_city_g& computer() { return panel(ai_); }
    void set_cash(int seat, money m) { game().f_cheat_money(seat, m - cash(seat)); }
    int ai_ = 1, human_ = 0;
};

/// The price of a city's levels 0..k together.
money up_to(const c_game_8_city_pan& pan, int k) {
    money sum = 0;
    for (int i = 0; i <= k; ++i)
        sum += games::city::level_price(pan.pro, i);
    return sum;
}

TEST_F(CityComputer, NeverBuysALevelWhosePriceFromTheLandUpIsNotBelowItsMoney) {
    struct Row {
        /// Money in terms of the city's cumulative prices: up_to(level) + extra.
        int level;
        money extra;
        bool own_land;
        /// The highest level it may have bought (-1: the city stays the bank's).
        int most;
    };
    const Row rows[] = {
        {0, 0, false, -1}, {0, 1, false, 0}, {1, 0, false, 0}, {1, 1, false, 1}, {2, 0, false, 1},
        {3, 0, false, 2},  {3, 1, false, 3}, {1, 0, true, 0},  {2, 0, true, 1},
    };
    for (const Row& r : rows)
        for (std::uint64_t seed : {1, 2, 3}) {
            SCOPED_TRACE("money up to level " + std::to_string(r.level) + " + " +
                         std::to_string(r.extra) + (r.own_land ? ", its own land" : "") +
                         ", seed " + std::to_string(seed));
            computer_game(0, seed);
            c_game_8_city_pan& city = square(3);
            if (r.own_land) give(ai_, 3, {0});
            const money m = up_to(city, r.level) + r.extra;
            set_cash(ai_, m);
            computer_walk(3);
            wait_for_human();
            for (int k = r.most + 1; k <= 3; ++k)
                EXPECT_FALSE(city.bo_building[static_cast<std::size_t>(k)]) << "level " << k;
            EXPECT_EQ(city.in_owner, r.most >= 0 || r.own_land ? ai_ : -1);
            if (r.most >= 0 && !r.own_land) {
                EXPECT_TRUE(city.bo_building[0]) << "its land";
            }
            EXPECT_GE(cash(ai_), 1);
            EXPECT_FALSE(device().log().contains("자금부족"));
        }
}

TEST_F(CityComputer, KeepsItsTollCardsForTollsItCannotPay) {
    struct Row {
        std::vector<int> cards;
        /// Its money less the toll.
        money spare;
        /// The card it plays, or -1 when it pays in full.
        int played;
    };
    const Row rows[] = {
        {{0}, 1, -1}, {{0}, 0, 0}, {{0}, -200000, 0}, {{1}, 0, 1}, {{0, 1}, 0, 0}, {{1, 0}, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("spare " + std::to_string(r.spare) + ", played " + std::to_string(r.played));
        computer_game(0);
        give(human_, 2, {0, 1});
        for (int card : r.cards)
            computer().f_get_golden(card);
        const money toll = square(2).f_toll(game().in_x);
        set_cash(ai_, toll + r.spare);
        const money human_cash = cash(human_);
        computer_walk(2);
        wait_for_human();
        const money paid = r.played == 0 ? 0 : r.played == 1 ? toll / 2 : toll;
        EXPECT_EQ(cash(ai_), toll + r.spare - paid);
        EXPECT_EQ(cash(human_), human_cash + paid);
        int held = 0;
        for (int card : computer().in_goldens)
            held += card >= 0 ? 1 : 0;
        EXPECT_EQ(held, static_cast<int>(r.cards.size()) - (r.played >= 0 ? 1 : 0));
        if (r.played >= 0) {
            EXPECT_EQ(
                std::count(computer().in_goldens.begin(), computer().in_goldens.end(), r.played),
                std::count(r.cards.begin(), r.cards.end(), r.played) - 1);
        }
    }
}

TEST_F(CityComputer, StaysOnTheIslandWithMoreThanElevenBuildingUnits) {
    for (int units : {11, 12}) {
        SCOPED_TRACE(std::to_string(units) + " units");
        computer_game(0);
        computer().f_get_golden(2);
        computer().in_building_count = units;
        computer_walk(21);
        ASSERT_EQ(game().in_location[static_cast<std::size_t>(ai_)], 21);
        wait_for_human();
        EXPECT_EQ(computer().in_desert, 3) << "it took the island's OK";
        human_passes();
        wait_for("desert_dice_ready", 10);
        // A tap of the human on the computer's card shows it and offers nothing.
        click_widget(scene().find("Canvas/g_0/im_golden0"));
        EXPECT_EQ(phase(), "desert_dice_ready");
        EXPECT_EQ(text(scene().find("Canvas/g_0/te_golden_info")), "Desert Island Escape Coupon");
        EXPECT_EQ(computer().in_select, -1);
        if (units == 11) {
            for (int i = 0; i < 200 && computer().in_goldens[0] == 2; ++i)
                step();
            EXPECT_EQ(computer().in_goldens[0], -1) << "the card is played";
            EXPECT_EQ(computer().in_desert, 0);
            EXPECT_EQ(phase(), "dice");
            EXPECT_EQ(turn(), ai_) << "free at once, it throws again";
        } else {
            wait_for("desert_dice_check", 600);
            EXPECT_EQ(computer().in_goldens[0], 2) << "the card is kept";
        }
    }
}

TEST_F(CityComputer, LeavesOrWaitsOutTheIslandInEveryCase) {
    // Each way of arriving, each way of escaping, with and without the escape card and with
    // few or many buildings, at the thinking delays of a real game: the computer throws or
    // plays its card on every try, and is off the island by its fourth turn there at the
    // latest, without a time-out.
    struct Case {
        int esc;
        bool card;
        int units;
        bool by_double;
    };
    std::vector<Case> cases;
    for (int esc : {0, 1})
        for (bool card : {false, true})
            for (int units : {3, 12})
                for (bool by_double : {false, true})
                    cases.push_back({esc, card, units, by_double});
    std::uint64_t seed = 1;
    for (const Case& c : cases) {
        {
            ++seed;
            SCOPED_TRACE("escape " + std::to_string(c.esc) + (c.card ? ", card" : "") + ", " +
                         std::to_string(c.units) + " units" + (c.by_double ? ", by a double" : "") +
                         ", seed " + std::to_string(seed));
            computer_game(1, seed, {{"city2", c.esc}});
            cn().ai_min = 0.5f;
            cn().ai_max = 1.5f;
            human_passes();
            if (c.card) computer().f_get_golden(2);
            computer().in_building_count = c.units;
            wait_for("show_dice", 600);
            game().bo_double = c.by_double;
            type("21");
            wait_for("move_mal", 600);
            wait_out("move_mal");
            ASSERT_EQ(game().in_location[1], 21);
            int turns_there = 0;
            for (int frame = 0; frame < 60 * 120 && game().in_location[1] == 21; ++frame) {
                ASSERT_NE(phase(), "end") << "the game ended";
                ASSERT_NE(phase(), "finish") << "the game ended";
                if (turn() == human_ && phase() == "dice") {
                    game().f_press_cheat0();
                    ++turns_there;
                }
                step();
            }
            EXPECT_NE(game().in_location[1], 21) << "still on the island after " << turns_there
                                                 << " of the human's turns, in " << phase();
            EXPECT_LE(turns_there, 3);
        }
    }
}

TEST_F(CityComputer, ThrowsOnTheIslandWhenItsTurnsRunWakesBeforeTheTryIsAnswered) {
    // The run started with the turn usually wakes after the try dialog's quicker answer; when
    // both end in one long frame, or its delay is drawn short, it wakes first.
    computer_game(1);
    human_passes();
    computer_walk(21);
    wait_for_human();
    human_passes();
    wait_for("desert_dice_ready", 10);
    game().stop_all_routines();
    cn().ai_min = cn().ai_max = 0.2f;
    game().start_routine(game().IE_ai());
    cn().ai_min = cn().ai_max = 1.5f;
    game().start_routine(game().IE_info_ok());
    wait_for("desert_dice", 60);
    wait_for("desert_dice_check", 300);
}

TEST_F(CityComputer, EachThingTheHumanMustAnswerGivesAWholeTurnTime) {
    // The turn time (20 s here) starts again with every dialog and card the player on turn has
    // to answer, so that 15 s spent reading each of them never runs it out.
    constexpr int kReading = 15 * 60;
    computer_game(1);
    // The network start gives city trading's gauge half speed, as in a game from the menu.
    cn().fl_gage_speed = 0.5f;
    throw_dice();
    ASSERT_EQ(phase(), "show_dice");
    game().bo_double = false;
    type("4");
    step(kReading);
    ASSERT_FALSE(game().f_decided()) << "ran out on the throw's result";
    ok();
    wait_for("golden_hiden", 600);
    step(kReading);
    ASSERT_FALSE(game().f_decided()) << "ran out on the face-down card";
    click_widget(scene().find("Canvas/g_golden/im_golden"));
    wait_for("golden_text", 120);
    step(kReading);
    ASSERT_FALSE(game().f_decided()) << "ran out on the card's text";
    step(10 * 60);
    EXPECT_TRUE(game().f_decided()) << "the turn time still runs out";
}

TEST_F(CityComputer, RidesTheUfoToTheIslandOnlyWithThirteenUnitsAndNeverToTheUfo) {
    // Every city and the lotto belong to the human: only the start, the golden keys and, from
    // 13 units, the island are left to ride to.
    const std::set<int> always = {0, 4, 11, 18, 25};
    for (int units : {12, 13}) {
        SCOPED_TRACE(std::to_string(units) + " units");
        computer_game(0);
        for (int i = 0; i < 28; ++i)
            if (!always.count(i) && i != 7 && i != 21) give(human_, i, {0});
        computer().in_building_count = units;
        computer_walk(7);
        wait_for_human();
        ASSERT_TRUE(computer().bo_ufo);
        human_passes();
        wait_for("ufo_select", 300);
        wait_for("move_mal", 300);
        const int rode_to = game().in_location[static_cast<std::size_t>(ai_)];
        EXPECT_TRUE(always.count(rode_to) || (units == 13 && rode_to == 21)) << rode_to;
        // The destinations it draws on the human's board, many times over.
        std::set<int> drawn;
        game().turn = ai_;
        for (int i = 0; i < 400; ++i)
            drawn.insert(game().f_ai_ufo_destination());
        std::set<int> allowed = always;
        if (units == 13) allowed.insert(21);
        EXPECT_EQ(drawn, allowed);
    }
}

TEST_F(CityComputer, HostsItsEventsInItsOwnCitiesWhileItHoldsAny) {
    struct Row {
        int units;
        std::vector<int> own, others;
    };
    // The last: it bought once but holds no city now (all taken from it).
    const Row rows[] = {
        {0, {}, {1, 2, 3, 5}}, {0, {}, {}}, {2, {9}, {1, 2, 3}}, {3, {9, 12}, {}}, {3, {}, {1, 2}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.units) + " units");
        computer_game(0);
        for (int i : r.own)
            give(ai_, i, {0});
        for (int i : r.others)
            give(human_, i, {0});
        computer().in_building_count = r.units;
        computer_walk(4);
        ASSERT_EQ(phase(), "golden_hiden");
        wait_for("golden_text", 200);
        game().f_cheat_golden(7);
        wait_for("select_boom", 200);
        wait_for_human();
        int host = -1;
        for (int i = 0; i < 28; ++i)
            if (square(i).bo_boom[0]) host = i;
        ASSERT_GE(host, 0);
        EXPECT_FALSE(games::city::is_special_square(host));
        const int owner = square(host).in_owner;
        if (r.own.empty()) {
            EXPECT_NE(owner, ai_);
        } else {
            EXPECT_EQ(owner, ai_);
        }
        // The placed event is not offered again on the human's turn.
        step(120);
        EXPECT_EQ(phase(), "dice");
        EXPECT_EQ(turn(), human_);
        EXPECT_NE(info(), "Are you sure?");
    }
}

TEST_F(CityComputer, PlaysEveryCardThroughToTheHumansTurn) {
    for (int card = 0; card < 20; ++card) {
        SCOPED_TRACE("card " + std::to_string(card));
        computer_game(0);
        give(human_, 9, {0, 1});  // a building for the card that destroys one
        computer_walk(4);
        wait_for("golden_text", 200);
        game().f_cheat_golden(card);
        wait_for_human(3000);
        if (card <= 2) {
            EXPECT_EQ(computer().in_goldens[0], card) << "kept";
        }
        if (card == 10) {
            EXPECT_FALSE(square(9).bo_building[1]);
        }
    }
}

TEST_F(CityComputer, TheHumanCannotOpenOrConfirmTheComputersCard) {
    computer_game(1);
    pass_to(1);
    computer_walk(4);
    ASSERT_EQ(phase(), "golden_hiden");
    click_widget(scene().find("Canvas/g_golden/im_golden"));
    EXPECT_EQ(phase(), "golden_hiden");
    wait_for("golden_text", 200);
    click_widget(scene().find("Canvas/g_golden/bu_ok"));
    EXPECT_EQ(phase(), "golden_text");
    EXPECT_TRUE(game().g_golden->active_self());
    wait_out("golden_text", 200);
    EXPECT_FALSE(game().g_golden->active_self()) << "the computer confirmed its card";
}

TEST_F(CityComputer, AnswersEveryDialogOfItsTurnAndNoneOfTheHumans) {
    computer_game(0);
    // The computer lands on the lotto: it challenges until a guess fails.
    computer_walk(14);
    ASSERT_EQ(phase(), "lotto");
    wait_for("lotto_ready", 200);
    wait_for("lotto_dice", 200);
    wait_for_human(3000);
    EXPECT_TRUE(device().log().contains("phase : lotto_ready"));
    // The human's dialogs wait for the human.
    throw_dice();
    ASSERT_EQ(phase(), "show_dice");
    step(300);
    EXPECT_EQ(phase(), "show_dice");
    EXPECT_EQ(turn(), human_);
}

TEST_F(CityComputer, LeavesTheHumansDialogsToTheHuman) {
    computer_game(0);
    // Long thoughts: the salary's message, shown on the way, is still waiting when the walk
    // lands on the UFO, and the UFO's own when the turn has passed to the human on the island.
    cn().ai_min = 2.5f;
    cn().ai_max = 2.5f;
    panel(human_).in_desert = 2;
    game().in_location[static_cast<std::size_t>(ai_)] = 23;
    computer_walk(12);
    ASSERT_EQ(phase(), "ufo_location");
    wait_for("desert_dice_ready", 300);
    ASSERT_EQ(turn(), human_);
    EXPECT_TRUE(computer().bo_ufo);
    step(300);
    EXPECT_EQ(phase(), "desert_dice_ready") << "the island's try waits for the human";
    ok();
    EXPECT_EQ(phase(), "desert_dice");
}

}  // namespace
}  // namespace city_testing
