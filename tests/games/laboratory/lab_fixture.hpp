#pragma once
// The laboratory on the app's own headless device, driven through taps on the ball slots and
// arrows, and a small search for the pours and turns that bring a panel to a target.
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/laboratory/c_game_11_lab.hpp"
#include "games/puzzle/laboratory/c_game_11_lab_g.hpp"
#include "games/puzzle/laboratory/lab_assets.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace lab_testing {

using games::laboratory::c_game_11_lab;
using games::laboratory::c_game_11_lab_g;
using games::laboratory::Content;
using games::laboratory::kSlots;
using games::laboratory::kTubes;
using games::laboratory::Slots;

/// A panel's tubes as the player sees them: contents and which stand upside down.
struct Board {
    std::array<Slots, kTubes> tubes{};
    std::array<bool, kTubes> down{};

    static Board start() { return {{{{1, 1, 0, 0, 0}, {2, 2, 0, 0, 0}, {3, 3, 0, 0, 0}}}, {}}; }
    Content content() const {
        Content c{};
        for (int t = 0; t < kTubes; ++t)
            for (int k = 0; k < kSlots; ++k)
                c[static_cast<std::size_t>(t * kSlots + k)] =
                    tubes[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
        return c;
    }
    std::string key() const {
        std::string s;
        for (int v : content())
            s += std::to_string(v);
        for (bool d : down)
            s += d ? 'd' : 'u';
        return s;
    }
};

/// A pour of the balls from slot `slot` of tube `from` up into tube `to`, or a turn of `from`.
struct Move {
    bool turn = false;
    int from = 0;
    int slot = 0;
    int to = 0;
};

/// The rules as a player learns them, to plan with: a pour takes the ball tapped and those
/// above it, topmost first into the lowest free slot, as many as fit; a turn reverses a tube's
/// balls to its new bottom; upside-down tubes neither give nor take.
inline std::optional<Board> apply(Board b, const Move& m) {
    auto& from = b.tubes[static_cast<std::size_t>(m.from)];
    if (m.turn) {
        Slots r{};
        std::size_t n = 0;
        for (int k = kSlots - 1; k >= 0; --k)
            if (from[static_cast<std::size_t>(k)]) r[n++] = from[static_cast<std::size_t>(k)];
        from = r;
        b.down[static_cast<std::size_t>(m.from)] = !b.down[static_cast<std::size_t>(m.from)];
        return b;
    }
    auto& to = b.tubes[static_cast<std::size_t>(m.to)];
    if (m.from == m.to || b.down[static_cast<std::size_t>(m.from)] ||
        b.down[static_cast<std::size_t>(m.to)] || from[static_cast<std::size_t>(m.slot)] == 0)
        return std::nullopt;
    bool moved = false;
    for (int k = kSlots - 1; k >= m.slot; --k) {
        int& v = from[static_cast<std::size_t>(k)];
        if (!v) continue;
        auto hole = std::find(to.begin(), to.end(), 0);
        if (hole == to.end()) break;
        *hole = v, v = 0, moved = true;
    }
    if (!moved) return std::nullopt;
    return b;
}

/// The fewest moves (at least one) from b to a board showing the target.
inline std::vector<Move> plan(const Board& b, const Content& target) {
    std::vector<Move> moves;
    for (int f = 0; f < kTubes; ++f) {
        moves.push_back({true, f, 0, 0});
        for (int k = 0; k < kSlots; ++k)
            for (int t = 0; t < kTubes; ++t)
                moves.push_back({false, f, k, t});
    }
    // How each board was first reached: the board before it and the move.
    std::map<std::string, std::pair<std::string, Move>> came;
    auto path_to = [&](std::string key, const Move& last) {
        std::vector<Move> path{last};
        for (; key != b.key(); key = came.at(key).first)
            path.insert(path.begin(), came.at(key).second);
        return path;
    };
    std::deque<Board> queue{b};
    while (!queue.empty()) {
        const Board at = queue.front();
        queue.pop_front();
        for (const Move& m : moves) {
            const auto next = apply(at, m);
            if (!next) continue;
            if (next->content() == target) return path_to(at.key(), m);
            if (next->key() == b.key() || came.count(next->key())) continue;
            came[next->key()] = {at.key(), m};
            queue.push_back(*next);
        }
    }
    return {};
}

class LaboratoryTest : public testing_support::GameSceneTest {
  public:
    void start(int players, std::uint64_t seed = 1) { open_game("11", players, seed); }
    c_game_11_lab& game() { return *scene().find("Canvas")->get_component<c_game_11_lab>(); }
    c_game_11_lab_g& panel(int p) { return *game().c_players.at(static_cast<std::size_t>(p)); }
    engine::Object& part(int p, const std::string& path) {
        engine::Object* o = panel(p).object().find_child("group/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    engine::Object& ball(int p, int t, int k) {
        return part(p, "tube" + std::to_string(t) + "/axis/ball" + std::to_string(k));
    }
    std::string arrow(int p, int t) {
        return part(p, "arrow" + std::to_string(t))
            .get_component<engine::ui::Image>()
            ->sprite_name();
    }
    std::string mark(int p) { return panel(p).im_player_info->sprite_name(); }
    Slots tube(int p, int t) { return panel(p).c_tubes.at(static_cast<std::size_t>(t)).in_balls; }
    std::string end_text() {
        return scene().find("Canvas/g_end/g_end_text")->get_component<engine::ui::Text>()->text;
    }

    /// Steps until the ready marks have faded and round 1 is played.
    void until_play() {
        for (int i = 0; i < 400 && game().phase != "play"; ++i)
            step();
        ASSERT_EQ(game().phase, "play");
    }
    /// Steps until a condition holds, at most a number of frames.
    bool until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i)
            step();
        return done();
    }
    /// Steps until the panel has no turn and no pour picture under way.
    void settle(int p) {
        ASSERT_TRUE(until([&] { return !panel(p).c_tube_rotation && panel(p).fl_hori_time == 0; }));
    }
    void click(engine::Object& o) {
        testing_support::click_uncovered(device(), &o);
        step(2);
    }
    void tap_ball(int p, int t, int k) { click(ball(p, t, k)); }
    void tap_arrow(int p, int t) { click(part(p, "arrow" + std::to_string(t))); }
    /// A pour as a player makes it: the ball, then the arrow (or a slot) of the tube poured into.
    void pour(int p, int from, int slot, int to, bool by_slot = false) {
        tap_ball(p, from, slot);
        if (by_slot) {
            tap_ball(p, to, kSlots - 1);
        } else {
            tap_arrow(p, to);
        }
    }
    void turn(int p, int t) {
        tap_arrow(p, t);
        settle(p);
    }
    /// The target as the panel's sample pictures show it.
    Content shown_target(int p) {
        Content c{};
        const auto& colours = panel(p).c_tubes[0].c_balls;
        for (int i = 0; i < games::laboratory::kValues; ++i) {
            const glm::vec4 col =
                part(p, "sample/" + std::to_string(i)).get_component<engine::ui::Image>()->color;
            for (int v = 0; v < games::laboratory::kColours; ++v)
                if (col == colours[static_cast<std::size_t>(v)]) c[static_cast<std::size_t>(i)] = v;
        }
        return c;
    }
    Board board(int p) {
        Board b;
        for (int t = 0; t < kTubes; ++t) {
            b.tubes[static_cast<std::size_t>(t)] = tube(p, t);
            b.down[static_cast<std::size_t>(t)] =
                panel(p).c_tubes[static_cast<std::size_t>(t)].bo_rotate;
        }
        return b;
    }
    /// Plays the moves on panel p through its taps, pours alternately by arrow and by slot.
    void play(int p, const std::vector<Move>& moves) {
        bool by_slot = false;
        for (const Move& m : moves) {
            settle(p);
            if (m.turn) {
                turn(p, m.from);
            } else {
                pour(p, m.from, m.slot, m.to, by_slot);
                by_slot = !by_slot;
            }
        }
    }
    /// Every panel gets this target for the round being played.
    void set_target(const Content& target) {
        for (auto& p : game().c_players)
            p->F_sample(target, game().in_sample);
    }
};

}  // namespace lab_testing
