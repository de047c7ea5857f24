// Connection start, login with its sign-up fallback and the nickname, against the in-process
// service (two devices where a second player is needed).
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/settings.hpp"
#include "app/catalog.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/toggle.hpp"
#include "network/play/network_overlay.hpp"
#include "platform/backend/client_factory.hpp"
#include "shell/menu/c_ui_game.hpp"
#include "tests/network/backend_fixture.hpp"

namespace backend_wrapper_testing {
namespace {

// Drives the connection routines on test devices that share one in-process service, so accounts
// and nicknames made by one device are seen by the next. Most tests start a routine, step the
// devices until a phase and its data are both there, then compare the device's state with what the
// service wrapper reports. Later sessions are played by a second rig on the same hub. The closing
// tests leave the hub out and check which client a device makes for itself.
int count_lines(const engine::Log& log, const std::string& text) {
    const auto& lines = log.recent();
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

/// The menu's nickname entry beside its help text, as the menu's network panel has them.
engine::ui::InputField& add_nickname_entry(Rig& r) {
    // The object names and the parent matter, because help_text finds the label again by the path
    // Canvas/g_nickname/te_player_network_help.
    auto& panel = r.device().scene().create("g_nickname", r.device().scene().find("Canvas"));
    engine::ui::add_text(panel, "te_player_network_help", "", {});
    auto& input = engine::ui::add_input_field(panel, "if_nickname", "", {});
    r.cn().if_nickname = &input;
    return input;
}

// Needs add_nickname_entry to have run on this rig first; the result of find is dereferenced
// unchecked.
std::string help_text(Rig& r) {
    return r.device()
        .scene()
        .find("Canvas/g_nickname/te_player_network_help")
        ->get_component<engine::ui::Text>()
        ->text;
}

// Looks the key up through the device's own text component, so an expectation follows whatever
// language that device uses.
std::string localised(Rig& r, const char* key) {
    return r.g_network().get_component<shell::c_text>()->f_text(key);
}

class LoginTest : public ::testing::Test {
  protected:
    // The service's clock stands at 0.0, so no service time passes however many frames a test
    // steps.
    LoginTest() : hub_(backend::InProcessService::create(service_options(), [] { return 0.0; })) {}

    /// Starts the connection as the menu does and steps until the new nickname is stored.
    void log_in(Rig& r) {
        r.cn().start_routine(r.cn().IE_start(false));
        // Waits for both conditions, as reaching LoginOk does not by itself show that the nickname
        // has been stored. A failed assertion leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(step_until({&r}, [&] {
            return r.cn().phase == "LoginOk" &&
                   !r.device().settings().get_string("nickname0").empty();
        }));
    }

    std::shared_ptr<backend::InProcessService> hub_;
};

TEST_F(LoginTest, NewDeviceFailsOnceSignsUpLogsInAndTakesANickName) {
    Rig r(hub_);
    log_in(r);
    const std::string id = r.app().device_id();
    // The login id is the first 30 characters of the device id, and the first nickname is "Nick"
    // plus its first 8.
    EXPECT_EQ(r.cn().st_user, id.substr(0, 30));
    EXPECT_EQ(r.cn().nickname, "Nick" + id.substr(0, 8));
    EXPECT_EQ(r.cb().user_nickname(), r.cn().nickname);
    EXPECT_EQ(r.device().settings().get_string("nickname0"), r.cn().nickname);
    EXPECT_EQ(r.device().settings().get_int("handler"), 1);
    EXPECT_TRUE(r.cn().isBackendInitialize);
    // Exactly one failure is expected: the hub starts without this account, so the first login is
    // refused and sign-up follows.
    EXPECT_EQ(count_lines(r.log(), "F_login실패"), 1);
    EXPECT_EQ(count_lines(r.log(), "닉네임생성"), 1);
    r.step(120);  // the first login routine's later look changes nothing
    EXPECT_EQ(r.cn().phase, "LoginOk");
    EXPECT_EQ(count_lines(r.log(), "F_login실패"), 1);
    // The id goes to no log: it is the password.
    EXPECT_FALSE(r.log().contains(id.substr(0, 30)));

    // The same device in a later session logs straight in with the nickname it has.
    Rig again(hub_);
    // Calls the wrapper directly, without the routines, so no sign-up fallback can hide a login
    // that fails.
    again.cb().F_start(true);
    again.cb().F_Login(id.substr(0, 30), id.substr(0, 30));
    EXPECT_EQ(again.cb().st_return, "ok");
    EXPECT_EQ(again.cb().user_nickname(), "Nick" + id.substr(0, 8));
}

