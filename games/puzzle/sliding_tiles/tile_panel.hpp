#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"

namespace engine {
class Object;
}

namespace games::sliding_tiles {

/// Cells on a side of a panel.
inline constexpr int kSide = 5;
/// How far apart the cells' centres stand, in world units.
inline constexpr float kCellPitch = 60;
/// A tile's width; tiles rest on the cell centres.
inline constexpr float kTileWidth = 54;
/// How close (in x and in z, strictly) a tile or cell must be to count as standing on a point.
inline constexpr float kTolerance = 20;

/// The cells of a panel: t_pos[a][b] is the cell whose name ends in the digits a and b (a grows
/// with world x, b with world z).
using Cells = std::array<std::array<engine::Ref<engine::Object>, kSide>, kSide>;

/// Which free cell is the hole.
enum class HoleRule {
    /// The last free cell in the order t_pos[0][0], t_pos[0][1] .. t_pos[4][4].
    LastFree,
    /// The first free cell in that order that is not tagged "0" (outside the playing area).
    FirstFreeInPlay,
};

/// The colour material of a panel by its name: "21" orange, "41" brown, "42" green, "43"
/// yellow, every other one blue.
std::string panel_material_path(const std::string& panel);
/// The panel shows its colour this much darker than the tiles of that colour.
inline constexpr glm::vec4 kPanelShade{0.5f, 0.5f, 0.5f, 1};

/// Two digits, with a leading "0" below 10 (7 gives "07").
std::string F_change_number_to_string(int n);

/// The first tile of cubix (in index order) whose world x and z both lie strictly within n of
/// vo's; nullptr when none does.
engine::Object* F_find_cubix_vector3(const std::vector<engine::Ref<engine::Object>>& cubix,
                                     glm::vec3 vo, float n);
/// The same around an object's world position.
engine::Object* F_find_cubix(const std::vector<engine::Ref<engine::Object>>& cubix,
                             const engine::Object& o, float n);
/// The cell (in the order t_pos[0][0] .. t_pos[4][4]) within n of o's world position in x and
/// in z; nullptr when none is.
engine::Object* F_find_pos(const Cells& pos, const engine::Object& o, float n);

/// One player's panel: its cells and tiles found by name, its seat and its win effect.
struct tile_panel {
    /// The tiles, P + "c_" + two-digit index.
    std::vector<engine::Ref<engine::Object>> t_cubixes;
    Cells t_pos;
    /// The panel object itself.
    engine::Ref<engine::Object> t_pan;
    /// The seat: the second character of the panel's name ("41" gives 1); -1 until set.
    int in_player = -1;
    /// The win effect P + "_effect", hidden at set-up.
    engine::Ref<engine::Object> g_effect;
    /// A slide of this panel runs: taps on it wait for its end.
    bool bo_moving = false;

    virtual ~tile_panel() = default;

    /// Set-up from the panel object P: the seat, the effect (hidden), the panel's colour, tiles
    /// 0..tiles-1 and the 25 cells, each found among P's children by its name.
    void F_set(engine::Object& pan, int tiles);
    /// The hole by the game's rule; nullptr when every cell holds a tile.
    engine::Object* F_find_hole(HoleRule rule, float n) const;
    /// Whether o is one of this panel's tiles.
    bool holds_tile(const engine::Object& o) const;
};

}  // namespace games::sliding_tiles
