#pragma once

namespace engine {
class Scene;
}

namespace shell {

/// Takes the heart a local start costs through the hearts counter on "g_heart"
/// (f_add_heart(-1): the stored count falls by one at once, it may go below 0, and the label
/// follows). A scene without the counter has the stored count lowered directly.
void take_start_heart(engine::Scene& menu);

}  // namespace shell
