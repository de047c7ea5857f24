#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "network/play/relay_receiver.hpp"

namespace engine {
class Component;
}

namespace network {

class c_game_networkplay;
namespace relay {
struct Message;
}

/// How long each wait of the network start may last, in seconds of real time. Past a limit
/// the start ends with a line in the waiting panel, and the way back is all that is left.
struct start_limits {
    /// Login and the matching server (the login alone may retry for 50 s).
    double join = 60;
    /// The matchmaking room and the match cards.
    double room = 15;
    /// A match: another player found, or the computer fallback.
    double match = 90;
    /// The nickname handshake.
    double handshake = 10;
};

/// What sets one networked game's frame apart from another's.
struct frame_options {
    /// Life and memory cards show or hide the developer log when the network start begins.
    bool toggle_dev_log = false;
    /// City-trading waits for the relay to be usable rather than for the service's start.
    bool wait_match_ok = false;
    /// Arctic duck, dice bell, catch the thief and password bomb mark the game begun only
    /// after their begin step.
    bool gamestart_after_begin = false;
    /// "start_timer" starts a gauge watcher (yut, city-trading, life, memory cards).
    bool timer_key = false;
    /// A received nickname list writes "recieve_nicknames" to the log.
    bool log_nicknames = false;
    /// Local play names the seats "1".."n" (all but life and memory cards).
    bool local_nicks = true;
    /// The winner's device shows flowers as well as the applause.
    bool flower_on_win = false;
    /// Every received message goes to the engine log and the on-screen developer log as
    /// "<sender>이 보낸 <text>" (yut, city-trading, life, memory cards).
    bool print_received = false;
    start_limits limits;
};

/// The frame that the networked games share around their own rules: the mode chosen at scene
/// start, the network start with its nickname handshake, the common relay keys "start",
/// "start_timer", "time_out" and "player_leave", the leave handler, the heart charged when
/// play begins, the turn-time gauge and the result report. A game's controller derives from
/// it, sets `frame` in its constructor, supplies the hooks below (at least frame_owner,
/// f_turn, f_begin, f_receive_game, F_sound, F_particle; f_sender_seat and f_settling where
/// its keys or its moves need them) and calls F_network_scene_start at scene start.
///
/// Receiving. The frame receives every relay message of the game (F_recieve_data) and passes
/// it through three steps, the same on every device:
/// - Held messages. While the game settles something that the sender's device may already
///   have settled (f_settling: a walk, a flight, a reveal, a countdown), and before this
///   device has begun play, a message waits; the waiting ones are applied in arrival order,
///   the common keys among them, as soon as the settling ends. Only "start", and a
///   "player_leave" with nothing waiting, pass before play has begun. At most
///   kHeldMessages wait; more are dropped with a warning.
/// - Common keys, with their own checks; a "player_leave" that names nobody seated in this
///   game (a stranger, or a player already gone) is logged and ignored.
/// - One acceptance rule for the game's own keys: f_sender_seat names the seat that may send
///   the key (the seat on turn, the host's seat 0 for deals and draws, any_seat); a message
///   from anybody else is logged and ignored, this device's own echo included, so a device
///   that sends off turn never splits its board from its peer's. In a game against the
///   computer the loop-back's empty sender stands for whichever seat acted. Accepted
///   messages go to f_receive_game, which checks the fields.
///
/// Ending. Every end shows, on every device, who won and the return button, from the frame:
/// the game's rules call F_decided with the winner's seat, the leave handler decides a
/// time-out or a leave by itself. The frame then asks the game's own result panel
/// (f_show_result) and, unless that names the winner, shows its banner "<name> wins!"
/// (f_seat_name: nicknames in network and computer games, "1 PLAYER" in the language in
/// local play) above the return button. A game needs nothing more than its own panel.
///
/// Developer keys that change the game (forced results, skips, wins) check f_dev_keys_allowed
/// first: in network play they would change one board only.
class networked_game : public relay_receiver {
  public:
    /// Messages that may wait while the game settles: a few moves' worth, not a flood.
    static constexpr std::size_t kHeldMessages = 32;
    /// f_sender_seat: any seated player may send the key.
    static constexpr int any_seat = -2;
    /// f_sender_seat: nobody may send the key now, or the key is not the game's.
    static constexpr int no_seat = -1;

