#pragma once
// Yut over the network on the two-device table: a yut player's hands (the info box's OK, the
// throw, the pieces and the result slots) and the board both devices must agree on.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "tests/support/network_game_fixture.hpp"

namespace yut_net_testing {

using games::yut::c_game_9_yut;
using games::yut::yut_mal;
using net_testing::in_process_service;
using net_testing::kHearts;
using net_testing::partyd_service;
using net_testing::Service;

/// What both devices must agree on between two moves.
struct Board {
    std::string phase;
    int turn = -1;
    std::size_t results = 0;
    std::vector<int> stations;
    friend bool operator==(const Board&, const Board&) = default;
};

/// One yut player's device in network mode for two players.
class Player : public net_testing::Player {
  public:
    Player(const Service& service, std::uint64_t seed) : net_testing::Player(service, seed, "9") {}

    c_game_9_yut& game() { return game_as<c_game_9_yut>(); }
    const std::string& phase() { return game().phase; }
    const std::vector<std::string>& st_winnners() { return game().st_winnners; }

    Board board() {
        Board b{phase(), game().turn, game().scores.size(), {}};
        for (auto& player : game().yut_players)
            for (auto& m : player.mals)
                b.stations.push_back(m.home() ? 99 : m.ui ? -9 : m.station());
        return b;
    }
    /// Nothing under way: no throw, no reading, no walk, no wait for the other's "end".
    static bool at_rest(const Board& b) {
        return b.phase != "move_mal" && b.phase != "throwing" && b.phase != "check_yut" &&
               b.phase != "wait_end";
    }

    // A player's hands: each queues input for the next frame and does not step.
    void ok() { click_widget(scene().find("Canvas/im_info/Button")); }
    /// The finger on the board, or off it.
    void press_board() { pointer(engine::InputEvent::Type::MouseDown); }
    void release_board() { pointer(engine::InputEvent::Type::MouseUp); }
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
    /// A piece to move as a player keen to finish picks it: one that reaches home or joins
    /// another of its own, else the one furthest along the board, else one from the panel.
    int piece_to_move() {
        auto& mals = game().yut_players.at(static_cast<std::size_t>(game().turn)).mals;
        int furthest = -1;
        for (int k = 0; k < 4; ++k) {
            const yut_mal& m = mals[static_cast<std::size_t>(k)];
            if (m.home() || m.parent) continue;
            const int result = result_for(m);
            if (m.ui && result == -1) continue;
            const int to = destination(m, result);
            for (int j = 0; j < 4; ++j)
                if (j != k && mals[static_cast<std::size_t>(j)].free_on_board() &&
                    mals[static_cast<std::size_t>(j)].station() == to)
                    return k;
            if (m.ui) continue;
            if (to == -1) return k;
            if (furthest < 0 ||
                m.in_course_current > mals[static_cast<std::size_t>(furthest)].in_course_current)
                furthest = k;
        }
        return furthest >= 0 ? furthest : first_free_piece();
    }
    /// The slot to spend on the chosen piece: a back-do cannot bring one out of the panel.
    int slot_to_spend() {
        yut_mal* p = game().selected();
        return p ? slot_for(*p) : 0;
    }

  private:
    /// The first shown slot whose result can move the piece.
    int slot_for(const yut_mal& m) {
        const auto& scores = game().scores;
        const int first = game().in_score_ini;
        if (m.ui)
            for (int slot = 0; slot < 7 && first + slot < static_cast<int>(scores.size()); ++slot)
                if (scores[static_cast<std::size_t>(first + slot)] != -1) return slot;
        return 0;
    }
    int result_for(const yut_mal& m) {
        const std::size_t q = static_cast<std::size_t>(game().in_score_ini + slot_for(m));
        return q < game().scores.size() ? game().scores[q] : 0;
    }
    /// The station the piece reaches with the result on its present course; -1 home.
    int destination(const yut_mal& m, int result) {
        const games::yut::Course& course = m.ui ? game().in_cource0 : m.course;
        const int to = (m.ui ? 0 : m.in_course_current) + result;
        if (!course || to < 0) return -2;
        return to < static_cast<int>(course->size()) ? (*course)[static_cast<std::size_t>(to)] : -1;
    }

    void pointer(engine::InputEvent::Type type) {
        device().input().push({type, engine::Key::None, 0, 0, glm::vec2(640, 300), {}});
    }
};

/// Two yut players on one service.
class Table : public net_testing::Table<Player> {
  public:
    /// Decisions in a long game with captures, and then some.
    static constexpr int kDecisions = 3000;

    using net_testing::Table<Player>::Table;

    /// The player on turn throws as a player does: presses the board, holds until the force
    /// circle has grown a while, and lets go.
    void throw_sticks(int hold_frames = 24) {
        act([&](Player& p) {
            p.press_board();
            ASSERT_TRUE(step_until([&] { return static_cast<bool>(p.game().g_circle); }))
                << "no force circle" << warnings();
            step(hold_frames);
            p.release_board();
        });
    }
    /// One decision of the player on turn in the phase both devices show; false when the
    /// phase asks for none.
    bool play_one(const std::function<void(Player&)>& throw_move) {
        const std::string ph = a().phase();
        if (ph.rfind("info", 0) == 0 || ph == "-1") {
            act([](Player& p) { p.ok(); });
        } else if (ph == "throw") {
            throw_move(on_turn());
        } else if (ph == "select_mal") {
            act([](Player& p) { p.touch_piece(p.piece_to_move()); });
        } else if (ph == "select_score") {
            act([](Player& p) { p.touch_slot(p.slot_to_spend()); });
        } else {
            return false;
        }
        return true;
    }
    /// Plays to a winner with real throws.
    void play_to_the_end() {
        // The winner's report ends its service session, which the other device may see as a
        // leave right after the victory: the decision is what ends the game.
        for (int i = 0; i < kDecisions && !a().game().f_decided(); ++i) {
            if (!play_one([&](Player&) { throw_sticks(); })) {
                FAIL() << "stuck in phase " << a().phase() << "; chat "
                       << ::testing::PrintToString(a().chat()) << warnings();
            }
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_TRUE(step_until([&] { return a().game().f_decided() && b().game().f_decided(); }))
            << warnings();
    }
};

}  // namespace yut_net_testing
