#pragma once
#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
struct TextMesh;
}  // namespace engine

namespace games::dice_knight {

/// One square of the ring: where each seat's knight stands, its level label, owner, toll per
/// level, monster template and kind ("monster", "card", "item", "start" or "portal").
struct c_game_18_pan : engine::Behaviour<c_game_18_pan> {
    std::array<engine::Ref<engine::Object>, 4> t_malpos;
    engine::Ref<engine::TextMesh> tm_level;
    int owner = -1;
    int price = 0;
    /// The template path of the square's monster; its last part names it.
    std::string monster;
    engine::Ref<engine::Object> arrow;
    std::string st_type;

    /// Finds the seats' spots, the level label and the arrow (hidden).
    void awake() override;
    /// The level the label shows (0 without one).
    int level() const;
    void set_level(int level);
    /// The name of the monster template ("mon_dragon1" on the dragon's square).
    std::string monster_name() const;
};

}  // namespace games::dice_knight
