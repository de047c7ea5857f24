// City trading between two devices over the network: a whole game from the menu's network
// button to the winner and back (buying, tolls, a free pass, events, card 10, the bonus
// throw), through partyd, a leave and a time-out, and messages that neither board takes.
#include <algorithm>
#include <cstdio>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/games/city/city_network_fixture.hpp"

namespace city_net_testing {
namespace {

/// A deck stacked on the host: the free pass first, then card 10, an event and the bonus throw.
const std::vector<int> kStackedDeck = {19, 0, 10, 7, 13, 4, 11, 16, 17, 1,
                                       2,  3, 5,  6, 8,  9, 12, 14, 15, 18};
/// The cities the host builds up.
const std::vector<int> kHostCities = {22, 23, 24};

using net_testing::session_of;

/// The next square after `from` (a whole lap at most) that the test holds true for.
int next_square(int from, const std::function<bool(int)>& wanted) {
    // Starting at 1 leaves `from` itself until last: from 26 the squares are tried as 27, 0, 1 and
    // so on, and n = 28 is `from` again. walk_to() turns a target equal to the current square into
    // a walk of 28, so that answer means a whole lap.
    for (int n = 1; n <= 28; ++n)
        if (wanted((from + n) % 28)) return (from + n) % 28;
    // With no match the walk is a single square, so the caller still gets a valid target. The
    // guest's walk ends here while the host owns nothing.
    return (from + 1) % 28;
}

/// Opens both devices from the menu's network button; the host's deck is stacked before play
/// begins, and the host sends it at the start.
void start_from_the_menu(Table& t, const std::vector<int>& deck) {
    for (Player* p : {&t.a(), &t.b()}) {
        p->open("main");
        p->step();
        p->tap("bu_game8");
        p->tap("bu_game_network");
        p->tap("Button_play");
    }
    // data() looks up the game's component on the scene's Canvas, so the decks can be written only
    // once both devices have entered the game.
    ASSERT_TRUE(t.step_until([&] { return t.a().in_game() && t.b().in_game(); }, 600));
    // Both devices get the deck, so it does not matter here which of them becomes the host and
    // sends it.
    for (Player* p : {&t.a(), &t.b()})
        p->data().inds = deck;
    ASSERT_TRUE(t.step_until([&] { return t.a().playing() && t.b().playing(); }, 6000))
        << "A: " << t.a().waiting_text() << " / B: " << t.b().waiting_text();
}

/// The game's policy: the host (seat 0) builds up three cities and then draws golden keys; the
/// guest (seat 1) draws the first card, then walks from one of the host's cities to the next.
struct Script {
    // Every question below is answered from device a's board, whichever device is on turn. That
    // holds because decisions are taken between moves, when both boards agree.
    Table& t;
    Player& seat_player(int seat) { return t.a().seat() == seat ? t.a() : t.b(); }
    c_game_8_city& g() { return t.a().game(); }
    bool host_owns(int i) { return t.a().square(i).in_owner == 0; }
    int draws() { return t.a().data().ind; }

    // Serves two callbacks: the walk from "dice" and the destination of a UFO. The answer depends
    // on the seat on turn.
    int walk_target() {
        const int from = g().in_location[static_cast<std::size_t>(g().turn)];
        if (g().turn == 0) {
            // Goes by ownership, not by levels: the host heads for 22, then 23, then 24, and
            // returns to one it no longer owns before it goes for golden squares.
            for (int c : kHostCities)
                if (!host_owns(c)) return c;
            return next_square(from, games::city::is_golden_square);
        }
        // While no card is drawn the guest makes for a golden square. The host is still collecting
        // its cities, so the top of the stacked deck, with the free pass, is meant for the guest.
        if (draws() == 0) return next_square(from, games::city::is_golden_square);
        // With 22, 23 and 24 owned by the host, a guest on 22 goes to 23, and one on 24 walks 26
        // squares round to 22. If 22 is the host's only city, a guest standing there walks the
        // full 28.
        return next_square(from, [&](int i) { return host_owns(i); });
    }
    void city() {
        const int at = g().in_location[static_cast<std::size_t>(g().turn)];
        const bool wanted =
            std::find(kHostCities.begin(), kHostCities.end(), at) != kHostCities.end();
        // Only the host ever buys, and only on its three cities or on land it already owns.
        // Everything else is passed, which keeps its cash for levels and leaves the guest without
        // cities.
        if (g().turn == 0 && (wanted || host_owns(at))) {
            t.buy_all();
        } else {
            t.pass();
        }
    }
    Table::Policy policy() {
        // The callbacks hold `this`, so the Script must outlive the Policy. An event's host is
        // always 23, the square whose in_boom is checked after the game; a UFO goes where a walk
        // would.
        return {[this] { return walk_target(); }, [this] { city(); },
                [this] { return g().phase == "select_boom" ? 23 : walk_target(); }};
    }
};

/// Plays the scripted game to its winner; false when a phase asks for nothing.
void play_to_the_winner(Table& t) {
    Script s{t};
    const Table::Policy policy = s.policy();
    // The limit counts decisions, not frames, so a game that never ends fails at the wait below
    // instead of hanging. One decision may take many frames: a throw, the walk and the OK.
    for (int i = 0; i < 400 && !t.a().game().f_decided(); ++i) {
        if (!t.play_one(policy)) FAIL() << "stuck in phase " << t.a().phase() << t.warnings();
        // A fatal assertion leaves only the function it stands in, so each caller has to look for
        // it and stop as well.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The loop watches device a alone; b may need some more frames to reach the same decision.
    ASSERT_TRUE(t.step_until([&] { return t.a().game().f_decided() && t.b().game().f_decided(); }))
        << t.warnings();
}

// `results` fetches the match records in the way the service in use allows. It is called only
// after both devices have reported, so it may read the room token then.
void play_whole_game(Table& t, const std::function<std::vector<server::MatchRecord>()>& results) {
    Player& a = t.a();
    Player& b = t.b();
    start_from_the_menu(t, kStackedDeck);
    if (::testing::Test::HasFatalFailure()) return;
    const std::vector<std::string> seats = a.cn().st_nicks;
    ASSERT_EQ(seats, b.cn().st_nicks);
    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->hearts(), kHearts - 1);
        EXPECT_EQ(p->game().playerindex, p->seat());
    }
    // The guest's deck arrives by message, so it is compared only after both devices have settled.
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    EXPECT_EQ(b.data().inds, kStackedDeck) << "the host's deck on both devices";
    EXPECT_EQ(a.cash(0), 6000000) << "network play's fixed start money";

