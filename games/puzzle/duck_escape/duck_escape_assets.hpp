#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Catalog;
}

namespace games::duck_escape {

/// Lattice size: positions 0..16 on both axes, cells on the even ones.
inline constexpr int kLattice = 16;
/// A cell's side in world units (cells stand 2 apart, so 0.4 is left for the slots).
inline constexpr float kCellSide = 1.6f;
/// A slot's collider width before the game scales it (7 takes the gap, 1 leaves the cells).
inline constexpr float kSlotWidth = 0.06f;
/// The board's centre, where every wall pile stands.
inline const glm::vec3 kBoardCentre{8, 0, 8};

inline constexpr const char* kCellTemplate = "prefab/6/q_block";
inline constexpr const char* kSlotTemplate = "prefab/6/q_wall_col";
inline constexpr const char* kDuckTemplate = "prefab/6/q_marker";
inline constexpr const char* kWallTemplate = "prefab/6/q_wall";
/// The wall pile for 2, 3 or 4 players: "prefab/6/g_wall0", "1" or "2".
inline std::string pile_template(int players) {
    return "prefab/6/g_wall" + std::to_string(players - 2);
}
/// Walls in a pile for 2, 3 or 4 players.
inline int pile_size(int players) {
    return players <= 2 ? 10 : players == 3 ? 7 : 5;
}
inline std::string duck_face(int seat) {
    return "texture/6/duckface" + std::to_string(seat);
}
inline std::string seat_number(int seat) {
    return "texture/6/" + std::to_string(seat);
}

/// A cell's colour at rest and while it is a highlighted destination.
inline const glm::vec4 kCellColour{79 / 255.0f, 64 / 255.0f, 58 / 255.0f, 1};
inline const glm::vec4 kHighlight{1, 0.92f, 0.016f, 1};

/// Registers duck escape's templates, pictures, sounds and effects.
void add_duck_escape_assets(engine::Catalog& catalog);

}  // namespace games::duck_escape
