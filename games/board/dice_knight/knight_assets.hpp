#pragma once
#include <string>

namespace engine {
class Catalog;
}

namespace games::dice_knight {

/// A square: sub-mesh 0 its body, 1 its face, 2 the rim that shows the owner's colour.
inline constexpr const char* kSquareMesh = "mesh/18/pan";
inline constexpr const char* kKnightController = "animation/18/knight";
inline constexpr const char* kMonsterController = "animation/18/monster";
inline constexpr const char* kSwingController = "animation/18/swing";
inline constexpr const char* kRingController = "animation/18/ring";
inline constexpr const char* kCardController = "animation/18/card";
inline constexpr const char* kPopController = "animation/18/pop";
inline constexpr const char* kFadeController = "animation/18/fade";
inline constexpr const char* kPanelOutController = "animation/18/out";
inline constexpr const char* kHpTemplate = "prefab/18/hp";
inline constexpr const char* kDamageTemplate = "prefab/18/damage";
inline constexpr const char* kRemainsTemplate = "prefab/18/remains";
inline constexpr const char* kKnightIcon = "texture/ui/icon_192";
inline constexpr const char* kCoinSprite = "texture/18/coin";
inline constexpr const char* kPotionSprite = "texture/18/potion";
inline constexpr const char* kPassSprite = "texture/18/pass";
inline constexpr const char* kCardBackSprite = "texture/18/card_back";
inline constexpr const char* kRingSprite = "texture/18/ring";

/// The four monster kinds by template path, and the dragon's.
inline constexpr const char* kMonsters[4] = {"prefab/18/mon_slime", "prefab/18/mon_bat",
                                             "prefab/18/mon_skeleton", "prefab/18/mon_golem"};
inline constexpr const char* kDragon = "prefab/18/mon_dragon1";
/// The dragon's defence: a level-1 knight without gear barely scratches it.
inline constexpr float kDragonDefence = 0.3f;

/// The sprite path of a shop item ("1_05" and the like).
std::string item_sprite_path(const std::string& name);
/// The picture of the monster on a square ("texture/18/pan/m" + square).
std::string monster_picture_path(int square);

/// Registers dice knight's meshes, pictures, sounds, effects, animations and templates.
void add_knight_assets(engine::Catalog& catalog);

}  // namespace games::dice_knight
