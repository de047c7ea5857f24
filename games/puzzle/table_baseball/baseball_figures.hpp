#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace games::table_baseball {

class play2_play;

/// The inactive root "templates" with the ball "ball_", the batter rig "batterroot_", the bat
/// trigger "bat_coll_", the holder "bat_rot_", the four batters and runners and the nine bats;
/// the position markers, the shadow "ball_shadow_" and "objects". The controller takes its
/// references to them.
void build_figures(engine::Scene& s, play2_play& ctl, engine::Object& mains);

}  // namespace games::table_baseball
