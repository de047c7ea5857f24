#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
}

namespace games::bunny_ball {

class c_game_15_rabbitball;

/// On each rabbit (tag "Player") and on each trigger zone of the table (tag "1" for a back
/// line, "2" and "3" for the halves z > 0 and z < 0): what a ball (tag "0") does on entering.
class c_game_15_rabbitball_coll : public engine::Behaviour<c_game_15_rabbitball_coll> {
  public:
    /// Taps still needed to recover from a hit; 0 = free.
    int damage = 0;
    /// The sweat shown while stunned.
    engine::Ref<engine::Object> g_sweat;
    /// The controller on "Canvas".
    engine::Ref<c_game_15_rabbitball> c15;

    void start() override;
    void on_trigger_enter(engine::Collider& other) override;

    /// A ball hit this rabbit.
    void F_hit();
    /// Ten taps on a stunned rabbit end its stun.
    void F_recover();
    bool stunned() const { return damage > 0; }

  private:
    void stop_on_back_line(engine::Object& ball);
    void colour_half(engine::Object& ball);
    /// Whether the ball moves toward this rabbit's back line: only such a ball stuns it, so a
    /// throw that starts inside its own rabbit's reach leaves that rabbit alone.
    bool comes_toward(const engine::Object& ball) const;
};

/// The collision component of a rabbit or zone, or nullptr.
c_game_15_rabbitball_coll* coll_of(const engine::Object* o);

}  // namespace games::bunny_ball