TEST_F(LoginTest, UsernameResourceIsTheLoginIdAndThePassword) {
    // Works on a copy of the catalog, so the added resource stays within this test.
    auto c = std::make_shared<engine::Catalog>(*catalog());
    c->add_resource<engine::TextAsset>("TextAsset/username", [] {
        // The trailing newline must not become part of the id: the expected user is
        // "player-seven", and its first 8 characters give "Nickplayer-s".
        return std::make_shared<const engine::TextAsset>(engine::TextAsset{"player-seven\n"});
    });
    Rig r(hub_, c);
    log_in(r);
    EXPECT_EQ(r.cn().st_user, "player-seven");
    EXPECT_EQ(r.cn().nickname, "Nickplayer-s");

    // This rig has the plain catalog without the username resource; it gets in only because the
    // hub already holds the account under that id and password.
    Rig other(hub_);
    other.cb().F_start(true);
    other.cb().F_Login("player-seven", "player-seven");
    EXPECT_EQ(other.cb().st_return, "ok");
    EXPECT_EQ(other.cb().user_nickname(), "Nickplayer-s");
}

TEST_F(LoginTest, OnlyAnAcceptedNicknameChangeTakesTheNewName) {
    Rig a(hub_), b(hub_);
    log_in(a);
    log_in(b);
    auto& a_input = add_nickname_entry(a);
    a_input.set_text("Taken");
    // The results are read with no step in between, so the routine has to finish the change within
    // start_routine.
    a.cn().start_routine(a.cn().IE_edit_nickname(false, &a_input));
    EXPECT_EQ(a.cn().nickname, "Taken");
    EXPECT_EQ(help_text(a), localised(a, "닉네임변경"));

    auto& b_input = add_nickname_entry(b);
    // Kept to show that a refusal leaves both copies of the name alone, the component's and the
    // one the service wrapper reports.
    const std::string before = b.cn().nickname;
    struct Case {
        const char* nick;
        std::string help;
    };
    // The first case collides with the name device a has just taken; the second is empty and also
    // shows the status code after the message.
    for (const auto& c : std::vector<Case>{
             {"Taken", localised(b, "중복된 이름이 있습니다.")},
             {"", localised(b, "닉네임변경실패") + " (400)"},
         }) {
        b_input.set_text(c.nick);
        b.cn().start_routine(b.cn().IE_edit_nickname(false, &b_input));
        EXPECT_EQ(b.cn().nickname, before) << c.nick;
        EXPECT_EQ(b.cb().user_nickname(), before) << c.nick;
        EXPECT_EQ(help_text(b), c.help) << c.nick;
    }
}

TEST_F(LoginTest, TheMenusNetworkPanelLogsInWhenItOpensAndChangesTheNickname) {
    netplay_testing::Rig menu("main", false, app::game_catalog(), hub_);
    // Set before the panel opens, because the last check compares the help text with an English
    // literal.
    menu.device().settings().set_string("lang", "English");
    engine::Object& g_game = *menu.device().scene().find("g_game");
    auto& ui = *g_game.get_component<shell::c_ui_game>();
    auto& cn = *g_game.get_component<network::c_game_networkplay>();
    // Opening the panel is what starts the login; the test starts no routine itself.
    ui.F_press_show(ui.g_network.get());
    // The device list is empty because this rig is of another type, so the condition steps the
    // menu itself on each try.
    ASSERT_TRUE(step_until({}, [&] {
        menu.step();
        return cn.phase == "LoginOk" && !menu.device().settings().get_string("nickname0").empty();
    }));
    const std::string first = cn.nickname;
    EXPECT_EQ(first.substr(0, 4), "Nick");
    EXPECT_EQ(cn.if_nickname->text(), first);
    EXPECT_FALSE(cn.isConnectInGameServer);  // the menu does not match

    cn.if_nickname->set_text("duck");
    ui.F_press_nickname();
    EXPECT_EQ(cn.nickname, "duck");
    auto help = menu.device().scene().find("te_player_network_help");
    EXPECT_EQ(help->get_component<engine::ui::Text>()->text, "Nickname changed.");
}

