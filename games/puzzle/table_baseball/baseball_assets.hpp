#pragma once

namespace engine {
class Catalog;
}

namespace games::table_baseball {

/// The bat hit, the crowd's cheer and its groan, under "wav/".
inline constexpr const char* kHitClip = "13/hit";
inline constexpr const char* kWowClip = "13/wow";
inline constexpr const char* kOhClip = "13/oh";
/// The result pictures.
inline constexpr const char* kWinSprite = "texture/13/win";
inline constexpr const char* kLoseSprite = "texture/13/lose";

/// Registers table baseball's sounds and pictures.
void add_baseball_assets(engine::Catalog& catalog);

}  // namespace games::table_baseball
