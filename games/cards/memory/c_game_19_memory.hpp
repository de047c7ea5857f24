#pragma once
#include <array>
#include <string>
#include <utility>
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
struct c_common_function;
struct c_text;
}  // namespace shell

namespace network {
class c_game_networkplay;
namespace relay {
struct Message;
}
}  // namespace network

namespace games::memory {

/// Cards on the table, pairs and pictures.
inline constexpr int kCards = 42;
inline constexpr int kPairs = kCards / 2;
/// Cards in one group of "g_cards".
inline constexpr int kGroupSize = 6;

class c_game_19_memory;

/// One card: its two faces, the count of how often it was turned, and the computer's memory
/// of it. Face up means an x scale of 1, edge-on an x scale of 0.
class c_game_19_memory_card : public engine::Behaviour<c_game_19_memory_card> {
  public:
    /// The back face and the front face (its image shows the pair's picture).
    engine::Ref<engine::Object> back, front;
    /// Shows `impressions`.
    engine::Ref<engine::ui::Text> text;
    /// How often the card was turned by a tap or a computer pick.
    int impressions = 0;
    /// The computer's memory of the card, 0..100 in steps of 10.
    int ai_rate = 0;
    engine::Ref<c_game_19_memory> cm;
    /// The card is turning.
    bool bo_flipping = false;

    void start() override;
    /// The card's button: hands the card's name to the controller.
    void F_press_card();
    /// Turns the card over in half a second; a tap's turn counts towards the try.
    engine::Routine IE_flip(bool touch);

    /// Its back lies flat: the card waits face down.
    bool f_face_down() const;
    /// Takes the card off the table with its pair: edge-on, and its count gone with it.
    void f_remove();
    /// Taken off the table with its pair.
    bool f_removed() const;
    /// The name of the front's picture: the pair number as text.
    std::string f_picture() const;
};

/// One player's panel: the turn highlight, the title, the background and the pairs found.
class c_game_19_memory_player : public engine::Behaviour<c_game_19_memory_player> {
  public:
    engine::Ref<engine::Object> fx;
    engine::Ref<engine::ui::Image> title, back;
    int in_score = 0;
    engine::Ref<engine::ui::Text> score;

    /// Adds a pair and shows the count.
    void f_add_pair();
};

/// Memory cards' controller on "Canvas": the deal, the turns with their banner, the tries of
/// two cards, pairs and scores, the result, the computer player, the relay keys and the
/// developer keys.
class c_game_19_memory : public engine::Behaviour<c_game_19_memory>,
                         public network::networked_game {
  public:
    std::array<engine::Ref<c_game_19_memory_card>, kCards> cmcs;
    engine::Ref<shell::c_common_function> cf;
    /// The pair number (0..20) of each card index.
    std::vector<int> in_numbers;
    /// Players, 2..4 (stored "player").
    int entry = 2;
    /// Seat on turn; -1 before the first turn.
    int turn = -1;
    /// Cards turned in this try, 0..2.
    int in_touchcard = 0;
    std::array<engine::Ref<c_game_19_memory_card>, 2> in_touchcards;
    /// The panels by seat, once the deal is applied.
    std::vector<engine::Ref<c_game_19_memory_player>> cmps;
    engine::Ref<engine::Object> g_info, g_touch, g_o, g_result;
    engine::Ref<engine::ui::Text> g_info_text;
    engine::Ref<shell::c_text> ct;
    /// "end" once a leave or a time-out has stopped play.
    std::string phase;
    /// "ready" when a card flip has ended; emptied before the cards of a failed try turn back.
    std::string phase_flip;
    /// Every card is removed.
    bool end = false;
    /// The deal has been applied: faces and panels set.
    bool bo_ready_card = false;
    engine::Ref<network::c_game_networkplay> cn;

    c_game_19_memory();

    void start() override;
    void update() override;

    // Deal.
    /// Lays the pictures on the cards by in_numbers and keeps the panels of the players.
    void F_ready_card();
    /// Takes the deal from 42 checked fields, then lays it.
    void F_ready_card(const std::vector<int>& numbers);
    /// The host (or the one device of a computer game) sends the deal.
    void F_send_in_numbers();

    // Turns and tries.
    void F_turn();
    /// The overlay under the banner: the player on turn dismisses it.
    void F_press_touch();
    void F_press_touch_act();
    /// A card's button.
    void F_press_card(const std::string& st);
    void F_press_card_act(const std::string& st);
    /// Whether a tap on the card would turn it now.
    bool f_takes_tap(const c_game_19_memory_card& card) const;
    bool F_check_end() const;
    /// The result; returns the winning seats in seat order.
    std::vector<int> F_end();

    // Computer player.
    /// Every card on the table loses 10 of the computer's memory.
    void F_ai_rate_reduce();
    engine::Routine IE_ai(std::string phase_ai);

    engine::Routine IE_play();
    engine::Routine IE_o();

    // Sound and effects through the shared helpers.
    void F_sound(const std::string& name) override;
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;

    /// The card of a name "0".."41" in the groups of "g_cards", or nullptr.
    c_game_19_memory_card* f_card(const std::string& name) const;
    /// The computer holds the turn in a game against it.
    bool f_ai_on_turn() const;

  protected:
    // The networked-game frame's hooks.
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    /// The deal, then play once it is laid.
    void f_begin() override;
    float f_network_gage_speed(float) const override { return 0.5f; }
    /// The match panel, and the nicknames with " PLAYER" in the panels of seats 0 and 1.
    void f_show_names() override;
    void f_leave_phase() override { phase = "end"; }
    /// The result panel names the winners: the best scores, or the one left by a time-out or
    /// a leave.
    bool f_show_result(int winner_seat) override;
    /// The deal ("in_numbers") comes from the host, every other key from the player on turn.
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    /// A try of two cards, or the deal's layout before the first turn (network play).
    bool f_settling() const override;

  private:
    engine::Routine IE_begin();
    void find_cards();
    void read_developer_keys();
    void show_turn_panels();
    /// Each seat's panel shows its name (f_seat_name).
    void f_name_panels();
    /// Only the panels of the game's seats stay.
    void f_trim_panels();
    std::string f_name(int seat);
    std::string f_text(const std::string& key) const;
    bool f_network() const;
    bool f_ai_game() const;
    bool f_my_turn() const;
    bool f_stopped() const;
    /// One of the two cards of this try still turns.
    bool f_pair_turning() const;
    void f_send(const std::string& text);
    void f_send_start_timer();
    /// The computer's second card: the remembered partner, else a random card.
    c_game_19_memory_card* f_ai_second(const c_game_19_memory_card& first);
    /// A random card on the table other than `except`, or nullptr when there is none.
    c_game_19_memory_card* f_random_card(const c_game_19_memory_card* except);
    bool receive_deal(const network::relay::Message& m);
    bool receive_turn_key(const network::relay::Message& m);

    /// The cards this device sent in the current try (network play).
    std::vector<std::string> sent_taps_;
    /// This device sent its dismissal of the banner shown now (network play).
    bool touch_sent_ = false;
    /// The seats the result panel names: the best scores, once the last pair is taken.
    std::vector<int> result_seats_;
};

}  // namespace games::memory
