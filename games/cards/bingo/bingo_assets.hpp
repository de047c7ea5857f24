#pragma once

namespace engine {
class Catalog;
}

namespace games::bingo {

/// Where the tables stand, and the end's effect.
inline constexpr float kTableX = -1000;
/// Where the number card flies.
inline constexpr float kNumberCardX = -1220;
/// The pulse of a frame in a complete line.
inline constexpr const char* kEdgeController = "animation/5/edge";

/// Registers the game's own resources: the half table and the quarter with a board of nine
/// cards and nine frames each, the number card, the pictures of the numbers 0..21 and the
/// frames' pulse.
void add_bingo_assets(engine::Catalog& catalog);

}  // namespace games::bingo
