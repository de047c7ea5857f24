#pragma once
// How long a game's throws take from the release to the reading, over many seeded throws, and
// the figures every game that throws is held to.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

/// How many throws an odds test makes: the environment's THROWS when set, else its own count.
inline int throw_count(int otherwise) {
    const char* env = std::getenv("THROWS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : otherwise;
}

class ThrowTimes {
  public:
    /// One throw: the seconds from its release to its reading, and whether it was read only
    /// because the game's time limit ran out.
    void add(double seconds, bool at_limit) {
        seconds_.push_back(seconds);
        if (at_limit) ++at_limit_;
    }
    /// The time that a share p (0 to 1) of the throws took at most (nearest rank).
    double percentile(double p) const {
        if (seconds_.empty()) return 0;
        std::vector<double> s = seconds_;
        std::sort(s.begin(), s.end());
        const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(s.size())));
        return s[std::clamp<std::size_t>(rank, 1, s.size()) - 1];
    }
    int at_limit() const { return at_limit_; }

    void print(const char* game) const {
        std::printf(
            "%s: %zu throws, release to reading: median %.2f s, 90th %.2f s, 99th %.2f s, "
            "longest %.2f s; %d at the time limit\n",
            game, seconds_.size(), percentile(0.5), percentile(0.9), percentile(0.99),
            percentile(1), at_limit_);
    }
    /// Every game that throws reads a throw about a second after it comes to rest.
    void expect_goal() const {
        EXPECT_LE(percentile(0.5), 1.5) << "median";
        EXPECT_LE(percentile(0.99), 3.0) << "99th percentile";
        EXPECT_EQ(at_limit_, 0) << "throws read only at the time limit";
    }

  private:
    std::vector<double> seconds_;
    int at_limit_ = 0;
};

}  // namespace testing_support
