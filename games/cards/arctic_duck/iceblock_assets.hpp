#pragma once

namespace engine {
class Catalog;
}

namespace games::arctic_duck {

/// The power bar's animation: its x scale from 0 to 1 and back in 2 s, looping.
inline constexpr const char* kPowerController = "animation/2/power";
/// The time bar's: its x scale from 1 to 0 in 3 s, once; its end passes the turn.
inline constexpr const char* kTimeController = "animation/2/time";

/// Registers the bars' animator controllers.
void add_arctic_duck_assets(engine::Catalog& catalog);

}  // namespace games::arctic_duck
