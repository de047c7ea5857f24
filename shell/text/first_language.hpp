#pragma once
#include <string_view>

namespace engine {
class Settings;
}

namespace shell {

/// Stores the device's language in "lang" where none is stored yet or an old short name is
/// ("eng", "kor"), and English where the stored value names none of the table's languages, so
/// that the first frame of any scene, the menu's or a game's, speaks the player's language.
void store_first_language(engine::Settings& settings, std::string_view device_language);

}  // namespace shell
