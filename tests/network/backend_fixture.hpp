#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/text.hpp"
#include "network/backend/c_backend.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/network_overlay.hpp"
#include "network/play/relay_receiver.hpp"
#include "platform/backend/in_process.hpp"
#include "server/secrets.hpp"
#include "shell/text/c_text.hpp"
#include "tests/network/netplay_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace backend_wrapper_testing {

/// Yut's scene as far as the wrapper needs it: the networked games' scene with the real
/// wrapper on "g_network", a matching gauge and the developer text "te_hashkey".
inline void build_scene(engine::Scene& s) {
    auto& cn = netplay_testing::build_net_scene(s, false, false);
    auto& g_network = cn.object();
    g_network.add_component<network::c_backend>();
    auto& gauge = s.create("networkgage", &g_network);
    cn.networkgage = &gauge.add_component<engine::Animator>();
    s.create("te_hashkey", s.find("Canvas")).add_component<engine::ui::Text>();
}

inline std::shared_ptr<const engine::Catalog> catalog() {
    auto c = std::make_shared<engine::Catalog>();
    c->add_scene("9", build_scene);
    network::register_receiver(
        *c, "9", network::ReceiverLookup::on_object<netplay_testing::FakeGame>("Canvas"));
    return c;
}

/// Cheap password hashing, for services made in tests.
inline server::ServiceOptions service_options() {
    server::ServiceOptions o;
    o.hash_cost = server::HashCost::minimum();
    return o;
}

/// One headless device with the yut scene open and the real wrapper on "g_network"; its
/// client reaches the given in-process service, or partyd at the endpoint its settings name.
class Rig : public netplay_testing::Rig {
  public:
    explicit Rig(std::shared_ptr<backend::InProcessService> hub,
                 std::shared_ptr<const engine::Catalog> scenes = catalog())
        : netplay_testing::Rig("9", false, std::move(scenes), std::move(hub)) {}

    network::c_backend& cb() { return *g_network().get_component<network::c_backend>(); }
    platform::AppServices& app() { return *device().service<platform::AppServices>(); }
    /// The lines of the on-screen developer log, newest first.
    std::vector<std::string> dev_log() {
        std::vector<std::string> lines;
        if (auto* list = g_network().find_child("g_test"))
            if (auto* l = list->find_child("g_test_log"))
                for (auto& child : l->children())
                    if (auto* t = child->get_component<engine::ui::Text>())
                        lines.push_back(t->text);
        return lines;
    }
    bool dev_log_has(const std::string& line) {
        auto lines = dev_log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    /// Starts the wrapper, signs up, logs in and takes the nickname, as the connection and
    /// login routines do.
    void enter(const std::string& id, const std::string& nick) {
        cn().cb = &cb();
        cb().F_start(true);
        cb().F_MatchMakingHandler();
        cb().F_SignUp(id, id);
        ASSERT_EQ(cb().st_return, "ok");
        cb().F_Login(id, id);
        ASSERT_EQ(cb().st_return, "ok");
        cb().F_CreateNickname(nick);
        ASSERT_EQ(cb().st_return, "ok");
        cn().nickname = nick;
    }
    /// Joins the matching server and starts the per-frame poll, as the matching routine does.
    void connect_matching() {
        cb().F_connect_matching_server();
        ASSERT_EQ(cb().st_return, "ok");
        cn().isConnectInGameServer = true;
    }
};

/// Steps every rig a frame at a time until the condition holds; false after five seconds of
/// wall time (the in-process service answers within a frame, partyd within a few round trips).
inline bool step_until(std::vector<Rig*> rigs, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        for (auto* r : rigs)
            r->step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

/// The index of the card with that title among the wrapper's cards, or -1.
inline int card_index(network::c_backend& cb, const std::string& title) {
    const auto& cards = cb.matchInfos();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].title == title) return static_cast<int>(i);
    return -1;
}

/// Two devices logged in (nicknames prefix + "A" and + "B"), joined, in rooms and matched on
/// yut's card, in the game room.
inline void start_match(Rig& a, Rig& b, const std::string& prefix) {
    a.enter(prefix + "-a", prefix + "A");
    b.enter(prefix + "-b", prefix + "B");
    for (Rig* r : {&a, &b}) {
        r->connect_matching();
        r->cb().F_GetMatchList();
        ASSERT_TRUE(step_until({r}, [r] { return !r->cb().matchInfos().empty(); }));
        r->cb().F_matching_room();
        ASSERT_TRUE(step_until({r}, [r] { return !r->cb().st_return.empty(); }));
        EXPECT_EQ(r->cb().st_return, "OnMatchMakingRoomCreate");
        r->cb().F_request_match(card_index(r->cb(), "9-2"));
    }
    ASSERT_TRUE(step_until({&a, &b}, [&] {
        return a.cb().st_return == "게임시작" && b.cb().st_return == "게임시작";
    }));
}

}  // namespace backend_wrapper_testing
