/*
 * Reports the live ball's contact with the bat to the controller on mains, and does nothing while
 * mains or its controller is missing.
 */
#include "games/puzzle/table_baseball/zone_bat.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"

namespace games::table_baseball {

void zone_bat::on_trigger_enter(engine::Collider& other) {
    auto* p = mains ? mains->get_component<play2_play>() : nullptr;
    if (p && other.compare_tag("ball") && p->f_is_live_ball(other)) p->f_bathit();
}

}  // namespace games::table_baseball
