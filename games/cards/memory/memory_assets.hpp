#pragma once
#include <string>

namespace engine {
class Catalog;
}

namespace games::memory {

/// The card back, and the panels' title and highlight.
inline constexpr const char* kBackSprite = "texture/19/back";
inline constexpr const char* kTitleSprite = "texture/19/title";
inline constexpr const char* kHighlightSprite = "texture/19/fx";
/// Rounded plates at the sizes they are drawn: a panel, the banner, the result.
inline constexpr const char* kPanelSprite = "texture/19/panel";
inline constexpr const char* kBannerSprite = "texture/19/info";
inline constexpr const char* kResultSprite = "texture/19/result";
/// The pair mark's swell and the result text's colour cycle.
inline constexpr const char* kPairMarkController = "animation/19/o";
inline constexpr const char* kTextColourController = "animation/19/text_color";

/// The front picture of a pair: "texture/19/0/" + the pair number (its sprite is named by the
/// number alone, which is what two cards compare).
std::string front_sprite(int pair);

/// Registers the 21 front pictures, the back, the panel pictures and the animations.
void add_memory_assets(engine::Catalog& catalog);

}  // namespace games::memory
