#pragma once
#include <array>
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "games/board/life/life_rules.hpp"
#include "network/game/networked_game.hpp"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace shell {
struct c_text;
}

namespace network {
class c_game_networkplay;
namespace relay {
struct Message;
}
}  // namespace network

namespace games::life {

/// One square: its object, its picture's path, the text and the amount of its row.
struct life_pan {
    engine::Ref<engine::Object> object;
    std::string picture;
    std::string text;
    std::string amount;
};

/// One player's record: money, panel, piece, course, index on the course, finished, rest.
struct life_player {
    int money = 50;
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Object> mal;
    Course course;
    int index = 0;
    std::string finished = "0";
    std::string rest = "0";
    /// The number on the player's lottery card, 0 without one.
    int lotto_number = 0;
};

/// The life game's controller on the main camera: the board of squares with their amounts,
/// the players' money, pieces and cards, the turn routine with its info box, the physical die,
/// the roulette, the computer player and the relay. In network play every device runs the
/// same turn routine; the player on turn's answers, throws and spins reach every device, the
/// sender's too, through one queue that each step of the routine takes its own message from.
class c_game_14_life : public engine::Behaviour<c_game_14_life>, public network::networked_game {
  public:
    /// The die's spawn point (child "g_dice_spawn" of the camera's "g_dice").
    engine::Ref<engine::Object> g_dice_respawn;
    /// The die while it exists.
    engine::Ref<engine::Object> g_dice;
    engine::Ref<engine::Object> g_info;
    engine::Ref<engine::Object> g_lotto;
    engine::Ref<engine::Object> pan;
    engine::Ref<engine::Object> g_rolling;
    engine::Ref<shell::c_text> ct;
    int entry = 2;
    int in_start_money = 50;
    int turn = -1;
    /// The info box's answer: 1 yes or OK, -1 no, 0 none yet.
    int in_reply = 0;
    int in_wave = 0;
    std::vector<life_player> l_players;
    std::vector<life_pan> l_pans;
    /// An object is being moved.
    bool bo_move = true;
    /// Every player has finished.
    bool end = false;
    Course st_cource0;
    std::string phase;
    std::string st_dice_test;
    /// The die's face, or the roulette's course or lottery choice.
    int in_dice = 0;
    /// The chosen lottery number.
    int in_lotto = 0;
    std::array<engine::Ref<engine::AudioSource>, 3> aus;
    float fl_speed_mal = 15;
    float fl_speed_cam = 15;
    /// The roulette's angle; -1 while none has arrived.
    float fl_rolling_z = -1;
    engine::Ref<network::c_game_networkplay> cn;

    c_game_14_life();

    void start() override;
    void update() override;

    // Board and money.
    int F_select_course(const std::string& pan_name);
    std::string F_show_info(bool show_no, bool bo_pan, const std::string& content);
    void F_get_card(const std::string& st);
    void F_set_paper(int n);
    void F_fly_paper(const std::string& startpoint, float money);
    engine::Routine IE_cal_money(std::array<int, 2> ins);
    engine::Object* F_make_mals(int i);
    void F_end(int win);

    // Turn flow.
    engine::Routine IE_start();
    engine::Routine IE_turn();
    engine::Routine E_move_object(engine::Ref<engine::Object> obj, glm::vec3 target, float speed);
    engine::Routine f_dice_roll(float power);
    void f_dice_roll_act(float power, glm::vec3 v, float r);
    engine::Routine IE_check_dice();
    engine::Routine IE_rolling_arrow(std::array<std::string, 2> sts);

    // Answers.
    void F_press_yes(engine::Object* o);
    void F_press_no(engine::Object* o);
    void F_press_act(int n);
    void F_press_lotto_number(int n);
    void F_press_lotto_number_act(int n);
    void F_press_test(const std::string& text);
    void F_dice_test(const std::string& st);

    // Computer player.
    engine::Routine IE_ai(std::string phase_ai, bool ctt);

    // Sound and effects.
    void F_sound(const std::string& name) override;
    void f_sound(const std::string& name);
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;
    void F_particle(const std::string& name, glm::vec3 pos, float scale);

    /// The record of the seat on turn.
    life_player& current() { return l_players.at(static_cast<std::size_t>(turn)); }
    /// The square object of an id, or nullptr.
    engine::Object* square(const std::string& id) const;
    /// Whether a player holds the card ("insurance", "stock", "lotto").
    bool f_has_card(int seat, const std::string& card) const;
    /// Each seat's panel shows its name (f_seat_name).
    void f_name_panels();
    /// Frames the panel of the seat on turn, and no other (-1: none).
    void f_mark_turn(int seat);
    /// The computer holds the turn in a game against it.
    bool f_ai_on_turn() const;

  protected:
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    void f_begin() override;
    float f_network_gage_speed(float) const override { return 0.5f; }
    void f_show_names() override;
    void f_leave_phase() override { phase = "end"; }
    /// The info box names the winner at every end: the rules', a time-out or a leave.
    bool f_show_result(int winner_seat) override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    /// In network play a message waits until the turn routine stands at a step that takes one,
    /// and one at a time: the player on turn's messages come in the order of the steps, so
    /// each is judged at its own step, in its own turn.
    bool f_settling() const override;

  private:
    /// One accepted message of the player on turn, waiting for the step that takes it.
    struct step_message {
        std::string key;
        std::vector<float> values;
    };

    void build_board();
    void build_players();
    void read_developer_keys();
    std::string f_text(const std::string& key) const;
    std::string f_name(int seat) const;
    bool f_network() const;
    bool f_ai_game() const;
    bool f_my_turn() const;
    void f_send(const std::string& text);
    float f_u();
    void show(const char* name, bool on);
    void set_label(engine::Object* o, const std::string& text);
    engine::Object* panel_child(int seat, const std::string& name) const;
    /// Waits until the info box is answered.
    engine::Routine wait_reply();
    /// In network play: waits for the player on turn's message of the key and takes it.
    engine::Routine wait_step(std::string key);
    /// The walk, the landing, its rule and the money step.
    engine::Routine walk_and_land();
    engine::Routine land(const std::string& s);
    engine::Routine walk_back(const std::string& to, int index);
    void pay(int seat, int m);
    /// The camera's start position and rotation, recorded by its c_game_cam.
    glm::vec3 cam_start() const;
    void f_box(bool show_no);

    /// The messages of the player on turn not yet taken by their step, in arrival order.
    std::deque<step_message> steps_;
    /// The step a waiting routine took last.
    step_message taken_;
    /// This device has sent its answer to the box or panel now open.
    bool bo_answered = false;
    bool bo_lotto_answered = false;
    engine::RoutineHandle turn_routine_;
    /// The turn routine waits for a message of the player on turn.
    bool waiting_step_ = false;
};

}  // namespace games::life
