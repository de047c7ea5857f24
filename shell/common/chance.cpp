/*
 * Random draws and number formatting shared by the games. The draws take the random source from
 * the caller, and two of them repeat until a value fits, so the number of draws varies.
 */
#include "shell/common/chance.hpp"

#include <algorithm>

namespace shell {

std::vector<int> f_random_no_overlap(engine::Random& random, int n) {
    if (n <= 0) return {};
    // -1 marks a free slot and can never equal a draw.
    std::vector<int> out(static_cast<std::size_t>(n), -1);
    for (auto& entry : out) {
        random.range(0, n);  // drawn and thrown away: the sequence of draws depends on it
        int v;
        do {
            v = random.range(0, n);
        } while (std::find(out.begin(), out.end(), v) != out.end());
        entry = v;
    }
    return out;
}

std::vector<int> f_random_no_overlap(engine::Random& random, int n, const std::vector<int>& ns) {
    std::vector<int> all = f_random_no_overlap(random, n);
    std::erase_if(all, [&](int v) { return std::find(ns.begin(), ns.end(), v) != ns.end(); });
    return all;
}

std::vector<int> F_random_cubix(engine::Random& random, int max) {
    // Six values four times each fill at most 24 entries; more could never finish.
    max = std::clamp(max, 0, 24);
    std::vector<int> out(static_cast<std::size_t>(max), -1);
    for (auto& entry : out) {
        // The count includes the entry just written, so a fifth copy is drawn again.
        do {
            entry = random.range(0, 6);
        } while (std::count(out.begin(), out.end(), entry) > 4);
    }
    return out;
}

bool ai(engine::Random& random, float n) {
    return random.range(1.0f, 10.0f) < n;
}

std::string f_money_string(long long m) {
    std::string digits = std::to_string(m < 0 ? -m : m);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets them before
        // 2 and 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return m < 0 ? "-" + out : out;
}

}  // namespace shell
