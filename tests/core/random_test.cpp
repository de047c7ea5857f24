/*
 * Pins down the bounds and repeatability of the random ranges, using fixed seeds so that a run
 * gives the same result each time.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"

namespace {

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(r.range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range returns its bound instead of failing.
    EXPECT_EQ(r.range(5, 5), 5);
    std::set<int> reversed;
    for (int i = 0; i < 2000; ++i)
        reversed.insert(r.range(3, 0));
    // With reversed bounds the second one is still the excluded end: range(3, 0) gives 3 but not
    // 0.
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
}

TEST(Random, RealRangeIncludesBothEndsAndAcceptsReversedBounds) {
    engine::Random r(7);
    for (int i = 0; i < 10000; ++i) {
        float v = r.range(1.0f, 10.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 10.0f);
        float w = r.range(2.0f, -2.0f);
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 2.0f);
    }
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
