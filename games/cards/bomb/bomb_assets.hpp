#pragma once

namespace engine {
class Catalog;
}

namespace games::bomb {

/// The white tile every slot starts with, and the black one the deal gives half the tiles.
inline constexpr const char* kWhiteTile = "texture/7/numberpan1";
inline constexpr const char* kBlackTile = "texture/ui/numberpan0";
/// The sprites' own names, as a tile image reports them.
inline constexpr const char* kWhiteTileName = "numberpan1";
inline constexpr const char* kBlackTileName = "numberpan0";
/// The pad's face and the dial's arrow (pointing up; the down button turns it round).
inline constexpr const char* kPadSprite = "texture/7/pad";
inline constexpr const char* kArrowSprite = "texture/7/arrow";
/// The glow around the pad on turn.
inline constexpr const char* kEdgeSprite = "texture/7/edge";
/// The fire that burns where a losing bomb went off.
inline constexpr const char* kFireEffect = "p_fire_loop";

/// Registers the tiles, the pad, the arrow, the glow and the looping fire "particle/p_fire_loop".
void add_bomb_assets(engine::Catalog& c);

}  // namespace games::bomb
