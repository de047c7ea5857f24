/*
 * Gives a component its way to the rest of the engine. Calls go through the owning object to its
 * scene or device, and the clock, input, log and the like come from that device. owner_ starts as
 * nullptr and is dereferenced here, so a component needs an owner before any of these accessors is
 * used.
 */
#include "engine/core/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Device& Component::device() const {
    return owner_->device();
}
Clock& Component::time() const {
    return device().time();
}
Input& Component::input() const {
    return device().input();
}
Random& Component::random() const {
    return device().random();
}
Settings& Component::settings() const {
    return device().settings();
}
Log& Component::log() const {
    return device().log();
}
Resources& Component::resources() const {
    return device().resources();
}

void Component::set_enabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // The flag is stored in every case, but the callbacks run only for an awoken component on an
    // active object that is not awaiting destruction.
    if (!awoken_ || !owner_->active_in_hierarchy() || destroy_pending_) return;
    if (e)
        scene().guard(*this, "on_enable", [&] { on_enable(); });
    else
        scene().guard(*this, "on_disable", [&] { on_disable(); });
}

bool Component::is_active_and_enabled() const {
    return enabled_ && alive_ && owner_->active_in_hierarchy();
}

RoutineHandle Component::start_routine(Routine routine) {
    return scene().scheduler().start(*this, std::move(routine));
}

void Component::stop_routine(const RoutineHandle& h) {
    scene().scheduler().stop(h);
}

void Component::stop_all_routines() {
    scene().scheduler().stop_owner(this);
}

std::string Component::type_name() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // The returned string copies the characters before the buffer is freed; a failed demangling
    // yields the raw name.
    return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace engine
