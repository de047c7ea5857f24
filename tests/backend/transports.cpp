/*
 * Exchanges hand-written texts with a service over a link and polls for what comes back, about
 * every 10 ms for up to two seconds or until the link closes. Asking sets aside the messages that
 * arrive ahead of the answer, and waiting for an event searches that same list before it reads
 * more.
 */
#include "tests/backend/transports.hpp"

#include <chrono>
#include <thread>

namespace backend_testing {

nlohmann::json RawClient::ask(const std::string& text) {
    link->send(text);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::vector<std::string> got;
    while (std::chrono::steady_clock::now() < deadline && link->open()) {
        link->receive(got);
        for (auto& t : got) {
            auto m = nlohmann::json::parse(t, nullptr, false);
            if (m.is_object() && m.contains("re")) return m;
            events.push_back(std::move(m));
        }
        got.clear();
        link->wait(std::chrono::milliseconds(10));
    }
    // A null value means that no answer came in time.
    return {};
}

nlohmann::json RawClient::await_event(const std::string& name, const std::string& code) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::vector<std::string> got;
    for (;;) {
        // Matches stay in the list, so a repeated wait for the same name and code returns the same
        // event.
        for (auto& e : events)
            if (e.value("ev", "") == name && e.value("code", "") == code) return e;
        if (std::chrono::steady_clock::now() > deadline || !link->open()) return {};
        link->receive(got);
        for (auto& t : got)
            events.push_back(nlohmann::json::parse(t, nullptr, false));
        got.clear();
        link->wait(std::chrono::milliseconds(10));
    }
}

}  // namespace backend_testing
