#pragma once
// Yut over the network: two of the app's own headless devices in this process, each in network
// mode from the start of scene "9", matched through a service (the in-process one or partyd on
// loopback) and driven by clicks on the device of the player on turn.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "network/backend/c_backend.hpp"
#include "network/chat/c_chat.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "platform/backend/in_process.hpp"
#include "tests/backend/transports.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"

namespace yut_net_testing {

using games::yut::c_game_9_yut;
using games::yut::yut_mal;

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

/// partyd at the address.
inline Service partyd_service(std::string address) {
    return {nullptr, nullptr, std::move(address)};
}

/// One player's device in network mode for two players.
class Player {
  public:
    Player(const Service& service, std::uint64_t seed) : clock_(service.clock) {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.seed = seed;
        o.backend = service.hub;
        o.partyd_address = service.partyd;
        device_ = app::make_device(o, app::game_catalog());
        engine::Settings& s = device_->settings();
        s.set_string("lang", "English");
        s.set_int("player", 2);
        s.set_int("network", 1);
        s.set_int("heart", kHearts);
    }

    void open(const std::string& scene = "9") { device_->open_scene(scene); }
    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            device_->run_frames(1);
            if (clock_) *clock_ = std::max(*clock_, device_->time().realtime());
        }
    }
    bool in_yut() { return scene().name() == "9"; }
    c_game_9_yut& game() { return *scene().find("Canvas")->get_component<c_game_9_yut>(); }
    network::c_game_networkplay& cn() { return *game().cn; }
    network::c_backend& cb() { return *cn().object().get_component<network::c_backend>(); }
    const std::string& phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }
    const std::string& nickname() { return cn().nickname; }
    int hearts() { return device_->settings().get_int("heart"); }
    bool playing() { return in_yut() && cn().bo_network_gamestart; }
    /// Whether this device's player is on turn.
    bool on_turn() {
        const auto& nicks = cn().st_nicks;
        const int t = game().turn;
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

    // A player's hands: each queues input for the next frame and does not step.
    /// Presses a widget in its middle, checking that nothing covers it there.
    void click_widget(engine::Object* o) { testing_support::click_uncovered(device(), o); }
    void ok() { click_widget(scene().find("Canvas/im_info/Button")); }
    /// Clicks a shown widget by name and lets the click be handled.
    void tap(const std::string& name) {
        click_widget(scene().find(name));
        step(2);
    }
    /// Forces the next result with a developer key ("6" is back-do).
    void force(int result) {
        device().input().type_text(result == -1 ? "6" : std::to_string(result));
    }
    yut_mal& mal(int seat, int k) {
        return game()
            .yut_players.at(static_cast<std::size_t>(seat))
            .mals.at(static_cast<std::size_t>(k));
    }
    /// Touches a piece of the seat on turn: its panel object, or its board piece.
    void touch_piece(int k) {
        yut_mal& m = mal(game().turn, k);
        if (m.ui) return click_widget(m.g_ui.get());
        auto* cam = engine::Camera::main(scene());
        device().input().click(glm::vec2(
            cam->world_to_screen_point(m.root->transform().position(), device().screen_size())));
    }
    void touch_slot(int slot) {
        const int t = game().turn;
        click_widget(scene()
                         .find("Canvas/score_pan" + std::to_string(t < 2 ? 0 : 1))
                         ->find_child(std::to_string(slot)));
    }
    /// The first piece of the seat on turn that is neither home nor carried, or -1.
    int first_free_piece() {
        for (int k = 0; k < 4; ++k)
            if (!mal(game().turn, k).home() && !mal(game().turn, k).parent) return k;
        return -1;
    }

  private:
    std::shared_ptr<double> clock_;
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

/// What both devices must agree on between two moves.
struct Board {
    std::string phase;
    int turn = -1;
    std::size_t results = 0;
    std::vector<int> stations;
    friend bool operator==(const Board&, const Board&) = default;
};

inline Board board_of(Player& p) {
    Board b{p.phase(), p.game().turn, p.game().scores.size(), {}};
    for (auto& player : p.game().yut_players)
        for (auto& m : player.mals)
            b.stations.push_back(m.home() ? 99 : m.ui ? -9 : m.station());
    return b;
}

/// Two players on one service.
class Table {
  public:
    Table(Player& a, Player& b) : a_(a), b_(b) {}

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
    /// Both devices through the network start until play has begun.
    void start() {
        a_.open();
        b_.open();
        ASSERT_TRUE(step_until([&] { return a_.playing() && b_.playing(); }, 6000))
            << "A: " << a_.waiting_text() << " / B: " << b_.waiting_text();
    }
    /// The device of the player on turn.
    Player& on_turn() { return a_.on_turn() ? a_ : b_; }
    Player& other() { return a_.on_turn() ? b_ : a_; }
    /// Both devices show the same board at rest.
    bool settled() {
        const Board ba = board_of(a_);
        if (!(ba == board_of(b_))) return false;
        return ba.phase != "move_mal" && ba.phase != "throwing" && ba.phase != "check_yut" &&
               ba.phase != "wait_end";
    }
    /// One move of the player on turn, then both devices until they agree on a changed board,
    /// then a moment's thought: players do not send more than the service's rate allows.
    void act(const std::function<void(Player&)>& move) {
        const Board before = board_of(a_);
        if (slow_) {
            // A service in another process counts messages in wall time, whatever the frames.
            std::this_thread::sleep_until(last_move_ + kMoveSpacing);
            last_move_ = std::chrono::steady_clock::now();
        }
        move(on_turn());
        ASSERT_TRUE(step_until([&] { return settled() && !(board_of(a_) == before); }))
            << "stuck after a move in phase " << before.phase << warnings();
        step_until([] { return false; }, kThinkingFrames);
    }
    /// Plays to a winner: each seat forces its own result and moves its first free piece.
    void play_to_the_end(std::vector<int> result_by_seat) {
        // The winner's report ends its service session, which the other device may see as a
        // leave right after the victory: the decision is what ends the game.
        for (int i = 0; i < 2000 && !a_.game().f_decided(); ++i) {
            const std::string ph = a_.phase();
            const int result = result_by_seat.at(static_cast<std::size_t>(a_.game().turn));
            if (ph.rfind("info", 0) == 0 || ph == "-1") {
                act([](Player& p) { p.ok(); });
            } else if (ph == "throw") {
                act([result](Player& p) { p.force(result); });
            } else if (ph == "select_mal") {
                act([](Player& p) { p.touch_piece(p.first_free_piece()); });
            } else if (ph == "select_score") {
                act([](Player& p) { p.touch_slot(0); });
            } else {
                FAIL() << "stuck in phase " << ph << "; chat "
                       << ::testing::PrintToString(a_.chat()) << warnings();
            }
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(step_until([&] { return a_.game().f_decided() && b_.game().f_decided(); }))
            << warnings();
    }
    /// The two devices' recent warnings, for a failure's message.
    std::string warnings() {
        std::string out;
        for (Player* p : {&a_, &b_}) {
            out += p == &a_ ? "\nA (" : "\nB (";
            out += p->phase() + "):";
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
    static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }
    /// Wall time between two moves against partyd: its rate limit allows 30 messages a
    /// second, and a move sends two or three.
    static constexpr std::chrono::milliseconds kMoveSpacing{60};
    Player& a_;
    Player& b_;
    bool slow_ = false;
    std::chrono::steady_clock::time_point last_move_{};
};

}  // namespace yut_net_testing