TEST_F(LoginTest, TwoDevicesThroughTheRoutinesAreMatchedWithNoComputerFallback) {
    Rig a(hub_), b(hub_);
    for (Rig* r : {&a, &b}) {
        r->device().settings().set_int("player", 2);
        // A 30 second gauge leaves room for both devices to meet before the computer would step
        // in; the lone-device test uses 1 second to get the opposite.
        r->cn().networkgage->controller = network::time_gage_controller(30.0f);
        r->cn().quickmatch = &engine::ui::add_toggle(r->g_network(), "quickmatch", "", {}, true);
        r->cn().bo_1device = false;
        r->cn().bo_network = true;
        // Passing true carries the routine on past the login to the matching server, where
        // log_in's false does not.
        r->cn().start_routine(r->cn().IE_start(true));
    }
    // The devices go through matching one after the other, but both are stepped in each wait, so
    // the first stays connected while the second catches up.
    for (Rig* r : {&a, &b}) {
        ASSERT_TRUE(step_until({&a, &b}, [r] {
            // The match cards must have arrived as well as the phase, since the card lookup
            // further down searches them.
            return r->cn().phase == "메칭서버접속" && !r->cb().matchInfos().empty();
        }));
        r->cn().F_press_matching_room();
        ASSERT_TRUE(step_until({&a, &b}, [r] { return r->cn().phase == "방생성"; }));
        // The card's title joins the game and the player count: scene 9 with "player" set to 2
        // gives "9-2".
        EXPECT_EQ(r->cn().F_find_matchingcard(), card_index(r->cb(), "9-2"));
        r->cn().F_press_request_match();
    }
    // Both devices are awaited together, as the match is complete only when each has been told
    // that the game starts.
    ASSERT_TRUE(step_until({&a, &b}, [&] {
        return a.cb().st_return == "게임시작" && b.cb().st_return == "게임시작";
    }));
    for (Rig* r : {&a, &b}) {
        EXPECT_FALSE(r->cn().networkgage->object().active_self());
        EXPECT_FALSE(r->cn().bo_ai);
        EXPECT_EQ(r->cb().nickNames.size(), 2u);
    }
}

TEST(DefaultBackend, ALoneDeviceWithNoServerReachesQuickMatchAndTheComputer) {
    Rig r(nullptr);  // no shared service and no address: the device's own service
    auto& cn = r.cn();
    cn.networkgage->controller = network::time_gage_controller(1.0f);
    cn.quickmatch = &engine::ui::add_toggle(r.g_network(), "quickmatch", "", {}, true);
    cn.bo_1device = false;
    cn.bo_network = true;
    cn.start_routine(cn.IE_start(true));
    ASSERT_TRUE(step_until({&r}, [&] { return cn.bo_ai; }));
    r.step(30);  // the answer to leaving the matching server must not take the game's start
    EXPECT_EQ(cn.phase, "메칭서버접속");
    EXPECT_FALSE(r.cb().matchInfos().empty());
    EXPECT_FALSE(cn.bo_network);
    EXPECT_EQ(r.cb().st_return, "게임시작");
    ASSERT_EQ(r.cb().nickNames.size(), 2u);
    // aiturn is the computer's place among the two names, so 1 - aiturn is this player's: with
    // aiturn 0 the own nickname is at index 1.
    EXPECT_EQ(r.cb().nickNames[static_cast<std::size_t>(1 - cn.aiturn)], cn.nickname);
}

TEST(DefaultBackend, AnAddressOnTheCommandLineOrInTheSettingsNamesPartyd) {
    struct Case {
        std::string given, setting;
        bool made, answers;
    };
    // The two flags are separate because making a client only needs a usable address; whether a
    // server answers shows at the first request. Port 99999 is above the limit of 65535, so that
    // case gets no client at all.
    for (const auto& c : std::vector<Case>{
             {"", "", true, true},                   // the device's own service
             {"", "127.0.0.1:1", true, false},       // partyd, not running there
             {"127.0.0.1:1", "", true, false},       // the command line's address
             {"", "127.0.0.1:99999", false, false},  // no port: no client, and a log line
             {"", "999.1.1.1", false, false},        // no IPv4 address
         }) {
        // A fresh data directory for each case keeps one case's stored address from reaching the
        // next.
        testing_support::TempDir dir;
        app::RuntimeOptions o;
        o.data_dir = dir.path();
        o.echo_log = false;
        o.partyd_address = c.given;
        auto device = app::make_device(o, catalog());
        if (!c.setting.empty()) device->settings().set_string("backend_address", c.setting);
        std::string bad_address;
        auto client = device->service<backend::ClientFactory>()->make(&bad_address);
        const std::string what = c.given + "|" + c.setting;
        EXPECT_EQ(client != nullptr, c.made) << what;
        if (client) {
            client->initialise();
            // Sign-up serves as the probe since it needs no existing account: it succeeds on the
            // device's own service and fails where nothing listens.
            EXPECT_EQ(client->sign_up("probe-id", "probe-id").ok(), c.answers) << what;
        }
        // A stored address that names nothing is handed on for the network panel to show.
        EXPECT_EQ(bad_address, c.made ? "" : c.setting) << what;
        if (!c.made) {
            EXPECT_TRUE(device->log().contains("names no partyd")) << what;
        }
    }
}

}  // namespace
}  // namespace backend_wrapper_testing
