#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// Per-device random numbers, seedable for repeatable runs.
class Random {
  public:
    explicit Random(std::uint64_t seed) : rng_(seed) {}
    void seed(std::uint64_t s) { rng_.seed(s); }

    /// An integer in [lo, hi): the upper end excluded; equal ends give lo; reversed ends give
    /// a value in (hi, lo].
    int range(int lo, int hi);
    /// A real in [lo, hi], both ends included; reversed ends are accepted.
    float range(float lo, float hi);
    /// A real in [0, 1].
    float value();

  private:
    std::mt19937_64 rng_;
};

}  // namespace engine
