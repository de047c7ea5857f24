#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Object;
class Scene;
class Device;
class Transform;
class Clock;
class Input;
class Random;
class Settings;
class Log;
class Resources;
struct Collider;
struct Collision;
struct PointerEvent;

/// The argument of a message sent to a component by name (animation events and the like).
using MessageArg = std::variant<std::monostate, int, float, std::string>;

/// A behaviour attached to a scene object. The engine calls awake when it is added (or when its
/// object first becomes active), start once before its first update, update every frame while
/// it is enabled and its object active, and on_destroy when it goes.
class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;

    Object& object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Device& device() const;
    Clock& time() const;
    Input& input() const;
    Random& random() const;
    Settings& settings() const;
    Log& log() const;
    Resources& resources() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    bool is_active_and_enabled() const;
    bool alive() const { return alive_; }

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(const RoutineHandle& h);
    void stop_all_routines();

    /// The component's class name, for logs.
    std::string type_name() const;

    /// Makes a copy for a cloned object; engine state (owner, started, routines) is not copied.
    virtual std::shared_ptr<Component> clone() const = 0;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    /// Physics callbacks, raised for the components of the collider's object.
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    /// Pointer callbacks from the interface and 3D objects; the up goes to the pressed one.
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_pointer_click(const PointerEvent&) {}
    /// A method called by name (animation events); returns whether this component has it.
    virtual bool on_message(std::string_view /*method*/, const MessageArg& /*arg*/) {
        return false;
    }

  protected:
    Component() = default;
    // Copies carry the fields of the derived class only; the engine state starts afresh.
    Component(const Component& o)
        : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

  private:
    friend class Object;
    friend class Scene;
    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool alive_ = true;
    bool destroy_pending_ = false;
};

/// Base of every concrete component: supplies the copy used when an object is cloned.
template <class Derived>
class Behaviour : public Component {
  public:
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
