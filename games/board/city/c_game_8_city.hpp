#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "games/board/city/city_rules.hpp"
#include "games/common/rest_watch.hpp"
#include "network/game/networked_game.hpp"

namespace engine {
class Object;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace network {
class c_game_networkplay;
namespace relay {
struct Message;
}
}  // namespace network

namespace games::city {

struct c_game_8_city_data;
struct c_game_8_city_g;
struct c_game_8_city_pan;

/// City trading's controller on "Canvas": the game state, the phases of a turn, the dice and
/// the walk, the squares' rules, the golden keys, the dialogs and the developer keys. Each
/// decision has a local entry that calls its `_act` action; the action is what every device
/// applies, so a relay can carry the decision instead.
class c_game_8_city : public engine::Behaviour<c_game_8_city>, public network::networked_game {
  public:
    // Fixed amounts.
    std::array<money, 2> data_startmoney{3000000, 6000000};
    std::array<money, 2> data_salary{500000, 1000000};
    money data_lotto = 100000;
    int data_x_time = 10;

    // Options and players.
    /// Players in this game (stored "player", 2..4).
    int entry = 2;
    money in_startmoney = 3000000;
    money in_salary = 300000;
    /// 0 escape the island by a double, 1 by guessing odd or even.
    int in_esc = 0;
    /// 0 one level per visit, 1 every level at once.
    int in_building = 0;
    /// 0 panels of seats 2 and 3 turned to face across, 1 upright.
    int in_34ui = 0;

    // Board and tolls.
    /// The toll rise factor 1..5.
    int in_x = 1;
    /// F_turn calls counted toward the next rise.
    int turn_x = 0;
    /// The price of the selection on a free or own city, or the toll to pay.
    money in_price = 0;
    /// The event being placed, -1 for none.
    int in_boom_type = -1;
    /// The square chosen to host it.
    engine::Ref<engine::Object> g_boom;
    /// The square the piece stands on.
    engine::Ref<engine::Object> g_pan;
    engine::Ref<c_game_8_city_pan> c_pan;
    /// What the city dialog's OK does: "buy", "toll", or what the square was ("salary", ...).
    std::string st_pantype;
    std::vector<engine::Ref<engine::Object>> g_pans;
    std::vector<engine::Ref<engine::Object>> g_mals;
    std::vector<int> in_location;
    /// The player panels by seat (entry of them).
    std::vector<engine::Ref<c_game_8_city_g>> cg;
    /// The four panels of the scene, destroyed beyond entry.
    std::array<engine::Ref<engine::Object>, 4> g_s;
    /// The colours of the four level buttons, read from the scene at start.
    std::array<glm::vec4, 4> co_buttons{};

    // Turn flow.
    std::string phase = "all_ready";
    /// The seat on turn.
    int turn = -1;
    /// The frame countdown.
    int in_n = 0;
    /// Squares still to walk.
    int in_dice = -1;
    bool bo_double = false;
    /// A touch on the dice area has begun.
    bool bo_touch = false;
    std::array<engine::Ref<engine::Object>, 2> g_dices;
    engine::Ref<engine::Object> g_circle;
    /// The parent of the dice touch area "col4".
    engine::Ref<engine::Object> g_colls;
    std::array<glm::vec3, 2> v_pos0{};
    /// The lotto prize.
    money in_lotto = 100000;
    /// The lotto guess: 0 even, 1 odd.
    int in_lotto_select = 0;
    /// The island guess: 0 even, 1 odd.
    int in_desert_select = 0;
    /// The UFO destination.
    engine::Ref<engine::Object> g_ufo;
    /// The next of the three sound sources.
    int in_wave = 0;

    // Dialogs and panels.
    engine::Ref<engine::Object> g_info, g_info0, g_info1, g_option, g_bottom, g_golden, g_cheat;
    /// The card on the table, -1 for none.
    int in_golden = -1;

    // Banknote flights, in screen pixels.
    int in_n_paper = 0;
    glm::vec2 v_target{0}, v_ori{0};

    // Network play.
    /// This device's seat in network play, set when play begins.
    int playerindex = -1;

    // Developer features.
    /// Panel taps collected for the developer panel.
    std::string st_cheat;
    /// Digits typed with the developer keys.
    std::string st_test;

    engine::Ref<network::c_game_networkplay> cn;

    c_game_8_city();

    void start() override;
    void update() override;

    // Set-up and options.
    void f_make_stage();
    void f_make_mals();
    void f_show_option();
    void f_press_start_option(int group, int option);
    void f_press_option_0_0() { f_press_start_option(0, 0); }
    void f_press_option_0_1() { f_press_start_option(0, 1); }
    void f_press_option_1_0() { f_press_start_option(1, 0); }
    void f_press_option_1_1() { f_press_start_option(1, 1); }
    void f_press_option_2_0() { f_press_start_option(2, 0); }
    void f_press_option_2_1() { f_press_start_option(2, 1); }
    void f_press_option_3_0() { f_press_start_option(3, 0); }
    void f_press_option_3_1() { f_press_start_option(3, 1); }
    void f_press_toui(bool on);
    void f_press_start();
    void f_start();

