// The computer player of a game against the computer: it closes its messages, throws with the
// force circle at the screen centre and moves by the first non-empty bucket of candidates.
#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace games::yut {

namespace {

// Plays the computer's turn as coroutines with random pauses. Closing an info box starts the turn
// routine when its text calls for a throw or a move. A throw is a press and release at the screen
// centre; a move comes from a ranked candidate list, where the lowest bucket number wins and
// chance decides within it. The turn is checked again after the pauses, since play may have moved
// on.
constexpr const char* kThrow = "윷을던지세요";
// The phase texts are compared as whole strings, so they must equal the assigned ones exactly,
// without spaces.
constexpr const char* kMove = "말을움직이세요";
constexpr const char* kCaught = "상대말을잡았습니다";

/// The station a piece counts as standing on: station 0 in the panel, home or carried.
int counted_station(const yut_mal& m) {
    // Such a piece can't be caught on the board, so it must not match a target other than station
    // 0.
    return m.ui || m.home() || m.parent ? 0 : m.station();
}

}  // namespace

float c_game_9_yut::f_u() {
    return cn ? random().range(cn->ai_min, cn->ai_max) : 1.0f;
}

engine::Routine c_game_9_yut::IE_info_ok() {
    log().info("IE_info_ok Phase_ai : " + phase_ai);
    co_await engine::wait_real_seconds(f_u());
    F_info_hide_act();
    // Tested after the box is hidden, so a phase changed by hiding it counts. Other texts are just
    // closed.
    if ((phase_ai == kThrow || phase_ai == kMove || phase_ai == kCaught) && f_ai_on_turn())
        start_routine(IE_ai());
}

engine::Routine c_game_9_yut::IE_ai() {
    log().info("Phase_ai : " + phase_ai);
    co_await engine::wait_real_seconds(f_u());
    if (!f_ai_on_turn() || phase == "info_victory" || phase == "end") co_return;
    if (phase_ai == kThrow || phase_ai == kCaught) {
        F_pan_start_act(v_screen);
        co_await engine::wait_real_seconds(f_u() * 0.5f);
        F_pan_end(v_screen);
        co_return;
    }
    if (phase_ai != kMove) co_return;
    std::vector<Candidate> all = f_ai_candidates();
    for (int bucket = 0; bucket <= 6; ++bucket) {
        std::vector<Candidate> in;
        for (auto& c : all)
            if (c.bucket == bucket) in.push_back(c);
        if (in.empty()) continue;
        // Used as an index, so the range must exclude its upper bound. A candidate listed several
        // times is drawn more often.
        const int n1 = random().range(0, static_cast<int>(in.size()));
        Candidate chosen = in[static_cast<std::size_t>(n1)];
        log().info("lo[n1][2] : " + std::to_string(chosen.bucket) +
                   "      n1 : " + std::to_string(n1));
        if (!chosen.object) co_return;
        F_select_mal(*chosen.object);
        co_await engine::wait_real_seconds(f_u());
        const int q = chosen.position;
        // The queue may have shrunk during the pause.
        if (q >= static_cast<int>(scores.size())) co_return;
        // With eight or more results the chosen one may lie outside the panel's window.
        if (q < in_score_ini || q >= in_score_ini + 7) F_show_score(q, true);
        // The panel takes a slot, not a queue position: with the window starting at 2, position 5
        // is slot 3.
        F_press_score_act(q - in_score_ini);
        co_return;
    }
}

std::vector<c_game_9_yut::Candidate> c_game_9_yut::f_ai_candidates() {
    std::vector<Candidate> out;
    // The rival is seat 1 - aiturn, so only seats 0 and 1 work.
    if (!cn || cn->aiturn < 0 || cn->aiturn > 1 || yut_players.size() < 2 || scores.empty())
        return out;
    auto& mine = yut_players[static_cast<std::size_t>(cn->aiturn)].mals;
    auto& theirs = yut_players[static_cast<std::size_t>(1 - cn->aiturn)].mals;
    // Position of the first largest result: for 2, 5, 5 it is 1.
    const int a = static_cast<int>(std::max_element(scores.begin(), scores.end()) - scores.begin());
    const bool all_in_panel = std::all_of(
        mine.begin(), mine.end(), [](const yut_mal& m) { return m.g_ui && m.g_ui->active_self(); });
    if (all_in_panel) {
        auto& m = mine[static_cast<std::size_t>(random().range(0, static_cast<int>(mine.size())))];
        out.push_back({m.g_ui, a, 0});
        return out;
    }
    for (auto& p : mine) {
        if (p.parent) continue;
        for (auto& q : theirs) {
            for (int l = 0; l < static_cast<int>(scores.size()); ++l) {
                const int r = scores[static_cast<std::size_t>(l)];
                const int to = p.in_course_current + r;
                // A move past the course's end is skipped here, but the piece still gets a
                // fallback candidate below.
                const int length = static_cast<int>(p.course->size());
                // A back-do from index 0 has no station before it.
                if (p.home() || (p.ui && r == -1) || to >= length || to < 0) continue;
                const int d = (*p.course)[static_cast<std::size_t>(to)];
                if (d == counted_station(q)) out.push_back({p.root, l, 1});
                if (((d == 5 || d == 10) && p.course == in_cource0) ||
                    (d == 52 && p.course == in_cource1))
                    out.push_back({p.root, l, 2});
                // This test doesn't depend on the result being tried, so it spends the largest
                // one.
                if (p.course == q.course && !p.ui && !q.ui &&
                    p.in_course_current - q.in_course_current <= 3)
                    out.push_back({p.root, a, 3});
                for (auto& other : mine)
                    if (&other != &p && !other.parent && other.station() == d)
                        out.push_back({p.root, l, 4});
            }
        }
    }
    // The fallback gives each piece neither home nor carried one candidate, so a move is found
    // even when no earlier bucket applies.
    for (auto& p : mine) {
        if (p.home() || p.parent) continue;
        out.push_back({p.root, a, p.ui && a < 4 ? 6 : 5});
    }
    return out;
}

}  // namespace games::yut
