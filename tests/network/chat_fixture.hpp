#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/builders.hpp"
#include "network/chat/c_chat.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/network_overlay.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/text/c_text.hpp"
#include "tests/network/netplay_fixture.hpp"

namespace chat_testing {

using netplay_testing::FakeBackend;

/// A networked game scene as the games build it: "g_network" with the network-play object,
/// its localisation, a recording relay, the chat bubble and the overlay; the back dialog on
/// the canvas.
inline void build_chat_scene(engine::Scene& s) {
    auto& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.add_component<engine::Camera>();
    auto& canvas = engine::ui::add_canvas(s);
    auto& g_network = engine::ui::add_filling_rect(canvas.object(), "g_network").object();
    auto& cn = g_network.add_component<network::c_game_networkplay>();
    auto& ct = g_network.add_component<shell::c_text>();
    cn.cb = &g_network.add_component<FakeBackend>();
    g_network.add_component<network::c_chat>();
    network::connect_overlay(cn, network::build_network_overlay(g_network, &ct));
    shell::add_back_dialog(canvas);
}

inline std::shared_ptr<const engine::Catalog> chat_catalog() {
    auto c = std::make_shared<engine::Catalog>();
    c->add_scene("9", build_chat_scene);
    return c;
}

/// One device in a network game scene with the real chat bubble.
class ChatRig : public netplay_testing::Rig {
  public:
    /// The scene in the given language, the player known by the nickname.
    explicit ChatRig(const std::string& nick = "me", const std::string& lang = "English")
        : Rig("9", false, chat_catalog()) {
        device().settings().set_string("lang", lang);
        device().load_scene("9");  // the labels are filled as the scene is built
        step(2);                   // the load, then the new scene's first frame
        nickname = nick;
    }

    network::c_chat& bubble() { return *g_network().get_component<network::c_chat>(); }
    engine::Object& bubble_object() { return *g_network().find_child("g_chat"); }
    engine::Object& list() { return *g_network().find_child("g_hide/g_chat_sample_list"); }
    engine::Object& button() { return *g_network().find_child("bu_chat"); }
    float bubble_scale() { return bubble_object().transform().local_scale().y; }
    float list_scale() { return list().transform().local_scale().y; }

    /// A network game that has begun: the chat button shows.
    void begin_network_game() {
        network_game();
        cn().bo_network_gamestart = true;
        step();
    }

    /// The bubble's lines, top first.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (auto& t : bubble().t_chat_strings)
            out.push_back(t ? t->text : "<none>");
        return out;
    }

    /// A player's press and release on the middle of an object's rectangle.
    void press(const engine::Object& o) {
        auto c = o.get_component<engine::ui::RectTransform>()->screen_corners();
        device().input().click((c[0] + c[2]) * 0.5f);
        step(2);
    }
    void press_back() {
        device().input().press_key(engine::Key::Escape);
        step(2);
    }
    bool back_dialog_shown() {
        auto* back = device().scene().find_object_of_type<shell::c_ui_back>();
        return back && back->g && back->g->active_self();
    }
    /// Steps whole seconds of 1/60 s frames.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
};

/// The relay of the service: every text a device handed to it reaches each device of the room,
/// the sender's included, under the sender's nickname.
inline void relay(ChatRig& from, std::initializer_list<ChatRig*> room) {
    std::vector<std::string> texts = std::move(from.backend().sent);
    from.backend().sent.clear();
    for (const std::string& text : texts)
        for (ChatRig* to : room)
            to->cn().F_receive_data(from.nickname, text);
}

}  // namespace chat_testing
