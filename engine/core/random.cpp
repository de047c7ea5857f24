/*
 * Draws integers and reals from one 64-bit generator, so each draw shifts the sequence for later
 * ones.
 */
#include "engine/core/random.hpp"

namespace engine {

int Random::range(int lo, int hi) {
    if (lo == hi) return lo;
    // range(5, 2) becomes range(3, 6), which yields 3 to 5.
    if (hi < lo) return range(hi + 1, lo + 1);
    // Widened first, because hi - lo can overflow an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(rng_() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    constexpr double kSteps = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(rng_() >> 40) / kSteps);
}

float Random::range(float lo, float hi) {
    float u = value();
    return u >= 1.0f ? hi : lo + (hi - lo) * u;
}

}  // namespace engine
