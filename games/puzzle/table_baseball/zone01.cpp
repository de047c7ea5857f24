/*
 * Turns a ball's entry into a pocket into one call on the controller that start looks up on the
 * main camera. Without a controller, or for anything but the live ball, the entry is ignored.
 */
#include "games/puzzle/table_baseball/zone01.hpp"

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"

namespace games::table_baseball {

void zone01::start() {
    if (auto* cam = engine::Camera::main(scene()))
        c_play = cam->object().get_component<play2_play>();
}

void zone01::on_trigger_enter(engine::Collider& other) {
    play2_play* p = c_play.get();
    if (!p || !other.compare_tag("ball") || !p->f_is_live_ball(other)) return;
    const std::string& name = object().name();
    const auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    // The first word the name holds decides.
    if (has("strike")) {
        p->f_strike();
    } else if (has("ball")) {
        p->f_ball();
    } else if (has("foul")) {
        p->f_foul();
    } else if (has("out")) {
        // An out counts only once the bat has met the ball; an unhit ball in this pocket is a
        // foul.
        p->bathit ? p->f_out(2) : p->f_foul();
    } else if (has("1run")) {
        p->f_anta(1);
    } else if (has("2run")) {
        p->f_anta(2);
    } else if (has("3run")) {
        p->f_anta(3);
    } else if (has("homerun")) {
        p->f_homerun();
    }
    // Comes after the judgement, and also when the name held none of the words.
    p->f_reset();
}

}  // namespace games::table_baseball
