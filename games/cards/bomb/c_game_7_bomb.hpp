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
class Image;
class Text;
}  // namespace ui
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

namespace games::bomb {

class c_game_7_bomb;

/// One bomb pad: the slots of its code, the slot being guessed, the O/X mark and the frame
/// shown while it is on turn. Its buttons hand the pad's seat to the controller.
class c_game_7_bomb_g : public engine::Behaviour<c_game_7_bomb_g> {
  public:
    /// Players, 2..4 (stored "player").
    int entry = 2;
    /// The slot being guessed, from 0; the code's length once it is solved.
    int in_current_slot = 0;
    /// The pad's seat, from the digit in its name.
    int in_p = 0;
    /// The code, sorted from low to high.
    std::vector<int> in_codes;
    /// The number texts of the slots in use.
    std::vector<engine::Ref<engine::ui::Text>> g_nums;
    engine::Ref<c_game_7_bomb> c;
    engine::Ref<engine::ui::Image> g_ox;
    engine::Ref<engine::Object> g_edge;

    void start() override;
    /// The mark fades out over 50 frames.
    void update() override;

    void f_press_up();
    void f_press_down();
    void f_press_ok();
    /// Shows "texture/ui/" + mark ("o" or "x") in opaque white; it then fades.
    void f_ox(const std::string& mark);

    /// The code's length.
    int f_length() const { return static_cast<int>(g_nums.size()); }
    /// Slot k's number text, its tile image and its buttons; nullptr outside the code.
    engine::ui::Text* f_num(int k) const;
    engine::ui::Image* f_tile(int k) const;
    engine::Object* f_button(int k, bool up) const;
};

/// The password bomb's controller on "Canvas": the layout for the player count, the deal, the
/// turns with their hint, dialling and confirming a digit, the end, the computer player, the
/// relay keys and the developer keys.
class c_game_7_bomb : public engine::Behaviour<c_game_7_bomb>, public network::networked_game {
  public:
    /// The seat on turn, mirrored into the network-play object.
    int turn = 0;
    /// Players, 2..4 (stored "player").
    int entry = 2;
    /// Hints revealed.
    int in_current_hint = 0;
    /// The next of the three sound sources.
    int in_wave = 0;
    /// This device's seat in network and computer games.
    int playerindex = 0;
    /// The value of the last digit the computer found.
    int in_ai_last = 0;
    /// The hints' number texts, in hint order.
    std::vector<engine::Ref<engine::ui::Text>> g_hints;
    /// Per seat, where that seat's explosion shows.
    std::vector<engine::Ref<engine::Object>> g_points;
    /// The hint panel "g_num_hints" and the pad layout in use ("g_01" or "g_0123").
    engine::Ref<engine::Object> g_hint, g_parent;
    /// The pads by seat.
    std::vector<engine::Ref<c_game_7_bomb_g>> c_gs;
    engine::Ref<network::c_game_networkplay> cn;
    engine::Ref<shell::c_text> ct;
    /// The signed codes of every tile the computer has seen revealed: hints and confirmed
    /// digits of all players.
    std::vector<int> l_ai_nums;

    c_game_7_bomb();

    void start() override;
    void update() override;

    // The deal.
    /// Waits a second, draws a permutation of 0..25 and the coin, and deals (network play:
    /// sends the deal, which every device applies on arrival).
    engine::Routine IE_ready();
    /// Lays the codes and hints, colours the tiles and begins the first turn.
    void f_ready_number(const std::vector<int>& nums, int rr);
    /// Shows pad n's confirmed digits, its current slot with its buttons, bare tiles after it.
    void f_set_player(int n);

    // Turns.
    /// The turn moves on by plus seats; the next hint is revealed.
    void F_turn(int plus);
    /// Dials the current slot of the pad on turn one step; the signed code of what it shows.
    int f_num_change(int plus);
    /// Confirms the current slot of the pad on turn; whether the digit was right.
    bool f_enter();
    /// The player on turn has solved the code.
    void f_end();

    // The pads' buttons.
    void f_press_up(int p);
    void f_press_down(int p);
    void f_press_ok(int p);

    // Computer player.
    /// Notes the signed code of a revealed tile from its number text.
    void F_add_ai_num(const engine::ui::Text& text);
    engine::Routine IE_ai(std::string sts);

    void F_sound(const std::string& name) override;
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;

    /// The code length and the number of hints for the player count.
    int f_length() const;
    int f_hints() const;
    /// The deal has been laid and nobody has solved a code yet: presses, the computer and the
    /// developer's "q" act only then.
    bool f_playing() const { return bo_dealt && !bo_ended; }
    bool f_dealt() const { return bo_dealt; }
    bool f_ended() const { return bo_ended; }
    /// This device sent an OK whose message has not come back yet (network play).
    bool f_enter_pending() const { return bo_enter_sent; }
    /// Whether a number text stands on a black tile.
    static bool f_black(const engine::ui::Text& text);

  protected:
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    /// The computer game or the host deals.
    void f_begin() override;
    float f_network_gage_speed(float scene_speed) const override { return scene_speed / 2; }
    /// The match panel and the two pads' names.
    void f_show_names() override;
    /// Seat 1 sees the layout turned half round.
    void f_seat1_view() override;
    void f_seat_known(int own_seat) override { playerindex = own_seat; }
    /// The deal comes from the host, the presses from the player on turn.
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;

  private:
    void f_layout();
    void read_developer_keys();
    c_game_7_bomb_g* f_pad(int seat) const;
    bool f_network() const;
    bool f_ai_game() const;
    /// This device's player is on turn (network play).
    bool f_my_turn() const;
    /// A pad's press may act: network play sends it, the others call `act` at once.
    void f_press(int p, const std::string& message, bool enter);
    void f_send(const std::string& text);
    std::string f_text(const std::string& key) const;

    /// The deal has been laid.
    bool bo_dealt = false;
    /// A code has been solved.
    bool bo_ended = false;
    /// An OK sent and not yet come back.
    bool bo_enter_sent = false;
};

}  // namespace games::bomb
