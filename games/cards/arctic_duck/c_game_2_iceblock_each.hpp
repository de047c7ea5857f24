#pragma once
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Object;
}

namespace games::arctic_duck {

/// A block pushed or settled below this local height sinks away.
inline constexpr float kSinkDepth = -0.6f;
/// Where a sinking block goes, and how fast (units a second).
inline constexpr float kSunkHeight = -5;
inline constexpr float kSinkSpeed = 25;

/// One hexagonal ice block of the floor: its hex coordinates, its neighbours, whether it may
/// be chosen this turn, and its push down and sinking.
class c_game_2_iceblock_each : public engine::Behaviour<c_game_2_iceblock_each> {
  public:
    /// Hex coordinates: neighbours lie at (x, y+2), (x+1, y+1), (x+1, y-1), (x, y-2),
    /// (x-1, y-1), (x-1, y+1), in this order.
    int x = -1;
    int y = -1;
    /// The neighbour blocks in that order; empty where there is none.
    std::array<engine::Ref<engine::Object>, 6> g_sides;
    bool b_touchable = true;

    void start() override;
    /// Looks the six neighbours up among the floor's blocks.
    void f_check_around();
    /// Lowers the block by depth at once; below the sinking depth it sinks away.
    engine::Routine IE_pos(float depth);

    /// The block sinks or has sunk away: it is out of the game.
    bool f_gone() const { return bo_sinking || bo_sunk; }
    bool f_sunk() const { return bo_sunk; }
    /// The block's height: its local y.
    float f_height() const;
    /// Sets its height without a push; below the sinking depth it sinks away.
    void f_set_height(float h);

  private:
    /// Starts the sinking, once.
    void f_sink();
    engine::Routine IE_sink();

    bool bo_sinking = false;
    bool bo_sunk = false;
};

}  // namespace games::arctic_duck
