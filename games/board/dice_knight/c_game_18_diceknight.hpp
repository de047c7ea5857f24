/*
 * Runs a dice board game as a set of routines that wait on one shared string, phase, which the
 * buttons and F_show_info change. F_next_turn picks the seat and starts IE_play; the throw leads
 * to IE_move_mal, and land() then chooses the fight, toll, card, shop or portal from the kind of
 * square reached. These steps pass their data through members rather than arguments: cp and player
 * for the knight on turn, pan for its square, cm and mon for the opponent. Each must therefore be
 * set before the step that reads it. start() has to run first, since it finds the squares and
 * fixes the number of seats.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Animator;
struct Camera;
class Object;
struct Material;
namespace ui {
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace shell {
struct c_common_function;
struct c_text;
}  // namespace shell

namespace games::dice_knight {

class c_game_18_player;
struct c_game_18_pan;

/// Dice knight's controller on "Canvas": the start options and intro, the turn with its phase
/// strings and info box, the die, moves round the ring of 28 squares, tolls and land, the
/// portal, the twenty knight cards, the fights, the fight result, the shop and the end.
class c_game_18_diceknight : public engine::Behaviour<c_game_18_diceknight> {
  public:
    // Scene objects.
    engine::Ref<engine::Object> g_start_option, g_golden, g_info, g_intro, g_info_no, g_fire,
        g_circle_a, g_cam, g_rot, g_fight_position, g_fight_button, g_hp, g_fight_result, g_mals,
        g_touch, g_dragon, g_back, g_colliders, g_cam_center, btn_portal, g_item, g_gain_skill,
        g_level;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::ui::Image> g_info_image;
    engine::Ref<engine::ui::Text> g_info_title, g_info_te;
    std::array<engine::Ref<engine::Object>, 4> g_fight_buttons;
    std::array<engine::Ref<engine::Object>, 5> g_coins;
    // Indexed by seat. set_up_seats destroys the objects of the seats from entry up, so loops over
    // seats stop at entry, not at the array's size.
    std::array<engine::Ref<c_game_18_player>, 4> players;
    engine::Ref<engine::Animator> a_fight_info;
    /// Owner colours by seat.
    std::array<std::shared_ptr<const engine::Material>, 4> ms;
    std::vector<std::shared_ptr<const engine::AudioClip>> a_hits, a_ajas;
    std::shared_ptr<const engine::AudioClip> a_mal_move, a_get_coin;
    engine::Ref<shell::c_text> ct;

    // While set, the turns of seats 2 and 3 show g_rot upside down, for players sitting across the
    // screen.
    bool bo_rotui = false;
    // True once the intro text stands in full; from then on the skip button starts the game.
    bool bo_intro = false;
    bool bo_touch = false;
    int entry = 2;
    // The seat on turn, counted from 0. At -1 the first F_next_turn(true) arrives at seat 0.
    int turn = -1;
    int in_dice = 0;
    int winner = -1;
    // An index into in_cards, not a card number: F_press_ok hands in_cards[in_card] to F_card.
    int in_card = -1;
    // Units per second; a frame of 0.02 s moves a knight 12 units.
    float mal_speed = 600;
    // Routines compare this with exact strings, so a changed spelling has to be changed in each
    // place that sets or waits for it.
    std::string phase = "gameplay";
    // Holds the first digit typed on the developer keys until a second one completes the number.
    std::string st_dice_test;
    // g_circle is set only between press and release of the throw; g_dice, while set, blocks
    // another throw.
    engine::Ref<engine::Object> g_circle, g_dice, player, mon, g_selected_pan;
    engine::Ref<c_game_18_player> cp, cm;
    engine::Ref<c_game_18_pan> pan;
    engine::Ref<shell::c_common_function> cf;
    std::array<engine::Ref<engine::Object>, 28> g_pans;
    engine::Ref<engine::Animator> a_ring;
    std::vector<int> in_cards;
    glm::vec3 v_cam_origin_pos{0};
    std::vector<engine::Ref<engine::Object>> l_itemedges, l_itemeimages;
    std::vector<int> l_itemprices;
    std::vector<engine::Ref<engine::ui::Text>> l_itemtexts;
    /// The dragon level of the start options.
    int in_dragon_level = 10;

    void start() override;
    void update() override;

    // Start options and intro.
    void F_press_start();
    void F_press_skip(engine::ui::Text& label);
    void F_change_ui(bool on);
    void F_edit_dragonlevel(const std::string& text);
    engine::Routine IE_intro();

    // The turn.
    void F_next_turn(bool next = true);
    void F_show_info(const std::string& st);
    void F_press_ok();
    void F_press_no();
    void F_press_change_phase(const std::string& st);
    void F_press_touch();
    void F_up_touch();
    void F_dice_roll(float power);
    void F_press_selected_pan();
    void F_touch();
    void F_touch_pan(engine::Object* o);
    void F_press_item_freelocation(int n);
    void F_card(int n);
    void F_rotation_ui(float z);
    void F_check_end();
    void F_end();
    engine::Routine IE_play();
    // The sign of nn gives the direction and its size the number of steps; a directpos other than
    // -1 is gone to straight, whatever lies between.
    engine::Routine IE_move_mal(int nn, int directpos);
    engine::Routine IE_card();
    engine::Routine IE_portal();
    engine::Routine IE_end(int w);

    // Gold, fights and the shop.
    bool F_move_coin(int st, int ta, int t);
    engine::Routine IE_fight();
    void F_reset_fight_button(bool chain);
    void F_press_fight_button(int n);
    engine::Routine IE_fight_button_fail();
    void F_attack();
    void F_damage(c_game_18_player& ca, c_game_18_player& cd, float power);
    engine::Object* F_set_hp(engine::Object& parent);
    void F_health(c_game_18_player& ca, c_game_18_player& cd);
    void F_press_health(int n);
    engine::Routine IE_fight_result(bool win, double waittime);
    void F_press_fight_result();
    void F_close_fight();
    void F_show_te_gain_skill(int lvl);
    void F_show_itemshop(bool reset = true);
    void F_press_itemslot(int cell);
    void F_press_itembuy();
    void F_press_itemlife();
    void F_press_itemexit();

    std::string f_text(const std::string& key) const;
    /// The live seats, in seat order.
    std::vector<int> live_seats() const;
    c_game_18_pan& pan_at(int square) const;

  private:
    void set_up_board();
    void set_up_seats();
    void set_up_start_options();
    void set_up_fight();
    void set_up_shop();
    void read_developer_keys();
    void apply_developer_key(char k);
    bool typing_in_field() const;
    void arrive(int p);
    void land();
    void pay_toll();
    void move_camera(glm::vec3 cam_to, glm::vec3 rig_to);
    /// Turns a fighter's level label to the fight camera, at a readable size on the screen.
    void face_the_camera(engine::Object* label);
    void pay_from_each(int ta, int amount);
    void give_to_least(bool by_level);
    void capture(int seat);
    void show_card_text(int n);
    void cell_state(std::size_t k, bool reset);
    std::string selected_sprite() const;
    void restart(engine::Object* o);
    void start_ring_countdowns(int count);
    void monster_swing();
    void check_ring_expiry();

    bool bo_armed = false;
    bool bo_dragon_dead = false;
    engine::RoutineHandle h_fail, h_play;
};

}  // namespace games::dice_knight
