#include "shell/menu/start_heart.hpp"

#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"

namespace shell {

void take_start_heart(engine::Scene& menu) {
    engine::Settings& s = menu.device().settings();
    s.set_int("heart", s.get_int("heart") - 1);
}

}  // namespace shell
