#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/backend/client.hpp"
#include "platform/backend/in_process.hpp"

namespace backend_testing {

using backend::BackendClient;
using backend::Event;
using backend::EventKind;

/// A client with every event it raised, in order.
struct Player {
    std::unique_ptr<BackendClient> client;
    std::vector<Event> events;

    explicit Player(std::shared_ptr<backend::Connector> connector) {
        client = std::make_unique<BackendClient>(std::move(connector));
        for (int k = 0; k <= static_cast<int>(EventKind::Error); ++k)
            client->on(static_cast<EventKind>(k), [this](const Event& e) { events.push_back(e); });
        client->initialise();
    }
    // The handlers hold this player's address.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    BackendClient* operator->() { return client.get(); }
    std::vector<Event> of(EventKind kind) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    const Event* last(EventKind kind) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    bool has(EventKind kind, std::string_view code = {}) const {
        for (const auto& e : events)
            if (e.kind == kind && (code.empty() || e.code == code)) return true;
        return false;
    }
};

/// Polls the players until the condition holds or two seconds of wall time have passed (the
/// in-process service answers at once; partyd needs a few loopback round trips).
inline bool poll_until(std::vector<Player*> players, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        for (auto* p : players)
            p->client->poll();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// Polls a few times so that anything in flight has arrived (for checks that nothing came).
inline void settle(std::vector<Player*> players) {
    for (int i = 0; i < 20; ++i) {
        for (auto* p : players)
            p->client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// Signs up, logs in and creates the nickname.
inline void enter(Player& p, const std::string& id, const std::string& nickname) {
    ASSERT_EQ(p->sign_up(id, id).code, "201");
    ASSERT_EQ(p->login(id, id).code, "200");
    ASSERT_EQ(p->create_nickname(nickname).code, "201");
}

/// Joins the matching server, makes a room and requests the card; returns once queued.
inline void request(Player& p, const std::string& in_date) {
    ASSERT_TRUE(p->join_matching().ok());
    ASSERT_TRUE(poll_until({&p}, [&] { return p.has(EventKind::MatchingJoined, "200"); }));
    ASSERT_TRUE(p->create_room().ok());
    ASSERT_TRUE(poll_until({&p}, [&] { return p.has(EventKind::RoomCreated, "200"); }));
    ASSERT_TRUE(p->request_match(in_date, "random", "OneOnOne").ok());
    ASSERT_TRUE(poll_until({&p}, [&] { return p.has(EventKind::MatchAnswer, "202"); }));
}

/// Joins the in-game server named by the found match and its room.
inline void join_found_match(Player& p) {
    ASSERT_TRUE(poll_until({&p}, [&] { return p.has(EventKind::MatchAnswer, "200"); }));
    Event found = *p.last(EventKind::MatchAnswer);
    ASSERT_TRUE(p->join_ingame(found.address, found.port).ok());
    ASSERT_TRUE(poll_until({&p}, [&] { return p.has(EventKind::IngameJoined, "200"); }));
    ASSERT_TRUE(p->join_game_room(found.room_token).ok());
}

/// Two players, signed up under the prefix, matched by the card and started in one room.
inline void start_match(Player& a, Player& b, const std::string& prefix,
                        const std::string& in_date = "2026-01-01T00:00:07.000Z") {
    enter(a, prefix + "-device-a", prefix + "A");
    enter(b, prefix + "-device-b", prefix + "B");
    request(a, in_date);
    request(b, in_date);
    join_found_match(a);
    join_found_match(b);
    ASSERT_TRUE(poll_until(
        {&a, &b}, [&] { return a.has(EventKind::GameStart) && b.has(EventKind::GameStart); }));
}

}  // namespace backend_testing
