#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/ui/builders.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/network_overlay.hpp"
#include "network/play/relay_receiver.hpp"
#include "network/relay/message.hpp"
#include "shell/text/c_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace netplay_testing {

/// A backend wrapper that records what the network-play object asks of it.
struct FakeBackend : engine::Behaviour<FakeBackend>, network::backend_link {
    std::vector<std::string> calls;  ///< Every call in order ("send:...", "leavematching", ...).
    std::vector<std::string> sent;   ///< The texts handed to the relay.

    void F_SendDataToInGame(const std::string& text) override {
        sent.push_back(text);
        calls.push_back("send:" + text);
    }
    void F_send_session(const std::vector<std::string>& nicks, int turn) override {
        calls.push_back("session:" + std::to_string(nicks.size()) + ":" + std::to_string(turn));
    }
    void F_LeaveMatchMakingServer() override { calls.push_back("leavematching"); }
    void F_LeaveGameServer() override { calls.push_back("leavegameserver"); }
    void F_LogOut() override { calls.push_back("logout"); }
    void F_push_enable(bool on) override { calls.push_back(on ? "push:on" : "push:off"); }
    void F_accept_invite() override { calls.push_back("accept_invite"); }
    void F_GetMatchList() override { calls.push_back("match_list"); }
    void F_cancel_match() override { calls.push_back("cancel_match"); }
    void F_ChatToGameRoom(const std::string& text) override { calls.push_back("room:" + text); }
    void pump_events() override { calls.push_back("pump_events"); }
    void pump_callbacks() override { calls.push_back("pump_callbacks"); }
    std::string app_signature_hash() const override { return "hash:Ab3="; }
    bool F_initialise() override {
        calls.push_back("initialise");
        return initialise_ok;
    }
    void F_start(bool) override { calls.push_back("start"); }
    void F_MatchMakingHandler() override { calls.push_back("handlers"); }
    void F_Login(const std::string& id, const std::string&) override {
        calls.push_back("login:" + id);
        st_return = login_ok ? "ok" : "fail";
    }
    void F_SignUp(const std::string& id, const std::string&) override {
        calls.push_back("signup:" + id);
        st_return = signup_status == "200" ? "ok" : "fail";
    }
    void F_CreateNickname(const std::string& nick) override {
        calls.push_back("create_nickname:" + nick);
        st_return = "ok";
    }
    void F_UpdateNickname(const std::string& nick) override {
        calls.push_back("update_nickname:" + nick);
        st_return = update_answer;
    }
    std::string user_nickname() const override { return {}; }
    std::string last_status() const override { return signup_status; }
    std::string last_message() const override { return {}; }
    void F_connect_matching_server() override {
        calls.push_back("connect_matching");
        st_return = join_answers ? "ok" : "";
    }
    void F_matching_room() override { calls.push_back("matching_room"); }
    void F_request_match(int n) override { calls.push_back("request_match:" + std::to_string(n)); }
    void F_invite(const std::string& nick) override { calls.push_back("invite:" + nick); }
    std::vector<std::string> match_titles() const override { return titles; }

    bool initialise_ok = true;          ///< What F_initialise answers.
    bool login_ok = true;               ///< Whether F_Login succeeds.
    std::string signup_status = "200";  ///< The status code F_SignUp answers with.
    bool join_answers = true;           ///< Whether joining the matching server answers.
    std::string update_answer = "ok";   ///< What F_UpdateNickname leaves in the mailbox.
    std::vector<std::string> titles;    ///< The match cards' titles.

    /// How many calls began with the prefix.
    int count_prefix(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(),
                          [&](const std::string& c) { return c.starts_with(prefix); }));
    }
    /// How many times a call was made.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

/// A chat bubble that records the lines it was asked to show.
struct FakeChat : engine::Behaviour<FakeChat>, network::chat_link {
    std::vector<std::string> shown;
    void F_show_chat(const std::string& nickname, const std::string& text) override {
        shown.push_back(nickname + ": " + text);
    }
};

/// A networked game: records what reaches it, applies "move:<n>" and answers "ping:" with a
/// "pong:" of its own, as a game's receive method would.
struct FakeGame : engine::Behaviour<FakeGame>, network::relay_receiver {
    std::vector<std::pair<std::string, std::string>> received;
    std::vector<network::relay::Message> parsed;
    int applied_move = -1;
    engine::Ref<network::c_game_networkplay> cn;

