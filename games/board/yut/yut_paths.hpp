#pragma once
#include <string>

namespace games::yut {

/// The board piece template.
inline constexpr const char* kMalTemplate = "prefab/9/mal";
/// The explosion of a captured piece: five fragments "0" .. "4".
inline constexpr const char* kExplosionTemplate = "prefab/9/yut_mal_exp";

/// The picture of a result (1 .. 5, -1 for back-do).
inline std::string result_sprite(int result) {
    return "texture/9/" + std::to_string(result);
}

/// The colour material of a seat: red, blue, yellow, green.
inline std::string seat_material(int seat) {
    static constexpr const char* kColours[] = {"red", "blue", "yellow", "green"};
    return std::string("mesh/Materials/m_color_") + kColours[seat & 3];
}

}  // namespace games::yut
