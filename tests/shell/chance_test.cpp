/*
 * Checks the seeded random helpers and the money formatter by calling them directly, without a
 * device or scene. Fixed seeds make each run repeat the same draws, so the statistical bounds
 * cannot pass once and fail the next time. Where the number of draws matters, two generators with
 * equal seeds are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "shell/common/chance.hpp"

namespace {

TEST(Chance, PermutationDrawsAThrownAwayNumberForEveryEntry) {
    engine::Random r(3);
    EXPECT_TRUE(shell::f_random_no_overlap(r, 0).empty());
    EXPECT_TRUE(shell::f_random_no_overlap(r, -2).empty());
    // n = 1 takes two draws: the thrown-away one and the kept one.
    engine::Random used(11), reference(11);
    EXPECT_EQ(shell::f_random_no_overlap(used, 1), std::vector<int>{0});
    reference.range(0, 1);
    reference.range(0, 1);
    // Equal next values show that both generators have advanced by the same number of draws; the
    // wide range makes an accidental match unlikely.
    EXPECT_EQ(used.range(0, 1 << 30), reference.range(0, 1 << 30));
    for (int n : {2, 5, 30}) {
        auto p = shell::f_random_no_overlap(r, n);
        std::vector<int> sorted = p;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> want(static_cast<std::size_t>(n));
        std::iota(want.begin(), want.end(), 0);
        EXPECT_EQ(sorted, want);
    }
}

TEST(Chance, PermutationWithoutExcludedKeepsOrder) {
    engine::Random a(5), b(5);
    auto full = shell::f_random_no_overlap(a, 10);
    auto part = shell::f_random_no_overlap(b, 10, {2, 7});
    // Both generators start at seed 5, so the call with exclusions must give the full permutation
    // with 2 and 7 struck out and the rest in place.
    std::erase_if(full, [](int v) { return v == 2 || v == 7; });
    EXPECT_EQ(part, full);
}

TEST(Chance, ShuffleKeepsTheEntries) {
    engine::Random r(9);
    std::vector<int> empty;
    EXPECT_TRUE(shell::f_randomsort(r, empty).empty());
    std::vector<std::string> words{"a", "b", "c", "d", "e"};
    auto shuffled = shell::f_randomsort(r, words);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(Chance, CubixValuesAppearAtMostFourTimes) {
    engine::Random r(1);
    for (int max : {9, 24}) {
        auto v = shell::F_random_cubix(r, max);
        ASSERT_EQ(v.size(), static_cast<std::size_t>(max));
        for (int value = 0; value < 6; ++value)
            EXPECT_LE(std::count(v.begin(), v.end(), value), 4);
    }
    // Six values used at most four times each fill 24 places, so a request for 30 is cut to 24.
    EXPECT_EQ(shell::F_random_cubix(r, 30).size(), 24u) << "more than 24 could never finish";
}

TEST(Chance, ComputerChance) {
    engine::Random r(2);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(shell::ai(r, 1));
        hits += shell::ai(r, 5.5f);
    }
    EXPECT_GT(hits, 400);
    EXPECT_LT(hits, 600);
}

TEST(Chance, MoneyStrings) {
    const std::pair<long long, const char*> cases[] = {
        {3000000, "3,000,000"}, {500, "500"},    {0, "0"},
        {-123456, "-123,456"},  {1000, "1,000"}, {-5, "-5"},
    };
    for (auto& [m, want] : cases)
        EXPECT_EQ(shell::f_money_string(m), want);
}

}  // namespace
