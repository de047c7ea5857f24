#pragma once
#include "engine/core/routine.hpp"

namespace engine {
class Object;
}

namespace shell {

/// The animator controller of the item pop: a short swell and fade.
inline constexpr const char* kItemLifeController = "animation/itemlife";

/// The item pop: a copy of the element tm under tm's parent plays "animation/itemlife" and is
/// destroyed once the animator's state has played through; tm itself is untouched. Start it
/// as a routine of the caller.
engine::Routine IE_effect_ui(engine::Object& tm);

/// A copy of oo under the same parent at the same position, with its animator and its
/// c_autodestroy switched on, so that it plays and removes itself; oo stays as it is.
engine::Object& F_ui_effect(engine::Object& oo);

/// Gives an element what F_ui_effect's copy needs: the item pop's animator and the countdown
/// that removes the copy, both off on the element itself.
void make_poppable(engine::Object& o);

}  // namespace shell
