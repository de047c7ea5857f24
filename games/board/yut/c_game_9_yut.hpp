#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "games/board/yut/yut_records.hpp"
#include "games/common/rest_watch.hpp"
#include "network/game/networked_game.hpp"

namespace engine {
class Object;
class Transform;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace shell {
struct c_text;
struct c_ui_back;
}  // namespace shell

namespace network {
class c_game_networkplay;
namespace relay {
struct Message;
}
}  // namespace network

namespace games::yut {

/// The result the four sticks show: a stick counts when its "bow" lies below its "plate";
/// none counting is 5, the marked stick "3" counting alone is -1 (back-do).
int read_sticks(const std::array<engine::Ref<engine::Object>, 4>& sticks);

/// Yut's controller on "Canvas": the board, the courses and every rule that moves a piece,
/// the phases of a turn with the info box, the panel buttons and the developer keys.
/// Every device runs the rules on the same inputs, so nothing here draws random numbers but
/// the throw and the explosion's turn.
class c_game_9_yut : public engine::Behaviour<c_game_9_yut>, public network::networked_game {
  public:
    // Scene-set arrays.
    /// The back dialog; touches wait while it is open.
    engine::Ref<shell::c_ui_back> c_back;
    /// The network-play object; switched off in local play.
    engine::Ref<network::c_game_networkplay> cn;
    /// The four player panels by seat.
    std::array<engine::Ref<engine::Object>, 4> g_s;
    /// The two result panels: seats 0 and 1 share the first, seats 2 and 3 the second.
    std::array<engine::Ref<engine::Object>, 2> g_0s;

    /// Players in this game (stored "player").
    int entry = 2;
    /// Seat on turn; -1 before the first turn.
    int turn = -1;
    /// Steps still to walk; -1 during a back-do step; 0 once the move has ended.
    int in_move_mal_score = 0;
    /// Number of the chosen piece.
    int in_selected_mal_index = 0;
    /// Next sound source (0 or 1).
    int in_wave = 0;
    /// Time of the last throw (scaled seconds).
    double fl_throw_time = 0;
    /// A panel piece is held: board touches are ignored.
    bool bo_button_touch = false;
    /// Face-to-face layout for seats 2 and 3.
    bool bo_toui = false;
    std::string phase = "ready";
    /// What the computer player does next.
    std::string phase_ai;
    /// The force circle while a throw is aimed.
    engine::Ref<engine::Object> g_circle;
    /// The result queue of the player on turn, in throw order.
    std::vector<int> scores;
    /// Queue position shown in the result panel's first slot.
    int in_score_ini = 0;
    /// The panels by seat (entry of them).
    std::vector<yut_player> yut_players;
    /// The four sticks and throw points.
    std::array<engine::Ref<engine::Object>, 4> t_yuts;
    std::array<engine::Ref<engine::Object>, 4> t_throws;
    /// The sticks' rest test since the last throw.
    games::common::RestWatch yut_rest;
    /// The five course tables (main ring, diagonal one, diagonal two, centre home, back-do
    /// out of station 0).
    Course in_cource0, in_cource1, in_cource2, in_cource3, in_cource4;
    /// Half the screen in whole pixels.
    glm::vec2 v_screen{0};

    c_game_9_yut();

    void start() override;
    void update() override;

    // Rules.
    /// Reads the sticks (or takes cheat below 100 as the result), queues and announces it.
    void F_check_yut_act(int cheat);
    /// Chooses a piece by its panel object or its board piece.
    void F_select_mal(engine::Object& o);
    /// Spends the result in slot idx of the result panel on the chosen piece.
    void F_press_score_act(int idx);
    /// Scrolls the result panel: 0 back, 1 forward.
    void F_up_arrow_act(int d);
    /// Redraws the result panel of the seat on turn.
    void F_show_score(int ini, bool show);
    void F_clear_scorepan();
    /// Stops the selection animation of the current player's pieces.
    void F_reset_mal();
    /// Capture: q and what it carries go back to their owner's panel.
    void F_kill_mal(yut_mal& q);
    /// The explosion of a board piece, in the piece's colour.
    void F_yut_exp(engine::Object& t);
    void F_end();

