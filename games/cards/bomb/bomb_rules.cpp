// The password bomb's rules on plain data: the deal's layout and colours, the signed codes, the
// dial's steps and the reading of a deal from the relay.
#include "games/cards/bomb/bomb_rules.hpp"

#include <algorithm>
#include <array>

#include "network/relay/numbers.hpp"

namespace games::bomb {

// Any count other than 3 or 4 is treated as two players.
int f_code_length(int entry) {
    if (entry == 3) return 5;
    if (entry == 4) return 4;
    return kSlots;
}

int f_hint_count(int entry) {
    // This fallback has to match the one in f_code_length(). The results are 26 - 14 = 12, 26 - 15
    // = 11 and 26 - 16 = 10 hints.
    const int players = entry == 3 || entry == 4 ? entry : 2;
    return kTiles - players * f_code_length(entry);
}

int f_tile_value(int dealt) {
    // The numbers 5 and 18 are the two tiles of value 5.
    return dealt < kValues ? dealt : dealt - kValues;
}

int f_signed_code(int value, bool black) {
    // The added 1 gives value 0 a sign as well: black is 1, white is -1.
    return black ? value + 1 : -(value + 1);
}

dealt_tiles f_lay_deal(const std::vector<int>& nums, int rr, int entry) {
    const int players = entry == 3 || entry == 4 ? entry : 2;
    const int length = f_code_length(entry);
    dealt_tiles out;
    std::size_t next = 0;
    // Each call uses up one number, so the order of calls decides who gets which tile. A list that
    // is too short yields zeros.
    auto take = [&] { return next < nums.size() ? f_tile_value(nums[next++]) : 0; };
    for (int seat = 0; seat < players; ++seat) {
        std::vector<dealt_tiles::tile> code;
        for (int k = 0; k < length; ++k)
            code.push_back({take(), false});
        std::sort(code.begin(), code.end(),
                  [](const auto& a, const auto& b) { return a.value < b.value; });
        out.codes.push_back(code);
    }
    for (int j = 0; j < f_hint_count(entry); ++j)
        out.hints.push_back({take(), false});
    // Count the copies of each value in the order pads, slots, hints: copy rr is black.
    std::array<int, kValues> seen{};
    // The count is compared before it goes up. With rr 1, a 5 on pad 0 stays white and its twin
    // among the hints turns black.
    auto colour = [&](dealt_tiles::tile& t) {
        t.black = seen[static_cast<std::size_t>(t.value)]++ == rr;
    };
    // Colouring has to follow the sorting, since copies are counted by final slot.
    for (auto& code : out.codes)
        for (auto& t : code)
            colour(t);
    for (auto& t : out.hints)
        colour(t);
    return out;
}

std::optional<deal_fields> f_read_deal(const std::vector<std::string>& fields) {
    if (fields.size() != static_cast<std::size_t>(kTiles + 1)) return std::nullopt;
    auto plain = [](const std::string& f) -> std::optional<int> {
        auto v = network::relay::read_int(f);
        // Writing the number back and comparing refuses other spellings, such as "07" for 7.
        if (!v || std::to_string(*v) != f) return std::nullopt;
        return static_cast<int>(*v);
    };
    deal_fields out;
    std::array<bool, kTiles> taken{};
    for (int i = 0; i < kTiles; ++i) {
        auto v = plain(fields[static_cast<std::size_t>(i)]);
        // The range is tested before the value indexes taken. 26 different numbers within 0..25
        // are necessarily a permutation.
        if (!v || *v < 0 || *v >= kTiles || taken[static_cast<std::size_t>(*v)])
            return std::nullopt;
        taken[static_cast<std::size_t>(*v)] = true;
        out.nums.push_back(*v);
    }
    auto rr = plain(fields.back());
    if (!rr || (*rr != 0 && *rr != 1)) return std::nullopt;
    out.rr = *rr;
    return out;
}

int f_dial_step(const std::string& shown, int plus) {
    if (shown == "?") return 0;
    auto v = network::relay::read_int(shown);
    const int now = v ? static_cast<int>(*v) : 0;
    // A remainder in C++ can be negative, hence the second round: 0 - 1 gives -1, then 12, while
    // 12 + 1 gives 0.
    return ((now + plus) % kValues + kValues) % kValues;
}

}  // namespace games::bomb
