#pragma once
// A networked game between two of the app's own headless devices in this process, each in
// network mode from the start of the game's scene, matched through a service (the in-process
// one or partyd on loopback) and driven by the hands of the player on turn.
//
// A game's network tests derive a player from Player with the game's hands (its taps and
// touches) and two readings of its state:
//   Board board();                        what both devices must agree on between moves
//   static bool at_rest(const Board&);    nothing is left to settle before the next move
// and play on a Table of two such players: Table::act(move) lets the player on turn move,
// then steps both devices until they show the same changed board at rest.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/component.hpp"
#include "engine/core/device.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/text.hpp"
#include "network/backend/c_backend.hpp"
#include "network/chat/c_chat.hpp"
#include "network/game/end_display.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "platform/backend/in_process.hpp"
#include "server/store.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/backend/transports.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"

namespace net_testing {

/// Hearts a device holds before its game.
inline constexpr int kHearts = 5;
/// Frames between two moves of a player.
inline constexpr int kThinkingFrames = 10;

/// Where the players' devices find the service.
struct Service {
    /// The in-process service, shared by the devices given it.
    std::shared_ptr<backend::InProcessService> hub;
    /// Its clock: the latest time of its devices, so its rate limits see the players' pace.
    std::shared_ptr<double> clock;
    /// partyd's address when there is no in-process service.
    std::string partyd;
};

/// A fresh in-process service with cheap password hashing.
inline Service in_process_service() {
    auto clock = std::make_shared<double>(0);
    return {backend::InProcessService::create(backend_testing::test_options(),
                                              [clock] { return *clock; }),
            clock, ""};
}

/// The partyd child process, on its loopback port.
inline Service partyd_service(const backend_testing::PartydProcess& partyd) {
    return {nullptr, nullptr, "127.0.0.1:" + std::to_string(partyd.port())};
}

/// One player's device, set to play the game of a scene over the network.
class Player {
  public:
    Player(const Service& service, std::uint64_t seed, std::string game_scene, int players = 2)
        : clock_(service.clock), game_scene_(std::move(game_scene)) {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.seed = seed;
        o.backend = service.hub;
        o.partyd_address = service.partyd;
        device_ = app::make_device(o, app::game_catalog());
        engine::Settings& s = device_->settings();
        s.set_string("lang", "English");
        s.set_int("player", players);
        s.set_int("network", 1);
        s.set_int("heart", kHearts);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// Opens the game's scene, or another one (the menu).
    void open() { device_->open_scene(game_scene_); }
    void open(const std::string& scene) { device_->open_scene(scene); }
    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            device_->run_frames(1);
            if (clock_) *clock_ = std::max(*clock_, device_->time().realtime());
        }
    }
    bool in_game() { return scene().name() == game_scene_; }
    /// The game's controller of type G in the open scene (found once per scene: the tables
    /// read it many times a frame).
    template <class G>
    G& game_as() {
        if (auto* g = dynamic_cast<G*>(game_.get())) return *g;
        G* g = scene().find_object_of_type<G>();
        if (!g) throw std::runtime_error("no game controller in scene " + scene().name());
        game_ = g;
        return *g;
    }
    network::c_game_networkplay& cn() {
        if (network::c_game_networkplay* cn = cn_.get()) return *cn;
        auto* cn = scene().find_object_of_type<network::c_game_networkplay>();
        if (!cn) throw std::runtime_error("no network-play object in scene " + scene().name());
        cn_ = cn;
        return *cn;
    }
    network::c_backend& cb() { return *cn().object().get_component<network::c_backend>(); }
    const std::string& nickname() { return cn().nickname; }
    int hearts() { return device_->settings().get_int("heart"); }
    bool playing() { return in_game() && cn().bo_network_gamestart; }
    /// Whether this device's player is on turn.
    bool on_turn() {
        const auto& nicks = cn().st_nicks;
        const int t = cn().turn;
        return t >= 0 && t < static_cast<int>(nicks.size()) &&
               nicks[static_cast<std::size_t>(t)] == nickname();
    }
    /// The bubble's chat lines, newest first.
    std::vector<std::string> chat() {
        std::vector<std::string> out;
        if (auto* c = cn().object().get_component<network::c_chat>())
            for (auto& t : c->t_chat_strings)
                if (t && !t->text.empty()) out.push_back(t->text);
        return out;
    }
    bool chat_has(const std::string& part) {
        for (const auto& line : chat())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    /// The text of the waiting panel.
    std::string waiting_text() {
        engine::Object* t = cn().object().find_child("g_waiting/te_network_waiting");
        return t ? t->get_component<engine::ui::Text>()->text : std::string();
    }
    /// Whether the result report has run to its end (it hides the chat samples).
    bool reported() { return !cn().object().find_child("g_hide")->active_self(); }
    /// The line of the frame's end banner while it shows, else empty.
    std::string end_banner() {
        auto* end = scene().find_object_of_type<network::c_game_end>();
        return end ? end->f_shown() : std::string();
    }
    /// Whether the end names the player as the winner: by default the frame's banner; a game
    /// whose own result panel names the winner hides this with a reading of its panel.
    bool shows_winner(const std::string& name) {
        return end_banner().find(name) != std::string::npos;
    }
    /// Whether the return button shows.
    bool return_button_shown() {
        engine::Object* b = scene().find("bu_returnmenu");
        return b && b->active_in_hierarchy();
    }
    /// Whether the device's engine log holds a warning containing the text.
    bool warned(const std::string& part) {
        for (const auto& line : device().log().recent())
            if (line.find("warn") != std::string::npos && line.find(part) != std::string::npos)
                return true;
        return false;
    }

    // A player's hands: each queues input for the next frame and does not step.
    /// Presses a widget in its middle, checking that nothing covers it there.
    void click_widget(engine::Object* o) { testing_support::click_uncovered(device(), o); }
    /// Clicks a shown widget by name and lets the click be handled.
    void tap(const std::string& name) {
        click_widget(scene().find(name));
        step(2);
    }
    /// Leaves through the back key and the back dialog's OK.
    void leave_by_back_dialog() {
        device().input().press_key(engine::Key::Escape);
        step(2);
        click_widget(scene().find("g_back_bu_ok"));
    }

  private:
    std::shared_ptr<double> clock_;
    std::string game_scene_;
    engine::Ref<engine::Component> game_;
    engine::Ref<network::c_game_networkplay> cn_;
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

/// Two players of one game on one service. P derives from Player and reads its game's board
/// (see the top of this file).
template <class P>
class Table {
  public:
    using Board = decltype(std::declval<P&>().board());

    Table(P& a, P& b) : a_(a), b_(b) {}

    P& a() { return a_; }
    P& b() { return b_; }
    /// Steps both devices a frame at a time until the condition holds; false after the
    /// frame limit, or against partyd after 30 s of wall time (it answers in a few round trips).
    bool step_until(const std::function<bool()>& done, int frames = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (slow_ && std::chrono::steady_clock::now() > deadline) return false;
            a_.step();
            b_.step();
            if (slow_) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    /// Steps both devices for the frames.
    void step(int frames) {
        step_until([] { return false; }, frames);
    }
    /// Both devices through the network start until play has begun.
    void start() {
        a_.open();
        b_.open();
        ASSERT_TRUE(step_until([&] { return a_.playing() && b_.playing(); }, 6000))
            << "A: " << a_.waiting_text() << " / B: " << b_.waiting_text();
    }
    /// The device of the player on turn, and the other one.
    P& on_turn() { return a_.on_turn() ? a_ : b_; }
    P& other() { return a_.on_turn() ? b_ : a_; }
    /// Both devices show the same board at rest.
    bool settled() {
        const Board ba = a_.board();
        return ba == b_.board() && P::at_rest(ba);
    }
    /// One move of the player on turn, then both devices until they agree on a changed board,
    /// then a moment's thought: players do not send more than the service's rate allows.
    void act(const std::function<void(P&)>& move) {
        const Board before = a_.board();
        if (slow_) {
            // A service in another process counts messages in wall time, whatever the frames.
            std::this_thread::sleep_until(last_move_ + kMoveSpacing);
            last_move_ = std::chrono::steady_clock::now();
        }
        move(on_turn());
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(step_until([&] { return settled() && !(a_.board() == before); }))
            << "stuck after a move" << warnings();
        step(kThinkingFrames);
    }
    /// The two devices' recent warnings, for a failure's message.
    std::string warnings() {
        std::string out;
        for (Player* p : {static_cast<Player*>(&a_), static_cast<Player*>(&b_)}) {
            out += p == &a_ ? "\nA:" : "\nB:";
            for (const auto& line : p->device().log().recent())
                if (line.find("warn") != std::string::npos ||
                    line.find("offline") != std::string::npos)
                    out += "\n  " + line;
        }
        return out;
    }
    /// Sleeps a little between frames, for a service in another process.
    void slow() { slow_ = true; }

  private:
    /// Wall time between two moves against partyd: its rate limit allows 30 messages a
    /// second, and a move sends two or three.
    static constexpr std::chrono::milliseconds kMoveSpacing{60};
    P& a_;
    P& b_;
    bool slow_ = false;
    std::chrono::steady_clock::time_point last_move_{};
};

/// Two players of a game matched through a fresh in-process service.
template <class P>
struct Match {
    Service service = in_process_service();
    P a{service, 1}, b{service, 2};
    Table<P> t{a, b};
};

/// The session the service knows a nickname by in a device's room, or 0.
inline backend::SessionId session_of(Player& p, const std::string& nick) {
    for (const auto& r : p.cb().room_records())
        if (r.nickname == nick) return r.session;
    return 0;
}

/// The results partyd stored for a room, read from its database.
inline std::vector<server::MatchRecord> partyd_results(const backend_testing::PartydProcess& partyd,
                                                       const std::string& room_token) {
    server::Store store(partyd.data_dir() / "partyd.sqlite");
    return store.match_results(room_token);
}

/// Each device reported the game for itself, both naming the one winner.
inline void expect_each_device_reports(const std::vector<server::MatchRecord>& records,
                                       backend::SessionId winner) {
    ASSERT_EQ(records.size(), 2u) << "each device reports for itself";
    for (const auto& r : records)
        EXPECT_EQ(r.winners, std::vector<std::uint64_t>{winner});
}

/// One player of a game under way leaves through the back dialog: the other wins, reads both
/// in the chat and reports once, naming himself the winner. P reads its game's phase() and
/// st_winnners(), whose phase after a leave is "end".
/// Each row's message (its what, sender and text) reaches both devices as from the relay:
/// both refuse it alike, neither board moves from `before`, and both write it to the log.
template <class P, class Rows>
void expect_refused_on_both(Table<P>& t, const Rows& rows, const typename Table<P>::Board& before) {
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (P* p : {&t.a(), &t.b()})
            p->cn().F_receive_data(r.sender, r.text);
        t.step(3);
        EXPECT_EQ(t.a().board(), before);
        EXPECT_EQ(t.b().board(), before);
        EXPECT_TRUE(t.a().warned(r.text) && t.b().warned(r.text)) << "written to the log";
    }
}

template <class P>
void expect_the_other_wins_a_leave(Table<P>& t, const Service& service, bool leaver_on_turn) {
    SCOPED_TRACE(leaver_on_turn ? "the player on turn leaves" : "the other player leaves");
    P& leaver = leaver_on_turn ? t.on_turn() : t.other();
    P& stayer = &leaver == &t.a() ? t.b() : t.a();
    const std::string gone = leaver.nickname(), left = stayer.nickname();
    leaver.leave_by_back_dialog();
    ASSERT_TRUE(t.step_until([&] { return stayer.reported() && !leaver.in_game(); }));
    EXPECT_EQ(leaver.scene().name(), "main");
    EXPECT_EQ(stayer.phase(), "end");
    EXPECT_EQ(stayer.st_winnners(), std::vector<std::string>{left});
    EXPECT_TRUE(stayer.chat_has(gone + ": Left the game."))
        << ::testing::PrintToString(stayer.chat());
    EXPECT_TRUE(stayer.chat_has(left + ": Player wins !!"))
        << ::testing::PrintToString(stayer.chat());
    EXPECT_TRUE(stayer.shows_winner(left)) << "banner: " << stayer.end_banner();
    EXPECT_TRUE(stayer.return_button_shown());
    const auto records = service.hub->service().match_results(stayer.cb().roomToken);
    ASSERT_EQ(records.size(), 1u) << "the report runs once";
    EXPECT_EQ(records[0].winners, std::vector<std::uint64_t>{session_of(stayer, left)});
    EXPECT_EQ(leaver.hearts(), kHearts - 1);
}

/// Nobody touches anything after the start: the turn time runs out on both devices, which
/// take it for one decision: the waiting player wins, both chats say who ran out of time, no
/// gauge runs on, only the winner's device cheers and each device reports the winner once.
template <class P>
void expect_a_time_out_decides(Table<P>& t, const Service& service, int frames) {
    P& a = t.a();
    P& b = t.b();
    const std::string late = t.on_turn().nickname(), waiting = t.other().nickname();
    ASSERT_TRUE(t.step_until([&] { return a.phase() == "end" && b.phase() == "end"; }, frames));
    ASSERT_TRUE(t.step_until([&] { return a.reported() && b.reported(); }));
    for (P* p : {&a, &b}) {
        // Later leaves only add to the list: the first entry is the decision.
        ASSERT_FALSE(p->st_winnners().empty());
        EXPECT_EQ(p->st_winnners().front(), waiting);
        EXPECT_TRUE(p->chat_has(late + ": Ran out of time."));
        EXPECT_FALSE(p->cn().im_time_gage->active_self()) << "a decided game runs no gauge";
        // Both devices, the late one too, name the winner and show the way back.
        EXPECT_TRUE(p->shows_winner(waiting)) << "banner: " << p->end_banner();
        EXPECT_TRUE(p->return_button_shown());
    }
    EXPECT_EQ(a.cn().st_nicks, b.cn().st_nicks);
    P& loser = a.nickname() == late ? a : b;
    P& winner = &loser == &a ? b : a;
    EXPECT_TRUE(winner.chat_has(waiting + ": Player wins !!"));
    EXPECT_FALSE(loser.chat_has(": Player wins !!")) << "the late player's device does not cheer";
    // Nothing more happens however long the players wait.
    a.step(2500), b.step(2500);
    const auto records = service.hub->service().match_results(a.cb().roomToken);
    EXPECT_EQ(records.size(), 2u) << "each device reported once";
    for (const auto& r : records)
        EXPECT_EQ(r.winners, std::vector<std::uint64_t>{session_of(a, waiting)});
    // The way back works on the late player's device.
    loser.tap("bu_returnmenu");
    ASSERT_TRUE(t.step_until([&] { return loser.scene().name() == "main"; }, 600));
}

/// A lone player whose quick match brings in the computer: opens the game and steps until
/// play begins against it.
inline void start_alone(Player& p) {
    p.open();
    for (int i = 0; i < 3000 && !p.playing(); ++i)
        p.step();
    ASSERT_TRUE(p.playing()) << p.waiting_text();
    ASSERT_TRUE(p.cn().bo_ai);
}

/// A lone player who picks the game in the menu by its button and starts it with the network
/// button: steps until play begins against the computer that quick match brings in.
inline void start_alone_from_menu(Player& p, const std::string& game_button) {
    p.open("main");
    p.step();
    p.tap(game_button);
    p.tap("bu_game_network");
    p.tap("Button_play");
    for (int i = 0; i < 3000 && !p.playing(); ++i)
        p.step();
    ASSERT_TRUE(p.playing()) << p.waiting_text();
    ASSERT_TRUE(p.cn().bo_ai);
}

/// Plays a game against the computer with the human on seat 0 and one with the human on seat
/// 1: lone players of type P on fresh services, seeds 1 upward, until the computer has taken
/// each seat; start brings each player into play (by default straight from the game's scene),
/// play gets the player and the human's seat.
template <class P>
void play_on_either_seat(const std::function<void(P&, int)>& play,
                         const std::function<void(Player&)>& start = start_alone) {
    bool seen[2] = {false, false};
    for (std::uint64_t seed = 1; seed < 16 && !(seen[0] && seen[1]); ++seed) {
        P p(in_process_service(), seed);
        start(p);
        if (::testing::Test::HasFatalFailure()) return;
        const int human = 1 - p.cn().aiturn;
        if (seen[human]) continue;
        seen[human] = true;
        SCOPED_TRACE("the human on seat " + std::to_string(human));
        play(p, human);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the computer took the same seat in every game";
}

}  // namespace net_testing
