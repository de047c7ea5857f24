/*
 * Sorts a connection's messages by whether its token bucket still has room, and builds the texts
 * for refusing and closing. One counter measures the current run of refusals and another those not
 * yet logged, so logging does not disturb the run.
 */
#include "server/message_gate.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "server/protocol.hpp"

namespace server {

MessageGate::Verdict MessageGate::admit(double now) {
    if (rate_.take(now)) {
        run_ = 0;
        return Verdict::Take;
    }
    ++unlogged_;
    // With a burst of 5, the first refusal is answered, the second to fifth are dropped and the
    // sixth closes. The floor of 1 keeps the first refusal from closing when the burst is smaller.
    if (++run_ > std::max(1.0, burst_)) return Verdict::Close;
    return run_ == 1 ? Verdict::Refuse : Verdict::Drop;
}

std::optional<int> MessageGate::refusals_to_log(double now) {
    if (unlogged_ == 0 || now - last_log_ < 1) return std::nullopt;
    last_log_ = now;
    return std::exchange(unlogged_, 0);
}

std::string MessageGate::refusal_text() const {
    return nlohmann::json{{"re", nullptr},
                          {"code", protocol::code::too_many},
                          {"error", "rate_limited"},
                          {"message", "more than " + std::to_string(static_cast<int>(per_second_)) +
                                          " messages a second; this one and those that follow "
                                          "it within the limit are dropped"}}
        .dump();
}

std::string MessageGate::close_text() const {
    return nlohmann::json{
        {"ev", protocol::ev::error},
        {"code", protocol::code::too_many},
        {"error", "flood"},
        {"message", "far more than " + std::to_string(static_cast<int>(per_second_)) +
                        " messages a second; the connection is closed"}}
        .dump();
}

}  // namespace server
