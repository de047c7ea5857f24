#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/passive.hpp"

namespace engine::ui {

/// Marks a panel that takes every pointer while it is shown (a dialog over a game): a press
/// reaches only the panel's own widgets, never a widget outside it or a 3D object, and game
/// code reading the mouse or the touches does not see it until it has been released.
struct Modal : Behaviour<Modal>, PassiveComponent {};

}  // namespace engine::ui