    void F_recieve_data(const std::string& sender, const std::string& text) override {
        received.emplace_back(sender, text);
        parsed.push_back(network::relay::parse_message(text));
        const auto& m = parsed.back();
        if (m.key == "move" && m.fields.size() == 1) applied_move = std::stoi(m.fields[0]);
        if (m.key == "ping" && cn) cn->F_press_send_data("pong:");
    }
};

/// Builds a scene as the networked games have it: the main camera, "Canvas" holding
/// "g_network" with the network-play object, its wrapper (a recording one unless the caller
/// adds its own), its chat bubble and the overlay, and the game component on the camera or on
/// the canvas.
inline network::c_game_networkplay& build_net_scene(engine::Scene& s, bool game_on_camera,
                                                    bool fake_backend = true) {
    auto& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.add_component<engine::Camera>();
    auto& canvas = engine::ui::add_canvas(s).object();
    auto& g_network = engine::ui::add_filling_rect(canvas, "g_network").object();
    auto& cn = g_network.add_component<network::c_game_networkplay>();
    g_network.add_component<shell::c_text>();
    if (fake_backend) cn.cb = &g_network.add_component<FakeBackend>();
    cn.cc = &g_network.add_component<FakeChat>();
    network::connect_overlay(cn, network::build_network_overlay(g_network));
    auto& game = (game_on_camera ? cam : canvas).add_component<FakeGame>();
    game.cn = &cn;
    return cn;
}

/// The app's scenes for these tests: the menu "main" (a game component that nobody
/// registered), "2" with its game on the main camera and "9" with it on the canvas.
inline std::shared_ptr<const engine::Catalog> net_catalog() {
    auto c = std::make_shared<engine::Catalog>();
    c->add_scene("main", [](engine::Scene& s) { build_net_scene(s, true); });
    c->add_scene("2", [](engine::Scene& s) { build_net_scene(s, true); });
    c->add_scene("9", [](engine::Scene& s) { build_net_scene(s, false); });
    network::register_receiver(*c, "2", network::ReceiverLookup::on_main_camera<FakeGame>());
    network::register_receiver(*c, "9", network::ReceiverLookup::on_object<FakeGame>("Canvas"));
    return c;
}

/// One headless device of the app with its own data folder; its backend clients reach the
/// given in-process service, or partyd where the settings say.
class Rig {
  public:
    explicit Rig(const std::string& scene, bool developer_build = false,
                 std::shared_ptr<const engine::Catalog> catalog = net_catalog(),
                 std::shared_ptr<backend::InProcessService> backend = nullptr) {
        if (developer_build) {
            std::filesystem::create_directories(dir_.path() / "resources" / "textasset");
            std::ofstream(dir_.path() / "resources" / "textasset" / "dev.txt") << "dev";
        }
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.backend = std::move(backend);
        device_ = app::make_device(o, std::move(catalog));
        device_->open_scene(scene);
        step();
    }

    engine::Device& device() { return *device_; }
    void step(int n = 1) { device_->run_frames(n); }
    engine::Object& g_network() { return *device_->scene().find("Canvas/g_network"); }
    network::c_game_networkplay& cn() {
        return *g_network().get_component<network::c_game_networkplay>();
    }
    FakeBackend& backend() { return *g_network().get_component<FakeBackend>(); }
    FakeChat& chat() { return *g_network().get_component<FakeChat>(); }
    FakeGame& game() { return *device_->scene().find_object_of_type<FakeGame>(); }
    const engine::Log& log() { return device_->log(); }

    /// Network mode with the match on, as after the service started the game.
    void network_game() {
        cn().bo_1device = false;
        cn().bo_network = true;
        cn().bo_match_ok = true;
        cn().nickname = nickname;
    }
    /// A game against the computer opponent.
    void computer_game() {
        cn().bo_1device = false;
        cn().bo_ai = true;
        cn().bo_match_ok = true;
        cn().nickname = nickname;
    }

    std::string nickname = "me";

  private:
    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

}  // namespace netplay_testing
