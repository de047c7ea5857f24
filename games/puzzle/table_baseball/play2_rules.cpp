// Table baseball's rules: the count and its lamps, walks, outs, hits and home runs with their
// runners, runs and the bonus score, half innings and the end. Once the game is decided no
// event changes the count, the runs, the bonus or the messages any more.
#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"
#include "games/puzzle/table_baseball/text_print.hpp"
#include "shell/back/c_ui_returnmenu.hpp"

namespace games::table_baseball {

namespace {

constexpr glm::vec4 kLampOff{0.55f, 0.55f, 0.55f, 1};
constexpr glm::vec4 kLampOn{0.95f, 0.12f, 0.1f, 1};
constexpr float kEndTimeScale = 0.2f;

void play(const engine::Ref<engine::AudioSource>& source) {
    if (auto* s = source.get()) s->play();
}

}  // namespace

void play2_play::set_lamp(const ImageRef& lamp, bool on) {
    if (auto* image = lamp.get()) image->color = on ? kLampOn : kLampOff;
}

// Lamp i is lit while the count is above i: at two balls, lamps 0 and 1 are on and lamp 2 is off.
// Both players' halves show the same count.
void play2_play::show_counts() {
    for (Lamps* l : {&r1, &r2}) {
        for (std::size_t i = 0; i < l->strike.size(); ++i)
            set_lamp(l->strike[i], c_strike > static_cast<int>(i));
        for (std::size_t i = 0; i < l->ball.size(); ++i)
            set_lamp(l->ball[i], c_ball > static_cast<int>(i));
        for (std::size_t i = 0; i < l->out.size(); ++i)
            set_lamp(l->out[i], c_out > static_cast<int>(i));
    }
}

// The third strike goes to f_out, which also clears the count. from_foul holds back the strike
// message so that "FOUL" stays in place.
void play2_play::f_strike(bool from_foul) {
    if (gameend) return;
    ++c_strike;
    if (c_strike >= 3) {
        f_out(1);
        return;
    }
    if (!from_foul && c_text) c_text->f_print(c_text->fl("STRIKE!"));
    show_counts();
}

// Judges a pitch by what the bat did: a hit ball is a foul, a missed swing a strike, and a pitch
// left alone a ball. f_ball and f_foul call each other, but on opposite values of bathit, so the
// calls cannot go round in a circle.
void play2_play::f_ball() {
    if (gameend) return;
    if (bathit) {
        f_foul();
        return;
    }
    if (batswing) {
        f_strike();
        return;
    }
    ++c_ball;
    if (c_ball >= 4) {
        f_4ball();
        return;
    }
    if (c_text) c_text->f_print(c_text->fl("BALL"));
    show_counts();
}

void play2_play::f_foul() {
    if (gameend) return;
    if (bathit) {
        if (c_text) c_text->f_print(c_text->fl("FOUL"));
        // A foul is a strike, but never the third.
        if (c_strike < 2) f_strike(true);
    } else {
        f_ball();
    }
    f_1pscore(1);
}

void play2_play::f_4ball() {
    if (gameend) return;
    f_reset_count(false);
    if (c_text) c_text->f_print(c_text->fl("4BALL"), kBlue);
    bool placed = false;
    // Filling the lowest empty base is the same as pushing the forced runners on. With first and
    // third taken, {1,0,1} becomes {1,1,1}; with second alone taken, {0,1,0} becomes {1,1,0}.
    for (int b = 0; b < 3 && !placed; ++b)
        if (runner[static_cast<std::size_t>(b)] == 0) {
            runner[static_cast<std::size_t>(b)] = 1;
            placed = true;
        }
    // With the bases full the runner from third walks home and they stay full.
    if (!placed) f_score(false);
    // Moves the order on before newbatter reads it; otherwise the same batter would come up again.
    next_batter();
    newbatter();
    showrunner();
    f_1pscore(5);
}

void play2_play::f_out(int n) {
    if (gameend) return;
    // Has to come before changeupdown, which flips p1turn: after that, the other side's order
    // would be advanced.
    next_batter();
    ++c_out;
    if (c_out >= 3) {
        if (c_text) c_text->f_print(c_text->fl("3OUT Change!!"), kBlue);
        changeupdown();
        return;
    }
    if (c_text) c_text->f_print(c_text->fl(n == 1 ? "3Strike OUT!!" : "OUT!"), kRed);
    if (n == 1) play(a_oh);
    f_reset_count(false);
}

void play2_play::f_anta(int n) {
    if (gameend || n < 1 || n > 3) return;
    f_reset_count(false);
    if (c_text) c_text->f_print(std::to_string(n) + c_text->fl("BH!!"), kBlue);
    // Runs from third base down so that a runner just moved is not met again. A double with
    // {1,1,0}: the runner on second scores, the one from first reaches third, and the batter takes
    // second, leaving {0,1,1}.
    for (int b = 2; b >= 0; --b) {
        auto& base = runner[static_cast<std::size_t>(b)];
        if (base == 0) continue;
        base = 0;
        if (b + n > 2)
            f_score(false);
        else
            runner[static_cast<std::size_t>(b + n)] = 1;
    }
    runner[static_cast<std::size_t>(n - 1)] = 1;
    next_batter();
    newbatter();
    showrunner();
    f_1pscore(10 * n);
}

// The runners' runs are added directly and the batter's goes through f_score, so the score line
// and the check for a decided game see the full total. With two on base that is 2 + 1 = 3 runs.
// Against the computer, player 1 gets 10 bonus points from f_score and 100 here.
void play2_play::f_homerun() {
    if (gameend) return;
    f_reset_count(false);
    play(a_wow);
    for (int b = 0; b < 3; ++b) {
        auto& base = runner[static_cast<std::size_t>(b)];
        if (base == 0) continue;
        base = 0;
        ++(p1turn ? score1p : score2p);
    }
    f_score(true);
    showrunner();
    next_batter();
    // Replaces the ball and clears bathit, so watch_ball does not report the same home run in the
    // next frame.
    f_reset();
    F_particle("p_particle2", {0, 20, 0}, glm::vec3(0), 0.5f);
    F_particle("p_particle", {0, 20, 0}, glm::vec3(0), 0.5f);
    f_1pscore(100);
}

// Settles a pitch whose clock ran out: a hit ball that brought no other result is an out, a missed
// swing a strike, anything else a ball. The reset comes last because it clears the flags tested
// here.
void play2_play::f_caloldball() {
    if (bathit)
        f_out(2);
    else if (batswing)
        f_strike();
    else
        f_ball();
    f_reset();
}

// With o true, for a change of sides, the outs and the bases are cleared as well; otherwise just
// strikes and balls.
void play2_play::f_reset_count(bool o) {
    c_strike = 0;
    c_ball = 0;
    if (o) {
        c_out = 0;
        runner = {0, 0, 0, 0};
        showrunner();
    }
    show_counts();
}

std::string play2_play::score_line() const {
    return "1P " + std::to_string(score1p) + " : " + std::to_string(score2p) + " 2P";
}

// Adds one run for the side at bat, so a play that brings in several has to call it once per run
// or add the others beforehand.
void play2_play::f_score(bool homerun) {
    if (gameend) return;
    if (p1turn) {
        ++score1p;
        f_1pscore(10);
    } else {
        ++score2p;
    }
    const std::string line = score_line();
    if (t_score1) t_score1->text = line;
    if (t_score2) t_score2->text = line;
    if (c_text) {
        if (homerun)
            c_text->f_print(c_text->fl("HOMERUN!!!"), line, kBlue);
        else
            c_text->f_print(line, kBlue);
    }
    // A lead taken in a late bottom half ends the game at once.
    if (!p1turn && turn >= static_cast<float>(i_lastturn) && score2p > score1p) game_finish(2);
}

// Counts in a game against the computer, while player 1 bats and the game is undecided; any other
// call is dropped, so callers need not check.
void play2_play::f_1pscore(int v) {
    if (gameend || gametype != 1 || !p1turn) return;
    i_1pscore += v;
    if (t_1pscore) t_1pscore->text = "score:" + std::to_string(i_1pscore);
}

void play2_play::next_batter() {
    int& n = p1turn ? batternumber1p : batternumber2p;
    // Stays within 1..9: 8 becomes 9, and 9 becomes 9 % 9 + 1 = 1.
    n = n % 9 + 1;
}

void play2_play::changeupdown() {
    if (gameend) return;
    // Flipped first, because the camera angle and the redrawn runners depend on the new side.
    p1turn = !p1turn;
    if (auto* cam = maincam.get())
        cam->transform().set_local_euler_angles({90, 0, p1turn ? 0.0f : 180.0f});
    f_reset_count(true);
    f_turn();
}

// Starts the next half inning: turn 2.5 is the top of the third and 3.0 its bottom, both rounded
// up to inning 3. From i_lastturn on, a lead can end the game here: player 2's as a bottom half
// begins, player 1's once a bottom half is over. A tie plays on.
void play2_play::f_turn() {
    if (gameend) return;
    turn += 0.5f;
    const bool top = std::fmod(turn, 1.0f) != 0;
    const int inning = static_cast<int>(std::ceil(turn));
    if (turn >= static_cast<float>(i_lastturn)) {
        if (top && score1p > score2p) game_finish(1);
        if (!top && score2p > score1p) game_finish(2);
    }
    // game_finish above may have just ended the game, and its message must not be followed by an
    // inning label.
    if (gameend || !c_text) return;
    const std::string label = std::to_string(inning) + c_text->fl(top ? "TOP" : "BOTTOM");
    if (t_turn1) t_turn1->text = label;
    if (t_turn2) t_turn2->text = label;
    c_text->f_print_after(label);
}

void play2_play::game_finish(int n) {
    if (gameend) return;
    game_win = n;
    play(a_wow);
    F_particle("p_flower", glm::vec3(0), glm::vec3(0), 2);
    F_particle("p_particle2", {0, 20, 0}, glm::vec3(0), 0.5f);
    F_particle("p_particle", {0, 20, 0}, glm::vec3(0), 0.5f);
    if (auto* i = image1p.get()) {
        i->set_sprite(n == 1 ? win : lose);
        i->object().set_active(true);
    }
    if (auto* i = image2p.get()) {
        i->set_sprite(n == 2 ? win : lose);
        i->object().set_active(true);
    }
    // Player 1's runs come first in both messages. At 4 to 2 with n 1 they read "YOU WIN!! 4 : 2"
    // and "YOU LOSE. 4 : 2".
    const std::string runs = " " + std::to_string(score1p) + " : " + std::to_string(score2p);
    if (c_text)
        c_text->f_print_end((n == 1 ? "YOU WIN!!" : "YOU LOSE.") + runs,
                            (n == 2 ? "YOU WIN!!" : "YOU LOSE.") + runs, true);
    // From here the rule operations return at once, while update keeps playing for kEndFrames
    // frames before it calls f_gameend.
    gameend = true;
    if (engine::Object* back = scene().find("g_returnmenu"))
        if (auto* r = back->get_component<shell::c_ui_returnmenu>()) r->f_show_returnbutton();
}

// Freezes play once: with lastbutton set, update stops after the developer keys and f_is_live_ball
// rejects every ball. The bonus score is stored when player 1 has beaten the computer, and not
// otherwise.
void play2_play::f_gameend() {
    if (lastbutton) return;
    if (gametype == 1 && game_win == 1) settings().set_int("score", i_1pscore);
    time().set_time_scale(kEndTimeScale);
    lastbutton = true;
}

}  // namespace games::table_baseball