    // Board, money and tolls.
    static std::string f_money_string(money m);
    void F_press_building(int n);
    bool F_press_building_act(int n);
    void f_press_bu_ok();
    void F_press_bu_ok_act();
    /// Whether the city dialog's OK has something to do: buy in "check_pan", pay a toll.
    bool f_city_ok_open() const;
    void f_buy();
    void f_toll();
    void f_add_boom_start(int type);
    void f_add_boom(engine::Object& square);
    void f_add_boom2();
    /// A banknote flight of n in money from one screen point to another; a phase given
    /// starts the 20-frame countdown that runs its next step.
    void f_move_paper(money n, glm::vec2 from, glm::vec2 to, const std::string& ph);
    /// Pays or credits the player on turn with a flight between its panel and the middle.
    void f_move_paper_simple(money amount, bool gain);
    void f_over_player(int n);
    void f_end(int winner);

    // Turn flow.
    bool F_turn(bool next);
    bool f_next(bool next);
    void f_check_pan();
    void f_salary();
    void f_info(const std::string& title, const std::string& info, bool ok, bool no,
                bool doubleshow);
    void f_info_show(int n);
    void f_press_ok();
    void f_press_no();
    bool f_press_info(bool ok);
    void f_pan_start(glm::vec2 v);
    void f_pan_end(glm::vec2 v);
    void F_pan_start_act(const std::string& name);
    void F_show_touch_circle(glm::vec2 v);
    engine::Routine IE_g_info_hide();

    // Dice.
    void f_dice_roll(const std::vector<float>& fields);
    void f_dice();
    int f_check_dice(int die);
    void f_check_dice();
    void f_check_dice_pos();
    void f_check_dice_desert();
    void F_check_dice_desert_act(int a, int b);
    void f_check_dice_lotto();
    void f_check_dice_lotto_act(int a, int b);
    void f_destroy_dice();
    engine::Object* f_raycast(glm::vec2 v);
    /// Freezes both dice as the thrower's device saw them: local euler angles of die 0 and 1.
    void F_stop_dices_innetwork(glm::vec3 a, glm::vec3 b);

    // Golden keys.
    void f_golden();
    void f_press_golden();
    void F_press_golden_act();
    void f_golden_text();
    void f_press_golden_ok();
    void F_press_golden_ok_act();
    /// Golden key 10 on the n-th square with a building: its level (1..3, built there) goes.
    void F_destory_building_act(int n, int level);
    void f_check_dice_bonus();
    void F_check_dice_bonus_act(int a, int b);

    // Developer features.
    void f_cheat_building(int seat);
    void f_cheat_money(int seat, money amount);
    void f_cheat_golden(int card);
    void f_press_cheat0();
    void f_press_cheat_money(int sign);
    void f_press_cheat_building(int seat);
    void f_press_cheat_dice(int n);
    void f_press_cheat_position();

    // The computer player of a game against the computer.
    /// One decision of the computer, by the phase it finds when its thinking delay ends.
    engine::Routine IE_ai();
    /// The computer's answer to a message dialog: OK, or a decision of its own.
    engine::Routine IE_info_ok();
    /// The computer's chance test: true when a random real in [1, 10] is below n.
    bool ai(float n);
    /// The computer's thinking delay, drawn anew for every wait (real seconds).
    float f_u();
    /// The square the computer's UFO ride goes to.
    int f_ai_ufo_destination();

    // Effects and sound.
    void F_sound(const std::string& name) override;
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;
    void F_particle(const std::string& name, glm::vec3 pos, float scale);

    /// The panel of a seat, or nullptr.
    c_game_8_city_g* panel(int seat) const;
    /// The panel on turn, or nullptr.
    c_game_8_city_g* current() const { return panel(turn); }
    /// The square component of square i, or nullptr.
    c_game_8_city_pan* square(int i) const;
    /// The text of a key in the stored language.
    std::string f_text(const std::string& key) const;
    /// The computer holds the turn in a game against it: touches and buttons are refused.
    bool f_ai_on_turn() const;
    /// This device's player is on turn (the nickname of the seat on turn is its own).
    bool f_my_turn() const;
    /// Network play: a relay carries the decisions.
    bool f_network() const;
    /// The screen point of a world point.
    glm::vec2 f_screen_of(glm::vec3 world) const;
    /// The screen centre.
    glm::vec2 f_screen_centre() const;
    /// The screen point of a panel's middle.
    glm::vec2 f_panel_point(int seat) const;

