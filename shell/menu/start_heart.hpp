#pragma once

namespace engine {
class Scene;
}

namespace shell {

/// Takes the heart a local start costs. Until the menu has its hearts counter, the stored
/// count "heart" falls by one here directly (it may go below 0); with the counter this becomes
/// its f_add_heart(-1), which stores the same count and animates the label.
void take_start_heart(engine::Scene& menu);

}  // namespace shell
