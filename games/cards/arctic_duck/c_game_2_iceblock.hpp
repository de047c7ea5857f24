#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "network/game/networked_game.hpp"

namespace engine {
class Animator;
class Object;
class Rigidbody;
namespace ui {
class Text;
}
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

namespace games::arctic_duck {

class c_game_2_iceblock_each;

/// The duck's pose as it travels: local position and local Euler angles.
struct duck_pose {
    glm::vec3 position{0};
    glm::vec3 euler{0};
};

/// Arctic duck's controller on the main camera: the floor of ice blocks, the turns with their
/// red blocks, the touch that selects and the release that pushes by the power bar, the
/// camera's orbit, the floor's settling and the time bar, the duck's fall that ends the game,
/// the computer player and the relay keys.
///
/// In play between two devices the device of the player on turn simulates the duck and the
/// floor's settling and sends them; the other device takes them. The turn passes on each
/// device when its own time bar has run and the owner's last word of the turn has come.
class c_game_2_iceblock : public engine::Behaviour<c_game_2_iceblock>,
                          public network::networked_game {
  public:
    engine::Ref<shell::c_text> ct;
    /// A touch or drag is under way.
    bool bo_touch = false;
    bool bo_end = false;
    /// The drag's screen point in the frame before.
    glm::vec2 v2_pan_ori{0};
    engine::Ref<engine::ui::Text> te_info;
    /// "select", "s" (inside the turn start), "selected", "shoot" or "death".
    std::string phase = "select";
    std::vector<engine::Ref<engine::Object>> l_ices;
    engine::Ref<engine::Object> g_time;
    engine::Ref<engine::Object> g_power;
    engine::Ref<engine::Object> g_duck;
    engine::Ref<engine::Object> g_pivot;
    engine::Ref<engine::Object> g_touched;
    engine::Ref<engine::Animator> a_power;
    engine::Ref<engine::Animator> a_time;
    engine::Ref<engine::Object> ice;
    int in_wid = 1280;
    int in_wave = 0;
    /// The seat on turn; -1 before the first turn, so that it is seat 0.
    int turn = -1;
    int entry = 2;
    int playerindex = 0;
    engine::Ref<network::c_game_networkplay> cn;

    void start() override;
    void update() override;

    void F_turn();
    void f_set_info(int tn);
    void f_reset_value();
    void f_set_touchable();
    void f_set_touchable_act(const std::vector<int>& indices);
    void f_pan_start(glm::vec2 v);
    void f_pan(glm::vec2 v);
    void f_pan_end();
    void f_pan_start_act(const std::string& name);
    void f_pan_act(glm::vec2 v);
    /// The release: pushes the selected block by the power given (the owner's power bar).
    void f_pan_end_act(float power);
    engine::Object* f_raycast(glm::vec2 v);
    engine::Routine f_shoot(float power);
    /// Settles the floor: with heights (another device's), sets them; without, lowers every
    /// block by 0 or a little (and, on one device, the pushed block's neighbours by 0 or more).
    void f_shoot_ice_pos(int a, const std::vector<float>* heights);
    void f_end(int tn);
    engine::Routine IE_ai(std::string n);

    void f_sound(const std::string& name);
    void f_particle(const std::string& name, glm::vec3 position, float scale);

    /// The block component of a floor child, or nullptr.
    static c_game_2_iceblock_each* f_block(const engine::Object* o);
    /// The power bar's value: its x scale.
    float f_power() const;
    /// Every block's height, in child order.
    std::vector<float> f_heights() const;
    duck_pose f_duck_pose() const;
    /// Everybody plays on this device: no network, no computer.
    bool f_one_device() const;
    /// Two devices play each other (not one device, not the computer).
    bool f_two_devices() const;
    bool f_ai_game() const;
    bool f_ai_turn() const;
    /// This device simulates the duck and settles the floor this turn.
    bool f_simulates() const;
    /// This device's player may touch now: one device, or the own turn against the computer
    /// or over the network.
    bool f_takes_input() const;

  protected:
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    void f_begin() override { F_turn(); }
    float f_network_gage_speed(float /*scene_speed*/) const override { return 0.5f; }
    void f_seat_known(int own_seat) override { playerindex = own_seat; }
    bool f_show_result(int winner_seat) override;
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    /// The other device's push runs here on this device's own clock: the next turn's
    /// messages wait until it has passed.
    bool f_settling() const override;
    bool f_passes_settling(const network::relay::Message& m) const override;
    void F_sound(const std::string& name) override { f_sound(name); }
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;

  private:
    void read_input();
    void f_fade_info();
    void f_fall_test();
    void f_wake_duck();
    /// The shoot routine's end of the turn: the owner's last word, then the next turn.
    void f_time_passed();
    void f_pass_turn();
    void f_send(const std::string& text);
    void f_send_duck(const std::string& key);
    /// The duck moved since its pose last went out.
    bool f_duck_moved() const;
    void f_set_duck_pose(const duck_pose& p);
    void f_set_duck_kinematic(bool k);
    void f_colour(engine::Object& block, glm::vec4 colour);
    void f_shake(int n, int t);
    std::string f_text(const std::string& key) const;
    std::string f_who(int tn);
    /// The seat after the loser, whom the frame names.
    int f_rules_winner(int loser) const;

    bool f_receive_touchable(const network::relay::Message& m);
    bool f_receive_pan_start(const network::relay::Message& m);
    bool f_receive_pan_end(const network::relay::Message& m);
    bool f_receive_heights(const std::string& sender, const network::relay::Message& m);
    bool f_receive_duck(const std::string& sender, const network::relay::Message& m, bool last);
    bool f_receive_end(const network::relay::Message& m);

    /// This device sent the release of its turn: it sends no touch until its next turn.
    bool bo_end_sent = false;
    /// This device's touch start went out on this press.
    bool bo_start_sent = false;
    /// This turn's red blocks are in: until the host's come back, a touch could pick a block
    /// that turns red on arrival and the turn would be lost.
    bool bo_reds_in = false;
    /// The owner found the duck fallen and sent the end: it waits for it to come back.
    bool bo_fall_sent = false;
    /// This device's time bar has run for the push under way.
    bool bo_time_passed = false;
    /// The turn owner's last word of its push has come (two devices), or is not awaited.
    bool bo_last_word = false;
    /// The seat whose push runs or ran last: its device's simulation is the one sent.
    int in_shooter = -1;
    /// The duck's pose as last sent.
    duck_pose v_duck_sent;
};

}  // namespace games::arctic_duck
