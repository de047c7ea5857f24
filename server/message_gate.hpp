#pragma once
#include <optional>
#include <string>

#include "server/rate_limit.hpp"

namespace server {

/// What one connection may send, decided before anything it sent is parsed or any lock shared
/// with other connections is taken. Every message, a ping or pong too, takes a token of the
/// connection's bucket. Past its budget the connection's messages are refused, one answer
/// standing for a run of them, and its transport stops reading it until a token is back; a
/// connection that goes on through a whole further burst in one run is closed.
class MessageGate {
  public:
    enum class Verdict {
        Take,    // within the budget: serve it
        Refuse,  // the first of a run past the budget: answer once
        Drop,    // further in the run: nothing
        Close,   // the run has passed another burst: end the connection
    };

    MessageGate(double rate, double burst, double now)
        : rate_(rate, burst, now), per_second_(rate), burst_(burst) {}

    Verdict admit(double now);
    /// Seconds the connection should not be read (0: it may send now).
    double pause(double now) { return rate_.wait(now); }
    /// Whether a line about the refusals is due: at most one a second, with the count of
    /// refusals since the last line.
    std::optional<int> refusals_to_log(double now);

    /// The answer to the first refused message of a run.
    std::string refusal_text() const;
    /// The event sent before a flooding connection is closed.
    std::string close_text() const;

  private:
    RateLimit rate_;
    double per_second_, burst_;
    int run_ = 0;  // refused since the last message taken
    double last_log_ = -1e9;
    int unlogged_ = 0;
};

}  // namespace server
