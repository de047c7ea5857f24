/*
 * Binds a board square to its child objects and uses the text of its level label as the stored
 * level, so set_level and level() write and read the same string.
 */
#include "games/board/dice_knight/c_game_18_pan.hpp"

#include "engine/core/object.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/board/dice_knight/knight_rules.hpp"

namespace games::dice_knight {

void c_game_18_pan::awake() {
    for (std::size_t k = 0; k < 4; ++k)
        t_malpos[k] = object().find_child(std::to_string(k));
    if (engine::Object* l = object().find_child("level"))
        tm_level = l->get_component<engine::TextMesh>();
    arrow = object().find_child("arrow");
    if (arrow) arrow->set_active(false);
}

int c_game_18_pan::level() const {
    if (!tm_level) return 0;
    // Text that does not parse as a whole number counts as level 0.
    return integer_of(tm_level->text).value_or(0);
}

void c_game_18_pan::set_level(int l) {
    if (tm_level) tm_level->text = std::to_string(l);
}

std::string c_game_18_pan::monster_name() const {
    // Keeps what follows the last slash: "a/b/mon_x" gives "mon_x", and a path without a slash is
    // returned whole.
    const auto slash = monster.rfind('/');
    return slash == std::string::npos ? monster : monster.substr(slash + 1);
}

}  // namespace games::dice_knight
