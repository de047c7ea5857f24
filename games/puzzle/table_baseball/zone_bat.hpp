#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
}

namespace games::table_baseball {

/// The bat trigger: the live ball entering it has met the bat.
struct zone_bat : engine::Behaviour<zone_bat> {
    /// The object that carries the controller.
    engine::Ref<engine::Object> mains;

    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace games::table_baseball
