#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "network/game/networked_game.hpp"

namespace engine {
class Object;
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

namespace games::roulette {

/// The holes in the drum's side, named "0".."23".
inline constexpr int kHoles = 24;

/// Pirate roulette's controller on the main camera: the drum and its drag, choosing a hole and
/// driving the knife in, the pirate's fear and flight, the turns with their info line, the
/// end, the computer player, the relay keys and the developer keys.
class c_game_0_roulette : public engine::Behaviour<c_game_0_roulette>,
                          public network::networked_game {
  public:
    engine::Ref<shell::c_text> ct;
    /// A press on the drum is in progress, and it has become a drag.
    bool bo_touch = false;
    bool bo_pan = false;
    /// The press's screen position in the frame before.
    glm::vec2 v2_pan_ori{0};
    engine::Ref<engine::Object> g_roulette;
    engine::Ref<engine::Object> g_roulette_pirate;
    engine::Ref<engine::ui::Text> te_info;
    /// The loser's line at the end of a game of three or four on one device.
    engine::Ref<engine::ui::Text> te_result;
    engine::Ref<engine::Object> g_ok;
    /// The knife standing in the chosen hole, not yet driven in.
    engine::Ref<engine::Object> g_knife;
    std::vector<engine::Ref<engine::Object>> t_holes;
    int turn = -1;
    int playerindex = 0;
    /// "selecthole", "shoot", "fear", "death" or "end".
    std::string phase = "selecthole";
    /// The holes that hold a driven-in knife.
    std::vector<bool> bo_holes = std::vector<bool>(kHoles, false);
    /// The losing hole.
    int in_theone = 0;
    /// The hole chosen on this turn.
    int in_selectedhole = -1;
    /// The hole of the last knife driven in: the pirate's flight judges it, not a choice made
    /// since.
    int in_shothole = -1;
    int in_wid = 1280;
    int in_wave = 0;
    int entry = 2;
    engine::Ref<network::c_game_networkplay> cn;
    /// When the last drum angles were sent, and the least time between two sends.
    float fl_time = 0;
    float fl_time_next = 0.1f;

    void start() override;
    void update() override;

    void F_turn();
    engine::Routine IE_update();
    void f_pan_start(glm::vec2 v);
    void f_pan(glm::vec2 v);
    void f_pan_end(glm::vec2 v);
    engine::Object* f_raycast(glm::vec2 v);
    void f_touch_hole(engine::Object& g);
    void f_create_knife(engine::Object& g);
    void f_press_ok();
    void F_press_ok_act();
    engine::Routine IE_shoot();
    bool f_shooted();
    void f_death();
    engine::Routine IE_set_info();
    engine::Routine IE_end();
    /// The seat after the one whose knife found the losing hole.
    int f_rules_winner() const;
    engine::Routine IE_ai(std::string step);

    void F_sound(const std::string& name) override;
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;
    void f_particle(const std::string& name, glm::vec3 pos, float scale);

    /// The drum's angle about its vertical axis, in degrees.
    float f_drum_angle() const;
    /// The game is on: nobody has lost and nobody has left.
    bool f_playing() const;
    /// The seat whose turn it is plays on this device.
    bool f_takes_input() const;
    bool f_network() const;
    bool f_ai_game() const;
    /// The computer's turn in a computer game.
    bool f_ai_turn() const;

  protected:
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    void f_begin() override;
    void f_seat_known(int own_seat) override { playerindex = own_seat; }
    void f_leave_phase() override;
    bool f_show_result(int winner_seat) override;
    /// The losing hole comes from the host, every move from the player on turn.
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    /// While the knife goes in, the next player's messages wait: the sender's device may have
    /// resolved the shot already.
    bool f_settling() const override { return phase == "shoot"; }

  private:
    void read_developer_keys();
    void read_input();
    /// Places the knife in hole n for the choice of the player on turn.
    void f_select(int n);
    /// Drives the knife in: the shot that every device resolves once.
    void f_shoot();
    void f_play_pirate(const std::string& clip);
    void f_play_fear();
    void f_shake(int n, int t);
    void f_send(const std::string& text);
    void f_send_rotation();
    std::string f_text(const std::string& key) const;
    /// The hole number an object's name stands for, or -1.
    static int f_hole_number(const engine::Object& g);

    /// The losing hole has come from the host.
    bool bo_theone_received = false;
    /// OK was pressed here and its message has not come back: the hand is off the drum.
    bool bo_shoot_sent = false;
    /// The drum turned since its angles were last sent.
    bool bo_rot_unsent = false;
};

}  // namespace games::roulette
