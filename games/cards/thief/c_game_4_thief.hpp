#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "network/game/networked_game.hpp"
#include "shell/common/chance.hpp"

namespace engine {
class Object;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace shell {
struct c_text;
}  // namespace shell

namespace network {
class c_game_networkplay;
namespace relay {
struct Message;
}
}  // namespace network

namespace games::thief {

/// Pictures, the cards of the deck (two of every picture, one of the thief's) and the slots a
/// hand can fill: one of every picture and the card just drawn.
inline constexpr int kPictures = 20;
inline constexpr int kCards = 2 * kPictures - 1;
inline constexpr int kSlots = kPictures + 1;

class c_game_4_thief_;

/// One card: its picture, the seat whose hand holds it, its dealing index, its flight to a
/// slot and its fade when it leaves the game with its pair.
class c_game_4_thief_card_ : public engine::Behaviour<c_game_4_thief_card_> {
  public:
    /// The picture 0..19.
    int in_number = 0;
    /// The seat whose hand holds the card.
    int turn = 0;
    /// The dealing index 0..38.
    int in_cd = 0;
    engine::Ref<c_game_4_thief_> cg;
    /// Face up on this device.
    bool bo_front = false;
    /// The turn about the vertical that makes the picture upright for its hand's player.
    float fl_yaw = 0;
    /// Vanishing: out of every hand and no longer to be touched.
    bool bo_vanishing = false;

    void start() override;
    /// Flies to the point and belongs to the seat; the controller hears of the arrival.
    engine::Routine IE_move(glm::vec3 v, int target_turn);
    /// Fades out and vanishes.
    engine::Routine IE_disappear();
    /// Turns the card face up or down, its yaw kept.
    void f_face(bool front);
};

/// Catch the thief's controller on the main camera: the die that picks the thief picture,
/// the deal, pairs, turns that draw a card from the next hand, the end, the computer player
/// and the relay keys. Picks travel by card name, so each device may show a hand in its own
/// order; every device reshuffles its view of the hands after each draw, and shows a hand
/// face up only to its own player.
class c_game_4_thief_ : public engine::Behaviour<c_game_4_thief_>, public network::networked_game {
  public:
    engine::Ref<engine::Object> g_network_names;
    engine::Ref<engine::Object> g_dice;
    engine::Ref<engine::Object> g_arrow;
    engine::Ref<engine::Object> g_ex;
    engine::Ref<engine::Object> g_selected_card;
    engine::Ref<network::c_game_networkplay> cn;
    engine::Ref<shell::c_text> ct;
    /// The seat labels; "WIN !" and "LOOSE" at the end.
    std::vector<engine::Ref<engine::ui::Text>> te_exs;
    /// The hands by seat, in slot order.
    std::vector<std::vector<engine::Ref<engine::Object>>> g_decks;
    /// The slots by seat, "p" + k + "_player" + seat.
    std::vector<std::vector<engine::Ref<engine::Object>>> g_poss;
    int entry = 2;
    /// The drawer; -1 before the first turn and after the end.
    int turn = -1;
    int playerindex = 0;
    /// The thief picture.
    int in_dice = -1;
    int in_wave = 0;
    /// The seat drawn from.
    int turn_next = 0;
    /// The highest seat still holding cards; at the end, the loser.
    int looser = -1;
    /// The seat dealt one card fewer.
    int in_tmp = -1;
    /// The deal received in network play.
    std::vector<int> l_tmp;
    /// A timed step (die, fade, card flight) is still running.
    bool co_ing = false;
    /// The host's deal has arrived (network play).
    bool bo_l_tmp = false;
    float fl_gamespeed = 0.1f;
    /// "touch" while the drawer may pick, "select_card" while a card flies, "" after the
    /// computer's pick, "end".
    std::string phase;

    c_game_4_thief_();

    void start() override;
    void update() override;

    engine::Routine IE_Loop();
    engine::Routine IE_rollingdice(int tmp);
    engine::Routine IE_fadeoutdice();

    // Stage, deck and hands.
    void f_make_stage();
    std::vector<int> F_make_deck_number();
    void f_make_deck(const std::vector<int>& ss, int one);
    /// The cards each seat is dealt when `one` gets one fewer.
    std::vector<int> f_quotas(int one) const;
    void F_show_deck_each(int i, bool onlyPosition);
    void f_show_deck_all();
    bool f_match_deck(int n);
    void F_match_all();

    // Turns.
    bool F_turn();
    int F_turn_next(int trn);
    void f_table_light();
    void f_arrow();
    void F_flip_card_each(int i, bool front);
    void F_flip_card_except_turn();

    // Touch and draw.
    void f_pan_start(glm::vec2 v);
    void f_select_card(engine::Object& o);
    /// The card's flight has ended.
    void f_card_arrived();
    void f_end();

    // Helper copies.
    void f_sound(const std::string& nm);
    void f_particle(const std::string& nm, glm::vec3 pos, float scl);
    engine::Object* f_raycast(glm::vec2 v);
    /// Shuffles a list of pictures or of cards.
    template <class T>
    void f_randomsort(std::vector<T>& l) {
        shell::f_randomsort(random(), l);
    }

    /// Whether this device shows the hand face up now: the drawer's, to its own player only
    /// when the seats play on devices of their own or against the computer.
    bool f_shows_face(int seat) const;
    /// The card of a dealing index lying, not vanishing, in a seat's hand, or nullptr.
    engine::Object* f_card_in_hand(const std::string& name, int seat) const;
    /// The hand sizes, by seat.
    int hand_size(int seat) const {
        return static_cast<int>(g_decks.at(static_cast<std::size_t>(seat)).size());
    }
    /// The deal has been laid out.
    bool f_dealt() const { return dealt_; }
    /// This device's pick waits for its echo.
    bool f_in_flight() const;

    void F_sound(const std::string& nm) override;
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;

  protected:
    engine::Component& frame_owner() override { return *this; }
    int f_turn() const override { return turn; }
    void f_begin() override;
    void f_show_names() override;
    void f_seat1_view() override;
    void f_seat_known(int own_seat) override;
    /// Three or four seats: the labels name every winner and the loser.
    bool f_show_result(int) override { return entry > 2; }
    void f_leave_phase() override { phase = "end"; }
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    bool f_settling() const override;

  private:
    void read_developer_keys();
    void read_pointer();
    engine::Routine IE_ai_pick();
    engine::Routine IE_deal();
    bool f_network() const;
    bool f_ai_game() const;
    bool f_ai_on_turn() const;
    void f_send(const std::string& text);
    void f_take_out(engine::Object& card);
    std::string f_text(const std::string& key) const;
    void f_label_upright();
    /// Each seat's label shows the seat's name: its nickname, or "1 PLAYER" in the language.
    void name_labels();
    bool receive_dice(const network::relay::Message& m);
    bool receive_in_tmp(const network::relay::Message& m);
    bool receive_deal(const network::relay::Message& m);
    bool receive_pick(const network::relay::Message& m);

    bool dealt_ = false;
    /// The seat tables, by seat.
    std::vector<engine::Ref<engine::Object>> tables_;
    /// Real time until which this device's pick waits for its echo.
    double in_flight_until_ = -1;
};

}  // namespace games::thief
