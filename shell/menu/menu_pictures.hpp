#pragma once
#include <string>

namespace engine {
class Catalog;
}

namespace shell {

/// The resource path of game n's menu picture: a coloured tile with the game's emblem.
std::string game_picture_path(int game);

/// Resource paths of the menu's code-drawn icons.
inline constexpr const char* kCloseIcon = "texture/menu/close";
inline constexpr const char* kOptionsIcon = "texture/menu/options";
inline constexpr const char* kNetworkBadge = "texture/menu/network";
inline constexpr const char* kTestBadge = "texture/menu/test_iap";
inline constexpr const char* kHeartIcon = "texture/menu/heart";

/// Registers the twenty game pictures and the icons; each device draws them on first use.
void add_menu_pictures(engine::Catalog& catalog);

}  // namespace shell
