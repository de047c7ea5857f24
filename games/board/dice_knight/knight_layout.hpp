#pragma once
#include <string>

namespace games::dice_knight {

/// The fight stage: the knight's spot at local x -100, the monster's spot swinging between
/// these two x, so the two stand 160 to 520 apart.
inline constexpr float kKnightSpotX = -100;
inline constexpr float kSwingNear = 60;
inline constexpr float kSwingFar = 420;
/// A lit ring's countdown, in seconds.
inline constexpr float kRingSeconds = 2.0f;
/// A square's edge in world units; the ring is eight squares a side.
inline constexpr float kSquareSize = 110;

/// The kind of a square: the corners start (0), portal (7), shop (14) and the dragon (21, a
/// monster square); cards on 4, 11, 18 and 25; monsters on the rest.
std::string square_kind(int square);
/// The monster kind 0..3 of a monster square (one kind a side), 4 for the dragon, -1 else.
int monster_kind_of(int square);
/// The starting level (1..6) and the toll per level (20..70) of a monster square, both rising
/// round the ring; 0 for the other squares.
int start_level_of(int square);
int price_of(int square);

}  // namespace games::dice_knight
