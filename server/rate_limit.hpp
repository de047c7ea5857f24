#pragma once
#include <algorithm>

namespace server {

/// A token bucket: `rate` messages a second on average, up to `burst` at once.
class RateLimit {
  public:
    RateLimit(double rate, double burst, double now)
        : rate_(rate), burst_(burst), tokens_(burst), last_(now) {}

    /// Takes one message's token; false when the connection is over its rate.
    bool take(double now) {
        refill(now);
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }
    /// Seconds until the bucket holds a whole token again (0 while it holds one).
    double wait(double now) {
        refill(now);
        return tokens_ >= 1 || rate_ <= 0 ? 0 : (1 - tokens_) / rate_;
    }

  private:
    void refill(double now) {
        tokens_ = std::min(burst_, tokens_ + std::max(0.0, now - last_) * rate_);
        last_ = now;
    }
    double rate_, burst_, tokens_, last_;
};

}  // namespace server
