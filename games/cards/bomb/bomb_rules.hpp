#pragma once
#include <optional>
#include <string>
#include <vector>

namespace games::bomb {

/// The tiles: the values 0..12 twice each.
inline constexpr int kTiles = 26;
inline constexpr int kValues = 13;
/// Slots on a pad and in the hint panel, whatever the player count uses of them.
inline constexpr int kSlots = 7;
inline constexpr int kHintSlots = 12;

/// The code length of every pad for a player count: 7 for two, 5 for three, 4 for four.
int f_code_length(int entry);
/// The hint tiles: whatever the codes leave of the 26.
int f_hint_count(int entry);
/// A dealt number 0..25 as a tile value 0..12.
int f_tile_value(int dealt);
/// A tile's signed code: a black tile of value v is v + 1, a white one -(v + 1).
int f_signed_code(int value, bool black);

/// A deal laid out: each pad's code sorted from low to high and the hints in dealing order,
/// with the colour of every tile.
struct dealt_tiles {
    struct tile {
        int value = 0;
        bool black = false;
        friend bool operator==(const tile&, const tile&) = default;
    };
    std::vector<std::vector<tile>> codes;
    std::vector<tile> hints;
};

/// Lays a deal out for the player count: the pads take their codes in seat order, the rest
/// become hints. Of the two tiles of each value, counted pads by seat, slots left to right,
/// then hints, the copy with index rr is black. Expects a permutation of 0..25 and rr 0 or 1.
dealt_tiles f_lay_deal(const std::vector<int>& nums, int rr, int entry);

/// The 26 numbers and the coin of a deal's relay fields: a permutation of 0..25, then 0 or 1,
/// each written plainly; nothing for any other fields.
struct deal_fields {
    std::vector<int> nums;
    int rr = 0;
};
std::optional<deal_fields> f_read_deal(const std::vector<std::string>& fields);

/// What a dial shows after one step from what it shows now ("?" or a value): "?" becomes 0
/// whichever way; below 0 comes 12 and above 12 comes 0.
int f_dial_step(const std::string& shown, int plus);

}  // namespace games::bomb