    play_to_the_winner(t);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.step_until([&] { return t.settled(); }));
    EXPECT_EQ(a.board(), b.board());
    for (Player* p : {&a, &b}) {
        EXPECT_FALSE(p->warned("ignored relay message")) << "a fair game refuses nothing";
        c_game_8_city& g = p->game();
        EXPECT_EQ(g.phase, "end");
        EXPECT_FALSE(g.panel(1)->bo_live) << "the guest paid the host's tolls until it was out";
        EXPECT_EQ(p->slot_of(1, 0), -1) << "the free pass was used on a toll";
        EXPECT_GE(p->data().ind, 4) << "the free pass, card 10, the event and the bonus drawn";
        int levels = 0;
        for (int c : kHostCities) {
            EXPECT_EQ(p->square(c).in_owner, 0);
            for (bool built : p->square(c).bo_building)
                levels += built ? 1 : 0;
        }
        // Three cities with four building flags each make 12 when fully built; card 10 takes one
        // away, which leaves 11.
        EXPECT_EQ(levels, 11) << "card 10 took one level, the same on both boards";
        EXPECT_EQ(p->square(23).in_boom, 2) << "the event's host";
        EXPECT_EQ(p->message("te_info")->get_component<engine::ui::Text>()->text,
                  seats[0] + " Player wins !!");
        EXPECT_FALSE(p->cn().im_time_gage->active_self()) << "the won game stops its gauge";
    }
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    const auto records = results();
    net_testing::expect_each_device_reports(records, session_of(a, seats[0]));
    // The way back: the end's OK shows each device its return button.
    for (Player* p : {&a, &b}) {
        // ok() only queues the click; the steps after it deliver the click and let the phase
        // change.
        p->ok();
        p->step(3);
        EXPECT_EQ(p->phase(), "finish");
        p->tap("Canvas_back/g_returnmenu/bu_returnmenu");
    }
    EXPECT_TRUE(t.step_until([&] { return !a.in_game() && !b.in_game(); }, 600));
    EXPECT_EQ(a.scene().name(), "main");
}

TEST(CityNetwork, TwoDevicesPlayFromTheMenuToTheWinnerThroughTheInProcessService) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    play_whole_game(t, [&] { return service.hub->service().match_results(a.cb().roomToken); });
}

TEST(CityNetwork, TwoDevicesPlayFromTheMenuToTheWinnerThroughPartyd) {
    // Declared first and so destroyed last: the table, the players and the service are gone before
    // the process is.
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    Service service = partyd_service(partyd);
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.slow();
    play_whole_game(t, [&] { return net_testing::partyd_results(partyd, a.cb().roomToken); });
}

