#pragma once

namespace engine {
class Scene;
}

namespace games::table_baseball {

class play2_play;

/// Each player's half of the screen: count lamps, score, inning label, message lines, batter
/// label and result picture, player 2's turned to face across the device; the pitch clock, the
/// bonus score and the way back.
void build_canvas(engine::Scene& s, play2_play& ctl);

}  // namespace games::table_baseball