    // Turn flow.
    void F_next_turn(int directnext);
    void F_info(const std::string& text, bool ok);
    /// OK of the info box.
    void F_info_hide();
    void F_info_hide_act();
    /// Start button of the option screen (three or four players).
    void F_press_start();
    /// The face-to-face toggle.
    void F_press_toui(bool on);
    void F_check_yut(int cheat = 100);
    void F_pan_start(glm::vec2 at);
    void F_pan_start_act(glm::vec2 at);
    void F_pan_end(glm::vec2 at);
    void F_pan_end_act(const std::vector<float>& fields);
    void F_throw_yut(const std::vector<float>& fields);
    bool F_check_yut_pos();
    void F_freeze_yut(bool p);
    void F_select_mal_act(glm::vec2 at);
    /// The object under a screen point seen by the main camera.
    engine::Object* F_raycast(glm::vec2 at);

    // Panel buttons.
    void F_press_button();
    /// A press on a panel piece counts only while a piece or a result is being chosen.
    bool f_takes_press() const;
    /// Each seat's panel shows its name (f_seat_name).
    void f_name_panels();
    void F_up_mal(engine::Object& o);
    void F_press_score(int idx);
    void F_up_arrow(int d);

    // Effects and sound.
    /// "wav/" + name on the main camera's "as0" and "as1" in turn.
    void F_sound(const std::string& name) override;
    /// "particle/" + name at pos, its Euler angles set to rot, its scale multiplied.
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;

    // Computer player (a game against the computer, on seat cn.aiturn).
    engine::Routine IE_info_ok();
    engine::Routine IE_ai();

    /// The panel of the seat on turn.
    yut_player& current() { return yut_players.at(static_cast<std::size_t>(turn)); }
    /// The chosen piece of the seat on turn, or nullptr.
    yut_mal* selected();
    /// The station object's world position.
    glm::vec3 station_position(int station) const;

  protected:
    // The networked-game frame's hooks.
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    /// The first turn goes to seat 0.
    void f_begin() override { F_next_turn(1); }
    float f_network_gage_speed(float) const override;
    /// The match panel, and each nickname with " PLAYER" in the panels of seats 0 and 1.
    void f_show_names() override;
    /// A leave or a time-out ends play here.
    void f_leave_phase() override { phase = "end"; }
    /// The info box names the winner when the rules decided (F_end); a time-out or a leave
    /// leaves it to the frame's banner.
    bool f_show_result(int /*winner_seat*/) override { return phase == "info_victory"; }
    /// Every key comes from the player on turn (the frame's default seat); this reads its
    /// fields and applies it.
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    /// A walk: the messages arriving during it wait until it has ended here too.
    bool f_settling() const override;

  private:
    void build_players();
    void find_info_box();
    void read_developer_keys();
    void read_pointer();
    void test_rest();
    void walk();
    void F_reach_pan(yut_mal& p);
    void F_check_end(yut_mal& p);
    void join(yut_mal& p, yut_mal& q);
    /// The free board piece standing on a station, other than p (the last found).
    yut_mal* piece_on(int station, const yut_mal& p);
    void enter_board(yut_mal& p);
    bool seat_has_board_piece() const;
    std::string f_player_name(int seat) const;
    std::string f_text(const std::string& key) const;
    void F_ui_effect(engine::Object& o);
    bool f_local_names() const;
    /// Modes as the network-play object has them.
    bool f_network() const;
    bool f_ai_game() const;
    /// This device is the one of the player on turn (network play).
    bool f_my_turn() const;
    /// The computer holds the turn in a game against it.
    bool f_ai_on_turn() const;
    void f_send(const std::string& text);
    /// "start_timer:" from the player on turn (network) or in a game against the computer.
    void f_send_start_timer();
    /// The four sticks' local Euler angles, twelve relay fields.
    std::string f_stick_angles() const;
    bool receive_message(const network::relay::Message& m, bool own);
    bool receive_check(const network::relay::Message& m);
    bool receive_select(const network::relay::Message& m);
    float f_u();
    /// A computer candidate: the piece's object, the queue position and the bucket.
    struct Candidate {
        engine::Ref<engine::Object> object;
        int position = 0;
        int bucket = 0;
    };
    std::vector<Candidate> f_ai_candidates();
    void fade_info();

    engine::Ref<engine::Object> t_pan;
    engine::Ref<engine::Object> im_info, te_info, bu_info;
    std::array<glm::vec4, 2> c_infos{glm::vec4(1), glm::vec4(1)};
    glm::quat q_throw{1, 0, 0, 0};
};

}  // namespace games::yut
