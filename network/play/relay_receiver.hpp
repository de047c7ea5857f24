#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"

namespace network {

/// A networked game's receiving side: every relay message of its scene that is not a
/// frame-level key arrives here, with the sender's nickname (empty for a looped-back one).
class relay_receiver {
  public:
    virtual ~relay_receiver() = default;
    /// Handles one message; unknown keys and bad fields are ignored.
    virtual void F_recieve_data(const std::string& sender, const std::string& text) = 0;
};

/// How to find a scene's receiving game component. Registered per scene name under
/// "relay/<scene name>"; scenes without one (the menu) drop their messages.
struct ReceiverLookup {
    std::function<relay_receiver*(const engine::Scene&)> find;

    /// The game component T on the scene's main camera.
    template <class T>
    static ReceiverLookup on_main_camera() {
        return {[](const engine::Scene& s) -> relay_receiver* {
            engine::Camera* cam = engine::Camera::main(s);
            return cam ? cam->object().get_component<T>() : nullptr;
        }};
    }
    /// The game component T on the active scene object with the name ("Canvas").
    template <class T>
    static ReceiverLookup on_object(std::string name) {
        return {[name = std::move(name)](const engine::Scene& s) -> relay_receiver* {
            engine::Object* o = s.find(name);
            return o ? o->get_component<T>() : nullptr;
        }};
    }
};

/// The resource path of a scene's receiver lookup.
inline std::string receiver_path(std::string_view scene_name) {
    return "relay/" + std::string(scene_name);
}

/// Registers where the game of a scene receives its relay messages.
inline void register_receiver(engine::Catalog& catalog, std::string_view scene_name,
                              ReceiverLookup lookup) {
    catalog.add_resource<ReceiverLookup>(receiver_path(scene_name), std::move(lookup));
}

}  // namespace network