TEST(CityNetwork, TheRemainingPlayerWinsWhenTheOtherLeavesOnEitherTurn) {
    for (bool leaver_on_turn : {true, false}) {
        Service service = in_process_service();
        Player a(service, 1), b(service, 2);
        Table t(a, b);
        t.start_with_deck(kStackedDeck);
        if (::testing::Test::HasFatalFailure()) return;
        // Chosen before the leave, while on_turn() and other() still tell who was to move.
        Player& stayer = leaver_on_turn ? t.other() : t.on_turn();
        net_testing::expect_the_other_wins_a_leave(t, service, leaver_on_turn);
        if (::testing::Test::HasFatalFailure()) return;
        // The game stays where it ended: nothing the stayer taps moves it.
        stayer.press_dice_area();
        // Press, hold and release are the gestures of a normal throw, so a game still accepting
        // input would create dice here.
        stayer.step(10);
        stayer.release_dice_area();
        stayer.step(30);
        EXPECT_EQ(stayer.phase(), "end");
        EXPECT_FALSE(stayer.game().g_dices[0]);
    }
}

TEST(CityNetwork, ATimeOutOnBothDevicesIsOneDecision) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.start_with_deck(kStackedDeck);
    if (::testing::Test::HasFatalFailure()) return;
    net_testing::expect_a_time_out_decides(t, service, 6000);
}

TEST(CityNetwork, TheNetworkLayerCoversNoCardSlotOfEitherPanel) {
    Service service = in_process_service();
    Player a(service, 1), b(service, 2);
    Table t(a, b);
    t.start_with_deck(kStackedDeck);
    if (::testing::Test::HasFatalFailure()) return;
    for (Player* p : {&a, &b}) {
        // Without the chat button showing, the checks below would pass with nothing lying over the
        // cards.
        ASSERT_TRUE(p->cn().object().find_child("bu_chat")->active_self()) << "the chat shows";
        for (int seat = 0; seat < 2; ++seat)
            for (int slot = 0; slot < 3; ++slot) {
                engine::Object* o = p->scene().find("Canvas/g_" + std::to_string(seat) +
                                                    "/im_golden" + std::to_string(slot));
                const glm::vec2 at =
                    o->get_component<engine::ui::RectTransform>()->screen_position();
                // Asks the UI which widget a pointer at the slot's own position meets. The hit may
                // be another object than the one that handles the pointer, so the receiver is what
                // gets compared.
                engine::Object* hit =
                    p->device().system<engine::ui::UiSystem>()->widget_at(p->scene(), at);
                ASSERT_TRUE(hit);
                EXPECT_EQ(engine::ui::pointer_receiver(*hit), o) << seat << " " << slot;
            }
    }
}

TEST(CityNetworkStart, AComputerGameTakesItsOwnDeckTimerAndDeveloperKeysBack) {
    Player p(in_process_service(), 1);
    net_testing::start_alone(p);
    if (::testing::Test::HasFatalFailure()) return;
    // A copy, so that the deck held after the message has come back is compared with the one from
    // before.
    const std::vector<int> deck = p.data().inds;
    for (int i = 0; i < 600 && p.phase() != "dice"; ++i)
        p.step();
    ASSERT_EQ(p.phase(), "dice");
    EXPECT_EQ(p.received("goldenkey_inds"), 1);
    EXPECT_EQ(p.received("start_timer"), 1);
    EXPECT_EQ(p.data().inds, deck);
    EXPECT_TRUE(p.cn().im_time_gage->active_self()) << "the turn's gauge runs";
    EXPECT_FALSE(p.warned("ignored relay message"));
    p.type('w');
    p.step(2);
    EXPECT_EQ(p.received("Phase"), 1);
}

TEST(CityNetworkStart, InAComputerGameTheForcedThrowComesBack) {
    // A game where the human throws first.
    for (std::uint64_t seed = 1; seed < 16; ++seed) {
        Player p(in_process_service(), seed);
        net_testing::start_alone(p);
        if (::testing::Test::HasFatalFailure()) return;
        // Who begins varies with the seed. Games in which the computer throws first are skipped,
        // and the first one that fits is played and ends the test.
        if (p.cn().aiturn != 1) continue;
        for (int i = 0; i < 600 && p.phase() != "dice"; ++i)
            p.step();
        ASSERT_EQ(p.phase(), "dice");
        p.press_dice_area();
        p.step(10);
        p.release_dice_area();
        for (int i = 0; i < 60 && !p.game().g_dices[0]; ++i)
            p.step();
        ASSERT_TRUE(p.game().g_dices[0]);
        // Two digits and "e", the same form throw_dice() types: 07 forces a walk of 7. The keys go
        // in one a frame, once the dice exist.
        for (char k : std::string("07e")) {
            p.type(k);
            p.step();
        }
        for (int i = 0; i < 600 && p.phase() != "show_dice"; ++i)
            p.step();
        EXPECT_EQ(p.phase(), "show_dice");
        EXPECT_EQ(p.game().in_dice, 7);
        EXPECT_EQ(p.received("f_check_dice"), 1);
        return;
    }
    // Reached only when all 15 seeds were skipped, so the test cannot pass without having made a
    // throw.
    FAIL() << "the computer threw first in every game";
}

}  // namespace
}  // namespace city_net_testing