    /// Players still in when someone left or ran out of time; filled by the leave handler.
    std::vector<std::string> st_winnners;

    /// The mode at scene start: network mode starts the network start and answers true;
    /// local play switches the network-play object off, names the seats and answers false
    /// (the game then starts its local play itself).
    bool F_network_scene_start(c_game_networkplay* cn, int entry);
    /// The network start: login, matching server, room, match, handshake, names, begin.
    engine::Routine IE_network_start();
    /// Every relay message of the game: held, or a common key, or judged by the acceptance
    /// rule and handed to f_receive_game.
    void F_recieve_data(const std::string& sender, const std::string& text) final;
    /// Whether the seat's player may have sent a message: the sender is that seat's
    /// nickname (any seated nickname for any_seat), or the loop-back of a computer game.
    bool f_sent_by_seat(const std::string& sender, int seat) const;
    /// Developer keys that change the game act locally and against the computer, never in
    /// network play, where they would change this device's board only.
    bool f_dev_keys_allowed() const;
    /// The leave handler for the named player: "player_leave" or "time_out". The name is a
    /// copy: it is often an entry of the list that the handler blanks.
    void F_leave(std::string named, bool time_out);
    /// A new watcher of the turn-time gauge, unless the game is decided.
    void F_start_time_gage();
    /// The game's own rules decided it: the gauge stops, the report names the winner, and the
    /// end display shows (in every mode: local play too).
    void F_decided(int winner_seat);
    /// Decided by the rules or by the leave handler.
    bool f_decided() const { return decided_; }
    /// The start gave up: the waits ran out or the start could not complete.
    bool f_start_failed() const { return start_failed_; }
    /// This device's seat in the nickname list, or -1.
    int f_own_seat() const;
    /// The name a seat goes by: its nickname in network and computer games (kept after the
    /// player has left), else "1 PLAYER" .. in the language.
    std::string f_seat_name(int seat);

  protected:
    networked_game() = default;
    networked_game(const networked_game&) = default;
    networked_game& operator=(const networked_game&) = default;
    ~networked_game() override = default;

    frame_options frame;

    // Hooks.
    /// The component that runs the frame's routines (the controller itself).
    virtual engine::Component& frame_owner() = 0;
    /// The seat on turn: the player a "time_out" names.
    virtual int f_turn() const = 0;
    /// The begin step: the game's first turn or its deal.
    virtual void f_begin() = 0;
    /// The gauge speed at network start, from the scene's.
    virtual float f_network_gage_speed(float scene_speed) const { return scene_speed; }
    /// The names shown once the seats are known; by default the match panel's list.
    virtual void f_show_names();
    /// The view of a player on seat 1.
    virtual void f_seat1_view() {}
    /// The own seat is known, just before the begin step.
    virtual void f_seat_known(int /*own_seat*/) {}
    /// The leave handler's first step: the games that stop their play set their phase.
    virtual void f_leave_phase() {}
    /// Starts the result report naming the winner's seat.
    virtual void f_report(int winner_seat);
    /// The game's own result panel at an end (its rules, a time-out or a leave), on every
    /// device; true when it names the winner: the frame's banner then stays hidden. The frame
    /// shows the return button either way.
    virtual bool f_show_result(int /*winner_seat*/) { return false; }
    /// Who may send the game key: the seat on turn by default; the host's seat 0 for deals
    /// and draws; any_seat; no_seat when nobody may.
    virtual int f_sender_seat(const relay::Message& /*m*/) const { return f_turn(); }
    /// Applies one of the game's own keys from the seat that may send it; false when the key
    /// is unknown or its fields do not read as the key expects (the frame logs it).
    virtual bool f_receive_game(const std::string& sender, const relay::Message& m) = 0;
    /// This device is settling something the sender's device may already have settled (a
    /// walk, a flight, a reveal, a countdown): the messages arriving now wait until it ends.
    virtual bool f_settling() const { return false; }
    /// A message that applies at once even while this device settles and others wait: the
    /// settling itself is made of it (the turn owner's own simulation, sent as it runs).
    virtual bool f_passes_settling(const relay::Message& /*m*/) const { return false; }
    /// Whether the sender is this device: its echo from the relay, or the loop-back.
    bool f_own_sender(const std::string& sender) const;
    /// The game's own sound and effect routines.
    virtual void F_sound(const std::string& name) = 0;
    virtual void F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) = 0;

