// Whole games from 1TOP to the winner: two players pitching to each other on one screen, and
// one player against the computer; and, run by name, the measure of seeded computer games.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "tests/games/table_baseball/table_baseball_fixture.hpp"
#include "tests/support/widget_click.hpp"

namespace table_baseball_testing {

namespace {

/// A zone's word, as the zones read their names.
std::string word_of(const std::string& name) {
    for (const char* w : {"strike", "ball", "foul", "out", "1run", "2run", "3run", "homerun"})
        if (name.find(w) != std::string::npos) return w;
    return name;
}

/// The ball in play as the frame began, and whether it had met the bat.
struct LiveBall {
    const engine::Object* ball = nullptr;
    bool hit = false;
    bool computer_bats = false;
};

/// Notes what the ball in play entering a zone was judged as (the zone's own component runs
/// first and may already have replaced it).
struct ZoneSpy : engine::Behaviour<ZoneSpy> {
    std::map<std::string, int>* seen = nullptr;
    LiveBall* live = nullptr;
    void on_trigger_enter(engine::Collider& other) override {
        if (!seen || !live || !live->ball || &other.object() != live->ball) return;
        ++(*seen)[std::string(live->computer_bats ? "computer: " : "player: ") +
                  (std::getenv("BY_ZONE") ? object().name() : word_of(object().name())) +
                  (live->hit ? " after contact" : "")];
        live->ball = nullptr;
    }
};

}  // namespace

class TableBaseballGame : public TableBaseballTest {
  protected:
    /// The pitching side's straight pitch on its half: the upper while player 1 bats.
    void pitch(float pull = 120, float side = 0) {
        const bool upper = game().p1turn;
        const glm::vec2 from = upper ? kUpper : kLower;
        this->pull(7, from, from + glm::vec2(side, upper ? pull : -pull));
    }
    /// Plays one pitch through and steps until its ball is replaced.
    void play_pitch() {
        step(25);
        pitch();
        ASSERT_TRUE(until_next_ball(4 * kSecond));
    }
    int play_until_decided(int pitches) {
        int n = 0;
        while (!game().gameend && n < pitches && !HasFatalFailure()) {
            play_pitch();
            ++n;
        }
        return n;
    }
};

TEST_F(TableBaseballGame, TheMenuStartsItForOneOrTwoPlayers) {
    struct Case {
        const char* button;
        int gametype;
    };
    for (Case c : {Case{"bu_1", 1}, Case{"bu_2", 2}}) {
        SCOPED_TRACE(c.button);
        device_language_ = "English";
        open_game("main", 2);
        for (const char* name : {"bu_game13", c.button, "bu_game_start"}) {
            testing_support::click_uncovered(device(), scene().find(name));
            step(3);
        }
        ASSERT_TRUE(until([&] { return scene().name() == "13"; }, 3 * kSecond));
        step();
        EXPECT_EQ(game().gametype, c.gametype);
        EXPECT_EQ(game().t_turn1->text, "1TOP");
        // The first pitch comes: from the computer, or from player 2's pull.
        if (c.gametype == 2) {
            step(25);
            pitch();
        }
        EXPECT_TRUE(until([&] { return game().deffentouch; }, kSecond));
        EXPECT_TRUE(until_next_ball(4 * kSecond));
    }
}

TEST_F(TableBaseballGame, TwoPlayersPlayAWholeGameToTheWinner) {
    // Player 1's first batter drives one over the fence; after that nobody swings, every
    // straight pitch is a strike, and each half ends in three strike-outs.
    step(25);
    into("homerun", true);
    const int pitches = play_until_decided(200);
    ASSERT_TRUE(game().gameend) << pitches << " pitches";
    // 1TOP to 3BOTTOM: six halves of nine strikes; 4TOP starts with player 1 ahead.
    EXPECT_EQ(pitches, 54);
    EXPECT_EQ(game().game_win, 1);
    EXPECT_EQ(game().score1p, 1);
    EXPECT_EQ(line(1), "YOU WIN!! 1 : 0");
    EXPECT_EQ(line(2), "YOU LOSE. 1 : 0");
    EXPECT_EQ(game().image1p->sprite_name(), "win");
    EXPECT_TRUE(game().image2p->object().active_in_hierarchy());
    EXPECT_TRUE(return_shown());
    step(game().kEndFrames);
    EXPECT_TRUE(game().lastbutton);
    EXPECT_FLOAT_EQ(time().time_scale(), 0.2f);
    // Frozen: a pull pitches nothing and the texts stay.
    const engine::Object* frozen = game().ball.get();
    pitch();
    step(kSecond);
    EXPECT_EQ(game().ball.get(), frozen);
    EXPECT_FALSE(game().deffentouch);
    EXPECT_EQ(line(1), "YOU WIN!! 1 : 0");
    EXPECT_EQ(settings().get_int("score"), 0);
}

class TableBaseballComputerGame : public TableBaseballGame {
  protected:
    void SetUp() override { open(1); }
    /// Player 1 takes every computer pitch and pitches straight to the computer; with homers
    /// set, each of player 1's halves starts with a home run.
    int play_against_the_computer(bool homers, int frames) {
        bool half_started = true;
        int n = 0;
        for (; n < frames && !game().gameend; ++n) {
            if (game().p1turn && half_started && homers && game().ball && !game().deffentouch) {
                into("homerun", true);
                half_started = false;
            }
            if (!game().p1turn) {
                half_started = true;
                if (!game().deffentouch && game().ball && n % 30 == 0) pitch();
            }
            step();
        }
        return n;
    }
};

TEST_F(TableBaseballComputerGame, BeatingTheComputerStoresTheBonusScore) {
    play_against_the_computer(true, 60 * kSecond * 20);
    ASSERT_TRUE(game().gameend);
    EXPECT_EQ(game().game_win, 1);
    EXPECT_GT(game().i_1pscore, 0);
    EXPECT_EQ(game().t_1pscore->text, "score:" + std::to_string(game().i_1pscore));
    EXPECT_EQ(settings().get_int("score"), 0);
    step(game().kEndFrames);
    EXPECT_EQ(settings().get_int("score"), game().i_1pscore);
    EXPECT_FLOAT_EQ(time().time_scale(), 0.2f);
}

TEST_F(TableBaseballComputerGame, LosingToTheComputerStoresNoScore) {
    play_against_the_computer(false, 60 * kSecond * 20);
    ASSERT_TRUE(game().gameend);
    EXPECT_EQ(game().game_win, 2);
    EXPECT_EQ(line(1).rfind("YOU LOSE.", 0), 0u);
    step(game().kEndFrames);
    EXPECT_TRUE(game().lastbutton);
    EXPECT_EQ(settings().get_int("score"), 0);
}

// Run by name: seeded computer games in which player 1 swings as the ball comes, with a pull
// and a moment of his own each time, and pitches with a pull and a sideways slip of his own;
// prints what the zones decided, the runs, and how long unhit pitches took to the plate.
TEST_F(TableBaseballComputerGame, DISABLED_SeededGamesMeasured) {
    const int games = std::getenv("GAMES") ? std::atoi(std::getenv("GAMES")) : 20;
    std::map<std::string, int> seen;
    LiveBall live;
    std::vector<int> pitch_frames;
    int runs = 0, decided = 0, halves = 0;
    for (int g = 0; g < games; ++g) {
        open(1, 100 + static_cast<std::uint64_t>(g));
        for (engine::Object* o : scene().find("zones")->children()) {
            auto& spy = o->add_component<ZoneSpy>();
            spy.seen = &seen;
            spy.live = &live;
        }
        engine::Random dice(static_cast<std::uint64_t>(g) + 7);
        const engine::Object* last_ball = nullptr;
        int pitched_at = -1, step_of_pull = 0, frames_of_ball = 0;
        bool timed = false;
        float swing_at = 0, pull = 0, side = 0;
        for (int f = 0; f < 60 * kSecond * 15 && !game().gameend; ++f) {
            play2_play& p = game();
            if (p.ball.get() != last_ball) {
                last_ball = p.ball.get();
                pitched_at = -1;
                timed = false;
                step_of_pull = 0;
                frames_of_ball = 0;
                swing_at = static_cast<float>(dice.range(-40, 10));
                pull = static_cast<float>(dice.range(40, 300));
                side = static_cast<float>(dice.range(-60, 61));
            }
            ++frames_of_ball;
            live = {p.ball.get(), p.bathit, !p.p1turn};
            const auto now = static_cast<int>(time().frame_count());
            if (p.deffentouch && pitched_at < 0) pitched_at = now;
            if (pitched_at >= 0 && !timed && p.ball && !p.bathit && ball_at().z < -56) {
                pitch_frames.push_back(now - pitched_at);
                timed = true;
            }
            const bool batting = p.p1turn && p.deffentouch;
            const bool pitching = !p.p1turn && !p.deffentouch && frames_of_ball > 25;
            if (batting || pitching) {
                const glm::vec2 to = kLower + glm::vec2(pitching ? side : 0, -pull);
                if (step_of_pull == 0) touch_down(3, kLower);
                if (step_of_pull == 1) touch_move(3, to);
                if (step_of_pull == 2 && (pitching || ball_at().z < swing_at)) touch_up(3, to);
                if (step_of_pull < 2 || (step_of_pull == 2 && (pitching || ball_at().z < swing_at)))
                    ++step_of_pull;
            }
            const float turn = p.turn;
            step();
            halves += game().turn != turn;
        }
        runs += game().score1p + game().score2p;
        decided += game().gameend;
    }
    int hr = 0;
    for (const auto& [what, n] : seen)
        if (what.find("homerun") != std::string::npos) hr += n;
    std::printf("%d games, %d decided, %d halves, %d runs, %d home runs\n", games, decided, halves,
                runs, hr);
    for (const auto& [what, n] : seen)
        std::printf("  %-34s %5d\n", what.c_str(), n);
    std::sort(pitch_frames.begin(), pitch_frames.end());
    if (!pitch_frames.empty())
        std::printf(
            "unhit pitch to the plate: %zu, shortest %.2f s, median %.2f s, longest %.2f s\n",
            pitch_frames.size(), pitch_frames.front() / 60.0,
            pitch_frames[pitch_frames.size() / 2] / 60.0, pitch_frames.back() / 60.0);
}

}  // namespace table_baseball_testing
