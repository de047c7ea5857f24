/*
 * Plays the menu the way a player does, through clicks and the back key, then checks labels,
 * stored settings and the scene that is loaded. Every test calls start_app itself; a second call
 * in the same test builds a new device on the same data folder, so settings written before it are
 * still there. is_shown sees shown objects only, while label also reads hidden ones, so the text
 * of a closed panel can still be checked. tap runs two frames after its click, and the longer
 * steps wait out the 1.5 seconds between a start and the load of the game's scene.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "platform/app/app_services.hpp"
#include "shell/text/text_lookup.hpp"
#include "tests/shell/menu_fixture.hpp"

namespace {

using menu_testing::MenuTest;
using shell::text_for;

// Descriptions are stored under the bare game number: desc(9, "Japanese") looks up the key "9".
std::string desc(int game, const char* lang) {
    return text_for(std::to_string(game), lang);
}

// ---- language ---------------------------------------------------------------------------

TEST_F(MenuTest, FirstStartTakesTheDeviceLanguageOrEnglish) {
    struct Case {
        const char* device;
        const char* lang;
        const char* play;
        const char* lang_button;
        const char* title3;
    };
    // French is the fallback case: the menu offers Korean, English and Japanese, so any other
    // device language ends as English.
    for (const Case& c : {Case{"French", "English", "PLAY", "ENG", "Dice Bell"},
                          Case{"Japanese", "Japanese", "プレイ", "日本語", "サイコロベル"},
                          Case{"Korean", "Korean", "시작", "한글", "주사위벨"},
                          Case{"English", "English", "PLAY", "ENG", "Dice Bell"}}) {
        // The language stored by the previous case would win over the device's, so it is wiped
        // first. Before the first start there is no device yet, and settings() would dereference
        // null.
        if (device_) settings().delete_all();
        start_app(c.device);
        EXPECT_EQ(settings().get_string("lang"), c.lang) << c.device;
        EXPECT_EQ(label("bu_game_start"), c.play) << c.device;
        EXPECT_EQ(label("bu_lang"), c.lang_button) << c.device;
        EXPECT_EQ(label("bu_game3"), c.title3) << c.device;
    }
}

// Covers three outcomes for a stored name: a full name is kept whatever the device says, "kor" and
// "eng" are replaced by the device's language, and an unknown name becomes English.
TEST_F(MenuTest, OldShortNamesGiveWayToTheDeviceLanguageAndOthersToEnglish) {
    struct Case {
        const char* stored;
        const char* device;
        const char* lang;
    };
    // The last case shows that names are case-sensitive: "korean" is neither a full name nor an
    // old short one, so it gives English even on a Korean device.
    for (const Case& c :
         {Case{"kor", "English", "English"}, Case{"kor", "Japanese", "Japanese"},
          Case{"eng", "Korean", "Korean"}, Case{"Korean", "French", "Korean"},
          Case{"Japanese", "Korean", "Japanese"}, Case{"korean", "Korean", "English"}}) {
        // The first start only creates the settings to write into; the second one reads the stored
        // name and replaces it where needed.
        start_app(c.device);
        settings().set_string("lang", c.stored);
        start_app(c.device);
        EXPECT_EQ(settings().get_string("lang"), c.lang) << c.stored << " on " << c.device;
    }
}

TEST_F(MenuTest, PickingALanguageRelabelsTheMenuButNotTheShownDescription) {
    start_app("English");
    // Opening and closing game 9 leaves its English description in the hidden panel, which is the
    // text checked again after the language change.
    tap("bu_game9");
    tap("bu_back");
    tap("bu_option");
    EXPECT_FALSE(is_shown("g_lang"));
    tap("bu_lang");
    // The picker names each language in that language, so these three labels are the same while
    // the menu is still English.
    EXPECT_EQ(label("bu_korean"), "한글");
    EXPECT_EQ(label("bu_english"), "ENG");
    EXPECT_EQ(label("bu_japanese"), "日本語");
    tap("bu_japanese");
    EXPECT_EQ(settings().get_string("lang"), "Japanese");
    EXPECT_FALSE(is_shown("g_lang")) << "choosing closes the picker";
    EXPECT_EQ(label("bu_lang"), "日本語");
    EXPECT_EQ(label("bu_othergame"), "他のゲーム");
    EXPECT_EQ(label("bu_game_start"), "プレイ");
    // The two network buttons have different texts: the one on the detail panel ends in "!", the
    // one on the menu does not.
    EXPECT_EQ(label("bu_game_network"), "ネットワ!");
    EXPECT_EQ(label("button_network"), "ネットワ");
    EXPECT_EQ(label("bu_game9"), "ユンノリ");
    EXPECT_EQ(label("te_game_exp"), desc(9, "English")) << "kept until the next game button";
    EXPECT_EQ(label("te_help"), shell::text_for("heart!", "Japanese"))
        << "the title bar's help line follows at once";
    // The options panel is still open after the choice; it has to close before tap can find
    // bu_game9 uncovered.
    press_back_key();
    tap("bu_game9");
    EXPECT_EQ(label("te_game_exp"), desc(9, "Japanese"));
}

// ---- detail panel -----------------------------------------------------------------------

TEST_F(MenuTest, EachGameShowsItsDescriptionPictureCountsAndNetworkButton) {
    // Games with a network mode. The same set decides both the badge on the game's menu button and
    // the network button on its detail panel.
    const std::set<int> networked = {0, 2, 3, 4, 5, 7, 8, 9, 14, 19};
    // Player counts offered for each game, in ascending order because they are compared with a
    // vector filled from bu_1 to bu_4. Every list holds 2, the count a panel starts with here.
    auto counts_of = [](int game) -> std::vector<int> {
        switch (game) {
            case 10:
                return {2, 4};
            case 12:
            case 15:
                return {2};
            case 13:
                return {1, 2};
            default:
                return {2, 3, 4};
        }
    };
    start_app("English");
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("game " + std::to_string(n));
        tap("bu_game" + std::to_string(n));
        EXPECT_EQ(game().in_game, n);
        EXPECT_EQ(label("te_game_exp"), desc(n, "English"));
        auto* picture = shown("im_game_image")->get_component<engine::ui::Image>();
        EXPECT_EQ(picture->sprite_name(), "game" + std::to_string(n));
        EXPECT_EQ(label("te_player_num"), "2");
        std::vector<int> counts;
        for (int c = 1; c <= 4; ++c)
            if (is_shown("bu_" + std::to_string(c))) counts.push_back(c);
        EXPECT_EQ(counts, counts_of(n));
        bool has_badge = scene().find("bu_game" + std::to_string(n))->find_child("Image_network");
        EXPECT_EQ(has_badge, networked.count(n) == 1);
        // The network button is hidden by scaling it to 0, not by deactivating it, so find still
        // returns it for games without a network mode and its scale can be read.
        float scale = scene().find("bu_game_network")->transform().local_scale().x;
        EXPECT_EQ(scale, networked.count(n) ? 1.0f : 0.0f);
        // The back button also puts the count back to 2, so each game in the loop starts from the
        // same state.
        tap("bu_back");
    }
}

TEST_F(MenuTest, AHiddenNetworkButtonCannotBePressed) {
    start_app("English");
    tap("bu_game1");
    auto* b = scene().find("bu_game_network");
    glm::vec2 at = b->get_component<engine::ui::RectTransform>()->screen_position();
    // Clicks the raw position instead of using tap, which first demands that the widget can be
    // reached. Game 1 has no network mode, so the button has scale 0 there and the click must open
    // nothing.
    device().input().click(at);
    step(2);
    EXPECT_FALSE(is_shown("g_network"));
}

TEST_F(MenuTest, ThePlayerCountSurvivesTheBackKeyButNotTheBackButton) {
    start_app("English");
    tap("bu_game0");
    tap("bu_4");
    EXPECT_EQ(settings().get_int("player"), 4);
    EXPECT_EQ(label("te_player_num"), "4");
    // The back key closes the panel and clears the chosen game but leaves the stored count alone,
    // so game 5, which also offers 4, opens with 4.
    press_back_key();
    EXPECT_FALSE(is_shown("g_game_exp"));
    EXPECT_EQ(game().in_game, -1);
    tap("bu_game5");
    EXPECT_EQ(label("te_player_num"), "4");
    tap("bu_game_start");
    step(100);
    EXPECT_EQ(scene().name(), "5");
    EXPECT_EQ(settings().get_int("player"), 4);

    start_app("English");
    tap("bu_game0");
    tap("bu_4");
    // The same steps with the back button instead: it stores 2 again, and game 5 then opens with
    // 2.
    tap("bu_back");
    EXPECT_EQ(settings().get_int("player"), 2);
    EXPECT_EQ(game().in_game, -1);
    tap("bu_game5");
    EXPECT_EQ(label("te_player_num"), "2");
}

// A count kept by the back key may not exist on the next game's panel. It then falls back to 2,
// both in the label and in the settings used by the start.
TEST_F(MenuTest, AStaleCountTheNextGameDoesNotOfferGivesWayToOneItDoes) {
    struct Case {
        int first_game;
        const char* count;  // chosen on the first game's panel, which the back key closes
        int next_game;
        int started;
    };
    // Game 16 does not offer 1, game 10 lacks 3, and games 12 and 13 lack 4, so all of these start
    // with 2. The last case is the opposite: game 10 offers 2 and 4, so the 4 stays.
    for (const Case& c : {Case{13, "bu_1", 16, 2}, Case{0, "bu_3", 10, 2}, Case{0, "bu_4", 12, 2},
                          Case{0, "bu_4", 13, 2}, Case{0, "bu_4", 10, 4}}) {
        SCOPED_TRACE(std::string(c.count) + " to game " + std::to_string(c.next_game));
        start_app("English");
        tap("bu_game" + std::to_string(c.first_game));
        tap(c.count);
        press_back_key();
        tap("bu_game" + std::to_string(c.next_game));
        EXPECT_EQ(label("te_player_num"), std::to_string(c.started));
        tap("bu_game_start");
        step(100);
        EXPECT_EQ(scene().name(), std::to_string(c.next_game));
        EXPECT_EQ(settings().get_int("player"), c.started);
    }
    // A count changed behind the menu's back (an old settings file) gives way at the start too.
    start_app("English");
    tap("bu_game15");
    // Written after the panel has opened, so the check made on opening cannot catch it; only a
    // second check at the start turns 0 into 2.
    settings().set_int("player", 0);
    tap("bu_game_start");
    step(100);
    EXPECT_EQ(settings().get_int("player"), 2);
}

// ---- starts -----------------------------------------------------------------------------

TEST_F(MenuTest, ALocalStartTakesOneHeartEvenFromNone) {
    // The count has no floor: 0 becomes -1 and -2 becomes -3, and the start goes ahead all the
    // same.
    for (int hearts : {5, 1, 0, -2}) {
        start_app("English");
        // Must follow start_app, because the very first start on a fresh folder stores its own
        // gift of five hearts.
        settings().set_int("heart", hearts);
        tap("bu_game6");
        tap("bu_game_start");
        EXPECT_FALSE(is_shown("g_game_exp"));
        EXPECT_EQ(settings().get_int("heart"), hearts - 1);
        EXPECT_EQ(game().in_game, 6) << "a start keeps the chosen game";
    }
}

TEST_F(MenuTest, TheGameSceneLoadsOneAndAHalfScaledSecondsAfterTheStart) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        start_app("English");
        // Set anew in each round, since start_app replaces the device and its clock with it.
        device().time().set_time_scale(scale);
        tap("bu_game1");
        tap("bu_game_start");
        // At 60 frames a second this is 90 frames for scale 1 and 180 for scale 0.5, as scaled
        // time then runs half as fast. The checks sit 6 frames before and 6 after that point, plus
        // the 2 frames tap has already run.
        int wait = static_cast<int>(1.5f / scale * 60);
        step(wait - 6);
        EXPECT_EQ(scene().name(), "main");
        step(12);
        EXPECT_EQ(scene().name(), "1");
    }
}

TEST_F(MenuTest, TheLoadTakesTheGameChosenWhenTheWaitEnds) {
    start_app("English");
    tap("bu_game1");
    tap("bu_game_start");
    // Still inside the 90-frame wait, so the menu accepts another game. The load reads the chosen
    // game when the wait ends: 16 is loaded although the start was pressed for game 1.
    step(30);
    tap("bu_game16");
    step(80);
    EXPECT_EQ(scene().name(), "16");
}

TEST_F(MenuTest, ANetworkStartStoresFourForThreePlayersAndTakesNoHeart) {
    struct Case {
        const char* count;
        int stored;
    };
    // Only the 3 is changed, to 4; 2 and 4 are stored as chosen.
    for (const Case& c : {Case{"bu_3", 4}, Case{"bu_2", 2}, Case{"bu_4", 4}}) {
        start_app("English");
        settings().set_int("heart", 3);
        tap("bu_game3");
        tap(c.count);
        // This opens the network panel only; the start itself, with the stored count and the
        // network flag, comes from Button_play.
        tap("bu_game_network");
        EXPECT_TRUE(is_shown("g_network"));
        EXPECT_EQ(label("Button_play"), "PLAY");
        tap("Button_play");
        EXPECT_EQ(settings().get_int("player"), c.stored) << c.count;
        EXPECT_EQ(settings().get_int("network"), 1);
        EXPECT_EQ(settings().get_int("heart"), 3);
        step(100);
        EXPECT_EQ(scene().name(), "3");
    }
}

TEST_F(MenuTest, ReturningToTheMenuResetsPlayersNetworkAndNicknames) {
    // Back from a game's scene through its back dialog (a start of four over the network is
    // refused, so any game leaves its waits that way).
    start_app("English");
    tap("bu_game5");
    tap("bu_4");
    tap("bu_game_network");
    tap("Button_play");
    step(100);
    ASSERT_EQ(scene().name(), "5");
    // Seats 0 and 2 get names by hand so that the return has something to clear; the loop below
    // then expects all four seats empty.
    settings().set_string("nickname0", "Nick1234");
    settings().set_string("nickname2", "other");
    EXPECT_EQ(label("bu_returnmenu"), "Back to main menu");
    press_back_key();
    tap("g_back_bu_ok");
    step(3);
    ASSERT_EQ(scene().name(), "main");
    step();
    EXPECT_EQ(settings().get_int("player"), 2);
    EXPECT_EQ(settings().get_int("network"), 0);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(settings().get_string("nickname" + std::to_string(seat)), "");
    EXPECT_EQ(game().in_game, -1);
    EXPECT_FALSE(is_shown("g_game_exp"));
}

TEST_F(MenuTest, AComingSoonDescriptionNeitherStartsNorOpensHelp) {
    start_app("English");
    settings().set_int("heart", 5);
    // A language the table does not know leaves every description "COMING SOON".
    settings().set_string("lang", "kor");
    // The description is looked up when the game button is pressed, so a language changed after
    // the start already counts here.
    tap("bu_game4");
    ASSERT_EQ(label("te_game_exp"), "COMING SOON");
    tap("bu_detail");
    tap("bu_game_start");
    EXPECT_FALSE(is_shown("g_game_exp")) << "the start button still closes the panel";
    // Longer than the 90 frames of a real start, so a load that was wrongly scheduled would show
    // up as a changed scene.
    step(120);
    EXPECT_EQ(scene().name(), "main");
    EXPECT_EQ(settings().get_int("heart"), 5);
    EXPECT_TRUE(device().service<platform::AppServices>()->opened_urls().empty());
}

// ---- pages, back key, overlay -----------------------------------------------------------

TEST_F(MenuTest, HelpOtherGamesAndStoreButtonsOpenTheirAddresses) {
    start_app("English");
    // The list holds every page opened since the start, in order, so the expected addresses follow
    // the taps. Game 10 opens the same help page as game 9.
    for (const char* g : {"bu_game0", "bu_game9", "bu_game10", "bu_game19"}) {
        tap(g);
        tap("bu_detail");
        tap("bu_back");
    }
    tap("bu_option");
    tap("bu_othergame");
    tap("bu_Evaluategame");
    EXPECT_EQ(device().service<platform::AppServices>()->opened_urls(),
              (std::vector<std::string>{
                  "https://partygames.example.org/help/0", "https://partygames.example.org/help/9",
                  "https://partygames.example.org/help/9", "https://partygames.example.org/help/19",
                  "https://partygames.example.org/games",
                  "https://play.google.com/store/apps/"
                  "details?id=org.example.partygames"}));
}

TEST_F(MenuTest, TheBackKeyClosesNetworkThenDetailThenOptionsThenQuits) {
    for (bool right_button : {false, true}) {
        SCOPED_TRACE(right_button ? "right mouse button" : "Escape");
        start_app("English");
        // One step back, by the right mouse button or by Escape; both must walk through the panels
        // in the same order.
        auto back = [&] {
            if (right_button) {
                device().input().click({640, 360}, 1);
                step(2);
            } else {
                press_back_key();
            }
        };
        tap("bu_game2");
        tap("bu_game_network");
        // The options panel cannot be reached by a click under the others: show it directly.
        scene().find("Canvas")->find_child("g_option")->set_active(true);
        // With three panels open, each press closes exactly one: network, then detail, then
        // options. Only a press with nothing left open asks to quit.
        back();
        EXPECT_FALSE(is_shown("g_network"));
        EXPECT_TRUE(is_shown("g_game_exp"));
        back();
        EXPECT_FALSE(is_shown("g_game_exp"));
        EXPECT_EQ(game().in_game, -1);
        EXPECT_TRUE(is_shown("g_option"));
        EXPECT_FALSE(device().quit_requested());
        back();
        EXPECT_FALSE(is_shown("g_option"));
        EXPECT_FALSE(device().quit_requested());
        back();
        EXPECT_TRUE(device().quit_requested());
    }
}

TEST_F(MenuTest, TheThirdTapHidesTheTestOverlay) {
    start_app("English");
    tap("Image_test_IAP");
    tap("Image_test_IAP");
    EXPECT_TRUE(is_shown("Image_test_IAP"));
    tap("Image_test_IAP");
    EXPECT_FALSE(is_shown("Image_test_IAP"));
    // The counter keeps its value after the overlay is gone, which shows that each of the three
    // taps was counted once.
    EXPECT_EQ(game().in_test_iap, 3);
}

TEST_F(MenuTest, TheVersionAndTheNetworkTextsAreSet) {
    start_app("Korean");
    EXPECT_EQ(label("Text_app_ver"),
              "Ver. " + device().service<platform::AppServices>()->version());
    EXPECT_EQ(label("te_player_network_help"), "네트워크 플레이는 현재 1:1만 가능합니다.");
    EXPECT_EQ(label("Button_nickname"), "별명 변경");
    // Not the same as bu_game_network: this button opens the explanation g_network_exp, not the
    // g_network panel.
    tap("button_network");
    EXPECT_TRUE(is_shown("g_network_exp"));
    auto* text = scene().find("g_network_exp")->find_child("Text");
    EXPECT_EQ(text->get_component<engine::ui::Text>()->text, text_for("network_exp", "Korean"));
}

}  // namespace
