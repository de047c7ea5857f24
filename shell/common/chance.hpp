#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"

namespace shell {

/// A permutation of 0..n-1; each entry first draws one number and throws it away, then draws
/// until it finds one not yet taken. Empty for n <= 0.
std::vector<int> f_random_no_overlap(engine::Random& random, int n);
/// The permutation's entries that are not in ns, in their order.
std::vector<int> f_random_no_overlap(engine::Random& random, int n, const std::vector<int>& ns);

/// Shuffles in place: entry i swaps with entry r, r drawn from i..count-1.
template <class T>
std::vector<T>& f_randomsort(engine::Random& random, std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int r = random.range(i, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(r)]);
    }
    return list;
}

/// max entries of the values 0..5, each value at most four times (max at most 24).
std::vector<int> F_random_cubix(engine::Random& random, int max);

/// The computer's chance test: true when a random real in [1, 10] is below n.
bool ai(engine::Random& random, float n);

/// The decimal digits of m with "," between groups of three: 3000000 reads 3,000,000.
std::string f_money_string(long long m);

}  // namespace shell
