/*
 * Charges one heart for a local start, preferably through the counter component so that its label
 * stays in step with the stored count. If the scene has no such counter, the function logs a
 * warning and lowers the setting itself.
 */
#include "shell/menu/start_heart.hpp"

#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "shell/hearts/c_ui_heart.hpp"
#include "shell/menu/scene_find.hpp"

namespace shell {

void take_start_heart(engine::Scene& menu) {
    // The name must match the object made by build_hearts in the menu scene.
    engine::Object* counter = find_in_scene(menu, "g_heart");
    if (auto* hearts = counter ? counter->get_component<c_ui_heart>() : nullptr) {
        hearts->f_add_heart(-1);
        // Leaving here keeps the heart from being taken twice, as the code below charges it again.
        return;
    }
    // A menu without its counter still charges the start.
    menu.device().log().warn("no hearts counter \"g_heart\": the start heart is taken directly");
    engine::Settings& s = menu.device().settings();
    // There is no lower limit: a count of 0 becomes -1, so any check for enough hearts belongs
    // before the call.
    s.set_int("heart", s.get_int("heart") - 1);
}

}  // namespace shell
