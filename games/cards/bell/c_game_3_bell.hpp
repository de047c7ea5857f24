#pragma once
#include <optional>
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
struct c_ui_back;
}  // namespace shell

namespace network {
class c_game_networkplay;
namespace relay {
struct Message;
}
}  // namespace network

namespace games::bell {

class c_game_3_bell;

/// One card: its kind and value from its name, and its flight to a deck.
struct c_game_3_bell_card : engine::Behaviour<c_game_3_bell_card> {
    /// The kind, 0..3.
    int in_class = 0;
    /// The value index, 0..4; the value is one more.
    int in_number = 0;
    /// "move" while flying, else "".
    std::string phase;
    /// The flight's destination.
    glm::vec3 v_target{0};
    /// The flight's x and z steps per 1/60 s.
    float fl_x_add = 8;
    float fl_z_add = 8;
    /// The destination object.
    engine::Ref<engine::Object> g_target;
    /// Report the arrival to the controller.
    bool bo_func = false;
    /// The last card of its transfer.
    bool bo_deck = false;
    /// The controller that hears of the arrival.
    engine::Ref<c_game_3_bell> controller;

    void update() override;
    /// Kind and value read from the name.
    void f_value();
    /// Starts a flight to t along the straight line in x and z.
    void f_move(engine::Object& t, bool func, bool deck);
    /// The arrival: the card takes the target's pose and reports.
    void f_end_move();
};

/// Dice bell's controller on the main camera: the seats' decks and piles, the die, turns,
/// rings and their O/X mark, the card flights that settle a ring, the end, the computer player
/// and the relay keys. In network play every device applies the same moves in the relay's
/// order and reshuffles nothing, so the decks stay alike.
class c_game_3_bell : public engine::Behaviour<c_game_3_bell>, public network::networked_game {
  public:
    /// The seat labels; they also show "OUT" and "WIN!".
    std::vector<engine::Ref<engine::ui::Text>> te_exs;
    std::string phase = "deck";
    /// The phase after the O/X mark, "deckgain" or "deckloose"; kept until the next ring.
    std::string phase_tmp;
    engine::Ref<engine::Object> g_dice;
    /// Each seat's table, seat 0 upward (the scene holds other objects named by digits too:
    /// the network layer's lines).
    std::vector<engine::Ref<engine::Object>> g_tables;
    /// The die face index 0..5; the die shows one more.
    int in_dice = 0;
    /// Roll frames left.
    int in_dice_n = 60;
    int turn = 0;
    /// The seat of the last ringer.
    int turn_bell = -1;
    int entry = 2;
    /// The largest deck size, the number of layout levels.
    int in_deck_count = 0;
    /// This device's seat in network and computer games.
    int playerindex = 0;
    /// The layout level being placed.
    int in_deck_count_n = 0;
    /// Face-up cards to hand to a right ringer, and how many have left.
    int in_card_count = 0;
    int in_card_count_n = 0;
    /// The next sound source.
    int in_wave = 0;
    /// Rings applied so far: moves carry the count their sender had seen, so a move made
    /// before its sender saw a ring is known as stale on every device.
    int in_rings = 0;
    /// Decks by seat, bottom first.
    std::vector<std::vector<engine::Ref<engine::Object>>> g_decks;
    /// Face-up piles by seat.
    std::vector<std::vector<engine::Ref<engine::Object>>> g_shows;
    /// Every card turned face up since the last right ring, in turning order.
    std::vector<engine::Ref<engine::Object>> g_cards;
    /// The 76 card names in dealing order.
    std::vector<std::string> names;
    engine::Ref<engine::ui::Image> im_ox;
    engine::Ref<network::c_game_networkplay> cn;
    engine::Ref<shell::c_text> ct;
    /// The back dialog; touches wait while it is open.
    engine::Ref<shell::c_ui_back> c_back;
    /// The visible top card of each seat's pile.
    std::vector<engine::Ref<engine::Object>> 보이는카드들;
    /// Holds the two name texts of network play.
    engine::Ref<engine::Object> g_network_names;

    c_game_3_bell();

    void start() override;
    void update() override;

    // Stage and deck.
    void f_make_stage();
    void F_make_deck_name();
    void f_make_deck();
    void f_deckcount();
    void f_pos_deck(int n);

    // Die and turns.
    void f_rollingdice(int player);
    void F_set_dice(int rr);
    void F_turn(bool next);
    void f_table_out();
    void f_table_light();
    void f_end();

    // Touch, cards and bell.
    void f_pan_start(glm::vec2 v);
    engine::Object* f_raycast(glm::vec2 v);
    static int f_ip(const std::string& ss);
    void f_show_card();
    void f_bell(engine::Object& o);
    bool F_check_card() const;
    void f_im_ox(const std::string& ss, const std::string& pt);
    void f_loose_deck();
    void f_add_deck(engine::Object& t, engine::Object& o, bool deck);
    void f_te_text(const std::string& tename);
    void f_te_text_all();

    // Computer player.
    engine::Routine IE_ai(std::string sts);
    bool F_decide_bell_ai(int n);

    // Sound and effects.
    void F_sound(const std::string& nm) override;
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;
    void f_particle(const std::string& nm, glm::vec3 pos, float scl);

    /// Whether the seat's label reads "OUT".
    bool f_out(int seat) const;
    /// Whether the O/X mark still shows.
    bool f_mark_visible() const;
    /// The deck or pile sizes of a seat.
    int deck_size(int seat) const { return static_cast<int>(g_decks.at(seat).size()); }
    int pile_size(int seat) const { return static_cast<int>(g_shows.at(seat).size()); }
    /// A move of this device waits for its echo (network play).
    bool f_in_flight() const;

  protected:
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    void f_begin() override;
    void f_show_names() override;
    void f_seat1_view() override;
    /// The own seat, and the seat labels named from it.
    void f_seat_known(int own_seat) override;
    void f_leave_phase() override { phase = "end"; }
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    bool f_settling() const override;

  private:
    /// A card on its way to a deck and whether it has landed.
    struct flight {
        engine::Ref<engine::Object> card;
        engine::Ref<engine::Object> target;
        bool landed = false;
    };

    void read_developer_keys();
    void read_pointer();
    void fade_mark();
    void fade_labels();
    void step_gain();
    void step_layout();
    void begin_transfer(int cards, bool gain);
    void finish_transfer();
    void stop_ai();
    bool f_network() const;
    bool f_ai_game() const;
    bool f_player_phase() const { return phase.rfind("player", 0) == 0; }
    engine::Ref<engine::ui::Text> label(int seat) const;
    /// Each seat's label shows its name: "1 PLAYER" in the language, or the nickname.
    void name_labels();
    engine::Object* seat_object(const std::string& base, int seat) const;
    void set_text_mesh(const std::string& name, int value);
    void colour_table(int seat, glm::vec4 colour, bool both);
    void f_send(const std::string& text);
    float f_u();
    bool receive_deck(const network::relay::Message& m);
    bool receive_dice(const network::relay::Message& m);
    bool receive_bell(const std::string& sender, const network::relay::Message& m);
    bool receive_show_card(const network::relay::Message& m);

    std::vector<flight> transfer_;
    int transfer_expected_ = 0;
    bool transfer_gain_ = false;
    bool dealt_ = false;
    bool dice_sent_ = false;
    /// Real time until which this device's last move waits for its echo.
    double in_flight_until_ = -1;
    engine::RoutineHandle ai_;
};

}  // namespace games::bell
