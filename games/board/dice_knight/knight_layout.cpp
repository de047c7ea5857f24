/*
 * Answers questions about a square from its index alone, with no stored table. square_kind picks
 * out the corners and cards and calls every other index a monster square; monster_index then ranks
 * the ordinary monsters round the ring, and kind, level and toll follow from that rank, with the
 * dragon answered separately.
 */
#include "games/board/dice_knight/knight_layout.hpp"

#include "games/board/dice_knight/knight_rules.hpp"

namespace games::dice_knight {

namespace {

/// The position of a monster square among the twenty, 0..19, or -1.
int monster_index(int square) {
    if (square_kind(square) != "monster" || square == kDragonSquare) return -1;
    int j = 0;
    for (int k = 0; k < square; ++k)
        if (square_kind(k) == "monster" && k != kDragonSquare) ++j;
    return j;
}

}  // namespace

std::string square_kind(int square) {
    switch (square) {
        case kStartSquare:
            return "start";
        case kPortalSquare:
            return "portal";
        case kShopSquare:
            return "item";
        case 4:
        case 11:
        case 18:
        case 25:
            return "card";
        default:
            return "monster";
    }
}

int monster_kind_of(int square) {
    if (square == kDragonSquare) return 4;
    const int j = monster_index(square);
    return j < 0 ? -1 : j / 5;
}

int start_level_of(int square) {
    const int j = monster_index(square);
    // Integer division spreads ranks 0..19 over six levels: rank 3 gives 1 + 18/20 = 1, rank 4
    // gives 1 + 24/20 = 2, rank 19 gives 1 + 114/20 = 6.
    return j < 0 ? 0 : 1 + j * 6 / 20;
}

int price_of(int square) {
    if (square == kDragonSquare) return 70;
    const int level = start_level_of(square);
    return level == 0 ? 0 : 10 + 10 * level;
}

}  // namespace games::dice_knight
