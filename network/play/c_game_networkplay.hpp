#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "shell/back/network_seams.hpp"
#include "shell/menu/menu_network.hpp"
#include "network/play/ai_tables.hpp"
#include "network/play/backend_link.hpp"
#include "network/play/chat_link.hpp"
#include "network/play/link_ref.hpp"
#include "network/relay/message.hpp"
#include "shell/text/c_text.hpp"

namespace network {

/// How long the result report and the leaving routine wait for a service answer, in seconds of
/// real time, before they go on as if it had come.
inline constexpr double kServiceAnswerTimeout = 10.0;
/// How long the connection routines wait for the client to initialise or the matching server
/// to be joined, in seconds of real time, before they give up and say so in the waiting panel.
inline constexpr double kConnectTimeout = 10.0;
/// Half-second looks of the login routine before it gives up.
inline constexpr int kLoginLooks = 100;
/// The gauge speeds a "fl_gage_speed" message may set: from the developer key's near-endless
/// turn to a turn a tenth of its length.
inline constexpr float kMinGageSpeed = 0.01f;
inline constexpr float kMaxGageSpeed = 10.0f;

/// The network-play object on "g_network": the players and the turn, the mode flags, the send
/// and receive paths to the other device (or back to this one), the turn-time gauge, the result
/// report, leaving the service, the nickname displays and the on-screen developer log.
/// Login, nicknames, matchmaking and the computer fallback are added beside these.
class c_game_networkplay : public engine::Behaviour<c_game_networkplay>,
                           public shell::NetworkExit,
                           public shell::menu_network {
  public:
    LinkRef<backend_link> cb;  ///< The sibling backend wrapper (set by the connection routine).
    LinkRef<chat_link> cc;     ///< The sibling chat bubble (set by the connection routine).
    float fl_gage_speed = 1;   ///< Playback speed of the turn-time gauge at its next start.
    /// The service's time (ms) of the relay message being handed over; 0 for the loop-back.
    std::int64_t in_relay_stamp = 0;
    float ai_min = 0.5f;  ///< Least thinking delay of the computer opponent, seconds.
    float ai_max = 1.5f;  ///< Greatest thinking delay of the computer opponent, seconds.
    engine::Ref<engine::ui::Text> te_hashkey;  ///< Developer display of the app-signature hash.
    std::string st_user;                       ///< The login id; chosen by the login routines.
    engine::Ref<engine::Object> g_loading;     ///< Loading overlay while a match is requested.
    engine::Ref<engine::Object> g_match;       ///< Matching-success panel with the player list.
    engine::Ref<engine::Object> g_waiting;     ///< "Waiting for other players" panel.
    engine::Ref<engine::Object> g_test;        ///< Developer log panel (child "g_test_log").
    engine::Ref<engine::ui::InputField> if_nickname;     ///< Nickname entry of the menu panel.
    engine::Ref<engine::ui::InputField> if_invite_name;  ///< Invite-name entry (developer).
    engine::Ref<shell::c_text> ct;                       ///< Localisation on the same object.
    std::string phase;     ///< Connection step: "", "LoginOk", "메칭서버접속", "방생성".
    std::string nickname;  ///< Own nickname as the service knows it.
    std::string nickname_ai;                     ///< The computer opponent's nickname.
    bool isConnectInGameServer = false;          ///< Matching server joined: the client is polled.
    bool isBackendInitialize = false;            ///< The service client has been initialised.
    bool bo_network_gamestart = false;           ///< A network or computer game has begun.
    bool bo_match_ok = false;                    ///< The relay may be used.
    bool bo_network = false;                     ///< Network mode chosen in the menu.
    bool bo_ai = false;                          ///< This game is against the computer opponent.
    bool bo_1device = true;                      ///< All players share this device.
    int aiturn = 0;                              ///< The computer opponent's seat (0 or 1).
    int turn = -1;                               ///< The seat whose turn it is; the games write it.
    engine::Ref<engine::Object> im_time_gage;    ///< Turn-time gauge: one animation, start to end.
    engine::Ref<engine::Object> im_match;        ///< Match panel's list ("te_player_nick" + index).
    std::vector<std::string> st_nicks;           ///< Nicknames in seat order; a leaver is blanked.
    engine::Ref<engine::ui::Toggle> quickmatch;  ///< Quick match: allow the computer fallback.
    engine::Ref<engine::Animator> networkgage;   ///< The matching gauge.
    std::array<std::string, 65> ai_nicks = ai_nickname_table();  ///< The computer's nicknames.

    /// Starts the computer opponent's reply to a chat line id; set by the matchmaking routines.
    /// Without it a computer game shows the human's line and nobody answers.
    std::function<engine::Routine(std::string line_id)> chat_ai;

    void start() override;
    void update() override;

    // Relay.
    /// Sends one message: looped back at once in a computer game, relayed once the match is
    /// on, dropped otherwise (local play).
    void F_press_send_data(const std::string& st);
    /// Handles one message: the frame-level keys here, every other key to the game of the
    /// active scene. Bad messages are ignored and logged.
    void F_receive_data(const std::string& n, const std::string& d);
    /// The three coordinates as three relay fields joined by "^".
    std::string F_vector3_to_string(const glm::vec3& v) const;
    /// The vector read from three relay fields; none when one does not parse.
    std::optional<glm::vec3> F_string_to_vector3(std::string_view s0, std::string_view s1,
                                                 std::string_view s2) const;

    // Turn time, result, leaving.
    /// A watcher: restarts the gauge at the current speed and sends "time_out:" when it ends;
    /// it replaces the previous watcher.
    engine::Routine IE_time_gage();
    /// Hides the turn-time gauge and ends its watcher (not in one-device play).
    void F_stop_time_gage();
    /// Seconds a turn lasts on the gauge at the speed; 0 without a gauge.
    float f_gage_seconds(float speed) const;
    /// The end of a network or computer game: report, wait for the answer, leave the service.
    engine::Routine IE_send_result(int turn);
    /// Leaves the matching server and the game server and logs out; with main loads "main".
    engine::Routine IE_quit_game(bool main) override;
    /// The way back asks whether this is a game against the computer.
    bool is_ai_game() const override { return bo_ai; }

    // Displays.
    /// Writes the numbered player list into the match panel.
    void F_show_players_nickname(const std::vector<std::string>& sts);
    /// The same, and copies each nickname into the widget of the same index.
    void F_show_players_nickname(const std::vector<std::string>& sts,
                                 std::span<engine::ui::Text* const> t);
    /// Writes each nickname into its widget (the seat panels: nicknames, as the prompts show).
    void F_playertext(std::span<engine::ui::Text* const> l, const std::vector<std::string>& nm);

    /// Writes a line into the waiting panel, the log and the developer log (a connection or
    /// a network start gave up).
    void show_waiting_line(const std::string& line);
    /// The localised text of a key (the key itself without a localisation).
    std::string text_of(std::string_view key) const;

    // Developer log and build.
    /// Adds a line at the top of the developer log; the oldest falls off.
    void F_print(const std::string& st);
    /// Empties every line of the developer log.
    void F_press_test_clear();
    /// Shows or hides the developer log.
    void F_press_test_close();
    /// Whether this is a developer build: the text resource "textasset/dev" exists.
    bool F_dev() const;
    /// Creation step: localisation reference, gauge hidden outside the menu.
    void F_start();

    // Login and nickname.
    /// Connection start: panel texts, client initialisation, wrapper set-up, login, and with
    /// match the matching server.
    engine::Routine IE_start(bool match);
    /// Chooses the login id into st_user: the text resource "TextAsset/username", else the
    /// device identifier.
    void F_makeuserid();
    /// The first 30 characters of the device's unique identifier.
    std::string F_userdata_from_deviceid();
    /// Logs in, falling back to sign-up; one runs at a time, a second start ends at once.
    engine::Routine IE_login();
    /// Signs up with the login id, then logs in and creates the nickname; one at a time.
    engine::Routine IE_signup();
    /// With c: creates the new account's nickname; without: changes it to ipf's text. Only an
    /// accepted change takes the new name; any refusal is shown beside the input.
    engine::Routine IE_edit_nickname(bool c, engine::ui::InputField* ipf);
    /// Joins the matching server, loads the match cards, runs the matching gauge and falls
    /// back to the computer.
    engine::Routine IE_match();
    /// Starts IE_matching_room.
    void F_press_matching_room();
    /// Creates a matchmaking room and sets phase "방생성".
    engine::Routine IE_matching_room();
    /// Requests matchmaking with the card F_find_matchingcard names; nothing without cards.
    void F_press_request_match();
    /// The card titled scene name + "-" + the stored "player", or 0 when none is.
    int F_find_matchingcard();
    /// Invites the player named in the scene's input "invite_name".
    void F_press_invite();
    /// Invites the player of that nickname, then ends after one frame.
    engine::Routine IE_invite(std::string nick);
    /// The quick-match toggle's handler: the computer fallback once the gauge has run out.
    void F_check_quickmatch();
    /// The computer fallback: leaves matching, draws the computer's nickname and seat, and
    /// starts the game.
    void F_ready_ai();
    /// The computer's reply to a chat line id, never on its own turn.
    engine::Routine IE_chat_ai(std::string st);
    /// One element drawn with equal chance; -1 from none.
    int F_random_chat_ai(std::span<const int> replies);

    /// The menu's network panel opened: log in without matchmaking.
    void f_menu_login() override;
    /// The menu's nickname button: change the nickname to the entry's text.
    void f_menu_edit_nickname(engine::ui::InputField* if_nickname) override;

    // Button handlers of the menu's network panel and the developer panel.
    void F_edit_invite_name();      ///< Stores the invite-name entry under "invite_name".
    void F_press_accept_invite();   ///< Accepts the pending invitation.
    void F_press_get_match_list();  ///< Requests the match card list.
    void F_press_cancel_match();    ///< Cancels the match request.
    void F_press_ChatToGameRoom(const std::string& text);  ///< Sends a line to the room chat.
    void F_press_LeaveMatchMakingServer();                 ///< Leaves the matching server.
    void F_press_test_check();                             ///< Switches push registration on.

  private:
    /// One login attempt: on success takes the nickname and sets phase "LoginOk".
    bool try_login();
    bool matching_gage_ran_out() const;
    std::string draw_ai_nickname();
    /// The logged-in state: the user record's nickname taken, phase "LoginOk".
    void apply_login(const backend_link& b);
    void set_panel_texts();
    void set_help_text(engine::ui::InputField* ipf, const std::string& text);
    /// Whether a wait on a service in another process runs: the connection start, the login,
    /// or a network start until play begins or the start gives up.
    bool waits_on_remote_service();
    bool connecting_ = false;      ///< The connection start is opening the client.
    bool starting_game_ = false;   ///< A network start is under way (IE_start with match).
    bool login_running_ = false;   ///< A login routine is running.
    int gage_watch_ = 0;           ///< The number of the gauge's current watcher.
    bool signup_running_ = false;  ///< A sign-up routine is running.
    void run_developer_keys(std::string_view typed);
    void receive_gage_speed(const relay::Message& m, const std::string& n, const std::string& d);
    void receive_chat(const relay::Message& m, const std::string& n, const std::string& d);
    void hand_to_game(const std::string& n, const std::string& d);
    void ignore_message(const std::string& d, const std::string& why);
    engine::Animator* gauge_animator() const;
    /// Waits until the mailbox holds an answer or the time limit passes.
    engine::Routine IE_wait_answer(std::string what);
    void load_menu();
    void hide_chat_samples();
    std::vector<engine::ui::Text*> log_lines() const;
    /// The backend wrapper, or a logged null when a handler needs it and there is none.
    backend_link* backend_for(std::string_view what);
};

}  // namespace network
