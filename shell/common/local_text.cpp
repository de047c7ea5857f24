/*
 * Resolves localised text for a component through a chain of three sources and builds seat labels
 * on top of it.
 */
#include "shell/common/local_text.hpp"

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/settings.hpp"
#include "shell/text/c_text.hpp"
#include "shell/text/text_lookup.hpp"

namespace shell {

std::string local_text(const engine::Component& caller, std::string_view key) {
    const c_text* t = caller.object().get_component<c_text>();
    if (!t) {
        // The camera or its c_text may be absent; either case leaves t null and falls through to
        // the table.
        engine::Camera* main = engine::Camera::main(caller.scene());
        t = main ? main->object().get_component<c_text>() : nullptr;
    }
    return t ? t->f_text(key) : text_for(key, caller.settings().get_string("lang"));
}

std::string seat_label(const engine::Component& caller, int seat) {
    return std::to_string(seat + 1) + " " + local_text(caller, "PLAYER");
}

}  // namespace shell
