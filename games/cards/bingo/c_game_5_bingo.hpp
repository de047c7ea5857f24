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
}  // namespace shell

namespace network {
class c_game_networkplay;
namespace relay {
struct Message;
}
}  // namespace network

namespace games::bingo {

/// The numbers a board card or the number card may carry, 0..21, and the cards of a board.
inline constexpr int kNumbers = 22;
inline constexpr int kBoardCards = 9;

/// One card of a seat's board: its number, its owner, whether it is filled, and its frame.
class c_game_5_bingo_card : public engine::Behaviour<c_game_5_bingo_card> {
  public:
    int in_number = 0;
    int in_player = 0;
    bool bo_fill = false;
    engine::Ref<engine::Object> g_edge;
};

/// Bingo's controller on the main camera: every seat's board of nine numbers, the number card
/// that changes every one to three seconds and after every right press, presses judged on
/// every device alike, the penalty, the lines, the end, the computer player and the relay
/// keys. No turns: every player presses his own board at any time.
class c_game_5_bingo : public engine::Behaviour<c_game_5_bingo>, public network::networked_game {
  public:
    /// "" until the boards are set, "showdeck" while they show, "player" in play, "fill" and
    /// "showdice" for a frame after a right press, "end".
    std::string phase;
    /// The seat labels; the winner's shows "WIN!".
    std::vector<engine::Ref<engine::ui::Text>> te_exs;
    /// The X marks, one a seat.
    std::vector<engine::Ref<engine::ui::Image>> im_oxs;
    int entry = 2;
    /// The nine cards and the nine frames of each seat, by card index.
    std::vector<std::vector<engine::Ref<engine::Object>>> g_decks;
    std::vector<std::vector<engine::Ref<engine::Object>>> g_edges;
    /// The phase that follows the labels' fade after the reveal.
    std::string phase_next;
    /// The label and X-mark fades are running.
    bool bo_setting = false;
    /// The computer is busy with a number.
    bool bo_ai_thinking = false;
    /// The card index being revealed.
    int in_showdeck_n = 0;
    /// The number card, made once.
    engine::Ref<engine::Object> g_dice;
    int in_wave = 0;
    /// The number showing; -1 before the first.
    int in_number = -1;
    /// This device's seat in network and computer games.
    int playerindex = 0;
    /// The current interval of the number change and the time of the last change (scaled).
    float fl_change_time = 1;
    double fl_change_time_start = 0;
    engine::Ref<shell::c_text> ct;
    engine::Ref<engine::Object> g_network_names;
    engine::Ref<engine::Object> g_ox;
    engine::Ref<network::c_game_networkplay> cn;

    void start() override;
    void update() override;

    // Stage and boards.
    void f_make_stage();
    /// Nine random numbers a seat; outside network play they are set up at once.
    std::vector<std::vector<int>> f_ready_card();
    void f_ready_card_act(const std::vector<std::vector<int>>& tmps);
    /// Shows or hides a frame (or every frame for nullptr), pulsing and green while in a line,
    /// else still and yellow.
    void f_show_edge(engine::Object* o, bool show, bool ani);

    // The number card.
    void f_show_dice();
    void f_change();
    void f_change_act(int n);

    // Presses.
    void f_pan_start(glm::vec2 v);
    void f_press(engine::Object& o);
    void f_press_act(int p, int n, int n0, bool fill, const std::string& oname);
    void f_fill(engine::Object& o);
    void f_unfilled(int p);
    /// The complete lines of a board; the frames show its filled cards and its lines.
    int f_bongocheck0(int p);
    bool f_bingocheck(int p, int a0, int a1, int a2);
    engine::Object* f_bc(int p, int n);
    void f_end(int p);
    /// The computer's press for a number that just appeared.
    engine::Routine IE_ai(int n);

    // Helper copies.
    void f_sound(const std::string& nm);
    void f_particle(const std::string& nm, glm::vec3 pos, float scl);
    engine::Object* f_raycast(glm::vec2 v);

    /// The number shown before the current one; -1 when there is none.
    int f_previous_number() const { return previous_number_; }
    /// The boards are set up.
    bool f_dealt() const { return dealt_; }
    /// This device's press waits for its echo.
    bool f_in_flight() const;
    /// A card's component, or nullptr.
    static c_game_5_bingo_card* card_of(const engine::Object* o);

    void F_sound(const std::string& nm) override;
    void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) override;

  protected:
    engine::Component& frame_owner() override { return *this; }
    /// Nobody is on turn: a "time_out" names nobody and is refused.
    int f_turn() const override { return -1; }
    float f_network_gage_speed(float) const override { return 0.5f; }
    void f_begin() override;
    void f_show_names() override;
    void f_seat1_view() override;
    void f_seat_known(int own_seat) override;
    void f_leave_phase() override;
    int f_sender_seat(const network::relay::Message& m) const override;
    bool f_receive_game(const std::string& sender, const network::relay::Message& m) override;
    bool f_settling() const override;

  private:
    void f_showdeck();
    void f_fades();
    void f_number_timer();
    void read_pointer();
    bool f_network() const;
    bool f_ai_game() const;
    void f_send(const std::string& text);
    float f_u();
    void name_labels();
    bool receive_boards(const network::relay::Message& m);
    bool receive_number(const network::relay::Message& m);
    bool receive_press(const std::string& sender, const network::relay::Message& m);
    /// Paints a card's second material (its number face) in white at an alpha.
    static void f_face(engine::Object& card, float alpha);
    static float f_face_alpha(const engine::Object& card);
    void f_paint_number();

    bool dealt_ = false;
    int previous_number_ = -1;
    /// Real time until which this device's press waits for its echo.
    double in_flight_until_ = -1;
    std::vector<engine::Ref<engine::Object>> tables_;
};

}  // namespace games::bingo
