#pragma once
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
}

namespace games::table_baseball {

/// The line-up table: for each of the four teams and the nine places of its batting order, the
/// bat model the batter carries and the hand he bats with.
struct batter_data : engine::Behaviour<batter_data> {
    static constexpr int kTeams = 4;
    static constexpr int kBatters = 9;

    /// The nine bat model templates bat1..bat9.
    std::array<engine::Ref<engine::Object>, kBatters> bats;

    /// The bat model of batter n (1..9) of a team (0..3); nullptr outside those ranges.
    engine::Object* selectbat(int team, int n) const;
    /// Whether batter n of a team bats right-handed; true outside the ranges.
    static bool c_batterright(int team, int n);
    /// Which bat (1..9) batter n of a team carries; 0 outside the ranges.
    static int bat_number(int team, int n);
};

}  // namespace games::table_baseball
