#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "games/puzzle/laboratory/c_game_11_lab_g.hpp"

namespace shell {
struct c_text;
struct c_ui_returnmenu;
}  // namespace shell

namespace games::laboratory {

/// The laboratory's controller on "Canvas": two to four players race through ten rounds to
/// bring their three tubes to the round's target by pouring and turning; the most rounds win.
class c_game_11_lab : public engine::Behaviour<c_game_11_lab> {
  public:
    /// Rounds in a game.
    static constexpr int kRounds = 10;
    /// The bar's share of a second that a round uses up: it empties in 40 s.
    static constexpr float kBarPerSecond = 0.025f;
    /// The six balls of every target, in the order they are placed.
    static constexpr std::array<int, 6> kTargetBalls{1, 1, 2, 2, 3, 3};

    /// "start", "play", "next" (between a time-out and the next round), "end".
    std::string phase = "start";
    /// Players, 2 to 4.
    int entry = 2;
    /// The round, 1..10; 0 before the first.
    int in_sample = 0;
    /// The next of audios.
    int in_wave = 0;
    /// The main camera's localisation.
    engine::Ref<shell::c_text> ct;
    /// The sound sources on the main camera's "as0".."as2", used in turn.
    std::vector<engine::Ref<engine::AudioSource>> audios;
    /// The panels in player order.
    std::vector<engine::Ref<c_game_11_lab_g>> c_players;
    /// The timer bar.
    engine::Ref<engine::Object> t_line;
    /// The end panel.
    engine::Ref<engine::Object> g_end;
    /// The way back that the end panel's button takes.
    engine::Ref<shell::c_ui_returnmenu> c_returnmenu;

    void start() override;
    void update() override;

    /// The next round: every panel reset, the bar full and green, a new target.
    void F_next();
    /// A new target for every panel.
    void F_sample();
    /// A five-slot part of the target keeps its balls in order and moves them to its start.
    void F_sample_sub(Content& in_all, int s, int e);
    /// The round goes to panel n (-1: nobody, the time ran out); then the next round or the end.
    void F_win_sample(int n);
    /// The end panel names every player with the highest score.
    void F_end();
    /// The end panel's button: back to the menu.
    void F_press_mainmenu();
    /// "wav/" + nm on the next of audios.
    void F_sound(std::string_view nm);
    std::string f_text(std::string_view key) const;

  private:
    void choose_layout();
    void run_bar();
    void read_developer_keys();
};

}  // namespace games::laboratory