  protected:
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    void f_begin() override;
    float f_network_gage_speed(float) const override { return 0.5f; }
    void f_seat_known(int own_seat) override { playerindex = own_seat; }
    void f_leave_phase() override { phase = "end"; }
    /// The match panel, and the nicknames in the seat panels.
    void f_show_names() override;
    /// Each seat's panel shows its name (f_seat_name).
    void f_name_panels();
    /// The result dialog names the winner at every end, its OK leaving the way back.
    bool f_show_result(int winner_seat) override;
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    bool f_settling() const override;

  private:
    // Set-up.
    void find_scene_objects();
    void remove_unseated_panels();
    void f_refine_ui_pos();
    void f_set_option_labels();
    void turn_far_panels(bool upright);
    // Per frame.
    void read_developer_keys();
    void read_pointer();
    bool f_input_phase() const;
    void fly_papers();
    void count_down();
    void walk();
    void open_golden();
    // The city dialog.
    void prepare_city_dialog();
    void offer_city();
    void ask_toll();
    /// Whether what the player on turn reads (dialogs, the card) is turned for seats 2 and 3
    /// across the table.
    bool f_faces_across() const { return in_34ui == 0 && turn >= 2; }
    /// Whether level k is chosen on the city dialog.
    bool f_level_selected(int k) const;
    /// Unchooses the levels not yet built: the OK then passes.
    void clear_city_selection();
    // Special squares.
    void lotto_challenge();
    void lotto_stop();
    void ufo_fly();
    void toll_rise_ok();
    void use_toll_card(bool free);
    void use_escape_card();
    void apply_card(int card);
    void destroy_a_building();
    void donate();
    void move_to_square(int square);
    // Helpers.
    std::vector<bool> f_alive() const;
    int f_live_count() const;
    bool f_all_cities_sold() const;
    std::vector<int> f_building_candidates() const;
    std::string f_player_name(int seat) const;
    bool f_ai_game() const;
    void f_send(const std::string& text);
    /// In network play the player on turn gives one answer of a kind to each dialog: true the
    /// first time for the dialog shown now, false for a second tap before the phase moves on.
    bool f_answer_once(const std::string& kind);
    /// Sends a throw's faces and both dice's angles under the key.
    void f_send_dice(const std::string& key, int a, int b, bool with_double);
    // Relay keys, each read and checked before it acts.
    bool receive_deck(const network::relay::Message& m);
    bool receive_touch(const network::relay::Message& m, bool own);
    bool receive_throw(const network::relay::Message& m);
    bool receive_square(const network::relay::Message& m);
    bool receive_dice(const network::relay::Message& m);
    bool receive_dice_result(const network::relay::Message& m);
    bool receive_info(const network::relay::Message& m);
    bool receive_city(const network::relay::Message& m);
    bool receive_card(const network::relay::Message& m);
    bool receive_destroy(const network::relay::Message& m);
    bool receive_held_card(const network::relay::Message& m);
    /// Shows a throw's result and takes its walk.
    void F_check_dice_act(int a, int b, bool is_double);
    /// The dice rested: the phase's next step.
    void f_dice_at_rest();
    void place_mal(int seat, int square);
    void fade_info();
    bool dice_out() const { return g_dices[0] || g_dices[1]; }
    /// Shows a child of a dialog: its text, or its image's alpha.
    void set_text(engine::Object* parent, const std::string& child, const std::string& text);
    // The computer player.
    /// Starts a decision of the computer when it is on turn.
    void f_start_ai();
    /// Whether the computer is still on turn in the phase its decision began in.
    bool f_ai_still(const std::string& ph) const;
    /// Whether the message dialog layer shows.
    bool f_info_shown() const;
    engine::Routine ai_throw(float hold);
    engine::Routine ai_buy(money m);
    void ai_toll(money m);
    bool ai_escape();
    engine::Routine ai_ufo();
    engine::Routine ai_host_city();

    engine::Ref<c_game_8_city_data> data_;
    /// When the dice were thrown (scaled seconds).
    double fl_throw_time_ = 0;
    /// The dice's rest test since the last throw.
    games::common::RestWatch dice_rest_;
    /// The dialog whose fade runs.
    engine::RoutineHandle info_fade_;
    /// Dialogs shown so far: with the phase, it tells one dialog from the next.
    int dialogs_shown_ = 0;
    /// The dialog each kind of answer was last sent for.
    std::map<std::string, std::string> answered_;
    /// This device has read and sent the throw on the board.
    bool bo_result_sent_ = false;
    /// The result of the throw on the board has been applied.
    bool bo_result_in_ = false;
    /// Golden key 10 waits for the thrower's device to name the level it destroys.
    bool bo_destroy_wait_ = false;
    /// The host's deck order has been applied.
    bool bo_deck_in_ = false;
};

/// Whether a dice phase is one where a throw may start.
bool is_dice_phase(const std::string& phase);

}  // namespace games::city