    /// The network-play object given at scene start, or nullptr.
    c_game_networkplay* frame_cn() const;

  private:
    /// Applies a common key; false when the key is none of them (the game's own then).
    bool F_receive_common(const std::string& sender, const relay::Message& m);
    struct held_message {
        std::string sender;
        std::string text;
        std::int64_t stamp = 0;
    };
    /// Whether a message must wait behind the settling, the start or those already waiting.
    bool must_wait(const relay::Message& m) const;
    void hold(const std::string& sender, const std::string& text, std::int64_t stamp);
    /// Applies the waiting messages, in order, while nothing settles.
    engine::Routine IE_release_held();
    void dispatch(const std::string& sender, const std::string& text, std::int64_t stamp);
    /// Follows the turn and who was heard when, by the service's stamps, which every device
    /// sees alike: before a message is applied, and after it.
    void note_turn(std::int64_t at);
    /// Whether the player has sent nothing, by the stamps, for the turn's time limit (since
    /// the turn began, for the player on turn).
    bool silent_for_the_limit(const std::string& nickname, bool on_turn) const;
    void receive_game(const std::string& sender, const relay::Message& m, const std::string& text);
    void receive_start(const std::string& sender, const relay::Message& m);
    void receive_time_out(const std::string& sender, const relay::Message& m);
    void receive_player_leave(const std::string& sender, const relay::Message& m);
    /// Whether the sender is this device or a player still seated.
    bool seated_sender(const std::string& sender) const;
    /// Whether the nickname is a player still seated (not blanked by a leave).
    bool seated_player(const std::string& nickname) const;
    void ignore(const relay::Message& m, const std::string& why);
    /// A refused message: the engine log, and the developer log where messages are shown.
    void warn(const std::string& line);
    /// Sends "start:" with the room's names; false when the start cannot complete.
    bool send_nicknames();
    /// Ends the network start with a line in the waiting panel and leaves the service.
    void give_up(const std::string& key);
    void begin_play();
    void announce_outcome(const std::string& named);
    /// The end display: the game's result panel or the frame's banner, and the return button.
    void show_end(int winner_seat);
    double real_now();
    /// Waits until the condition holds, the limit passes or the network-play object is gone.
    engine::detail::WaitAwaiter wait_step(std::function<bool(c_game_networkplay&)> done,
                                          double seconds);

    engine::Ref<c_game_networkplay> cn_;
    int entry_ = 2;
    bool decided_ = false;
    bool start_failed_ = false;
    /// This device has begun play (network and computer games).
    bool begun_ = false;
    /// The nicknames in seat order as play began: a leave blanks the live list, not these.
    std::vector<std::string> seated_names_;
    std::deque<held_message> held_;
    bool releasing_ = false;
    /// The gauge speed the game set at network start; the turn's limit follows from it alike
    /// on every device (the developer key changes one device's gauge only).
    float network_gage_speed_ = 1;
    std::int64_t stamp_ = 0;       // of the message being applied
    std::int64_t last_stamp_ = 0;  // of the one applied before it
    std::int64_t first_stamp_ = 0;
    int known_turn_ = no_seat - 1;
    std::int64_t turn_began_ = 0;
    std::map<std::string, std::int64_t> last_heard_;
};

}  // namespace network
