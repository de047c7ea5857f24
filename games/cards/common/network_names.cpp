/*
 * Adds two empty white texts to a canvas-filling object, each centred on the edge its player sits
 * at, and leaves the wording to other code.
 */
#include "games/cards/common/network_names.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/text.hpp"

namespace games::cards {

namespace ui = engine::ui;

engine::Object& f_add_network_names(engine::Object& canvas) {
    engine::Object& names = ui::add_filling_rect(canvas, "g_network_names").object();
    // The offset of 14 is half the height of 28, so the box touches the edge it is anchored to.
    auto& near = ui::add_text(names, "name0", "", {{0.5f, 0}, {0, 14}, {600, 28}}, 22);
    near.color = glm::vec4(1);
    near.raycast_target = false;
    auto& far = ui::add_text(names, "name1", "", {{0.5f, 1}, {0, -14}, {600, 28}}, 22);
    far.color = glm::vec4(1);
    far.raycast_target = false;
    far.object().transform().set_local_euler_angles({0, 0, 180});
    return names;
}

}  // namespace games::cards
