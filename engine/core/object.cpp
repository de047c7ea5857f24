/*
 * Keeps the object tree and its activation state consistent and tells components when that state
 * changes. Links between parent and child are raw pointers, and an object without a parent sits in
 * the scene's root list instead, so leaving one list is paired with joining another. set_active()
 * and set_parent() work out whether effective activity changed and pass the change to
 * propagate_activation(), which walks the subtree and runs the component callbacks through the
 * scene.
 */
#include "engine/core/object.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"

namespace engine {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Device& Object::device() const {
    return scene_->device();
}

bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::set_active(bool a) {
    if (a == active_) return;
    // Under an inactive ancestor the flag is only stored: effective activity stays false, so no
    // callback is due.
    bool parent_active = !parent_ || parent_->active_in_hierarchy();
    active_ = a;
    if (parent_active && alive_) propagate_activation(a);
}

void Object::propagate_activation(bool now_active) {
    // Iterates over a copy because callbacks may add or remove components; the copied shared
    // pointers also keep each one alive during its call.
    for (auto& c : std::vector(components_)) {
        if (c->destroy_pending_) continue;
        if (now_active) {
            if (!c->awoken_)
                scene_->wake(*c);
            else if (c->enabled_)
                scene_->guard(*c, "on_enable", [&] { c->on_enable(); });
        } else {
            // Routines stop before on_disable runs, and also for components that are disabled or
            // not yet awake.
            scene_->scheduler().stop_owner(c.get());
            if (c->awoken_ && c->enabled_)
                scene_->guard(*c, "on_disable", [&] { c->on_disable(); });
        }
    }
    // A child whose own flag is off was inactive before and stays so, hence its whole subtree is
    // skipped.
    for (Object* ch : std::vector(children_))
        if (ch->active_) ch->propagate_activation(now_active);
}

void Object::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->register_component(ref);
    // On an inactive object the component stays unawoken until propagate_activation() wakes it.
    if (active_in_hierarchy()) scene_->wake(ref);
}

Component& Object::add_component_copy(const Component& original) {
    auto c = original.clone();
    Component& ref = *c;
    attach(std::move(c));
    return ref;
}

bool Object::send_message(std::string_view method, const MessageArg& arg) {
    bool handled = false;
    for (auto& c : std::vector(components_)) {
        if (c->destroy_pending_) continue;
        // The call stands left of ||, so a component gets the message even when an earlier one has
        // handled it.
        scene_->guard(*c, "on_message", [&] { handled = c->on_message(method, arg) || handled; });
    }
    return handled;
}

void Object::detach_from_parent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        scene_->remove_root(*this);
    }
}

void Object::set_parent(Object* p, bool keep_world) {
    if (p == parent_) return;
    if (p && (p == this || p->is_child_of(*this))) return;  // would make a loop
    // Activity and world pose are read before detaching, since they depend on the old chain of
    // parents.
    bool was_active = active_in_hierarchy();
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossy_scale();
    detach_from_parent();
    parent_ = p;
    if (p)
        p->children_.push_back(this);
    else
        scene_->add_root(*this);
    if (keep_world) {
        transform_.set_position(pos);
        transform_.set_rotation(rot);
        glm::vec3 ps = p ? p->transform_.lossy_scale() : glm::vec3(1);
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 no
        // quotient exists, so 6 is kept.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.set_local_scale({safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
    }
    bool now_active = active_in_hierarchy();
    if (was_active != now_active && active_) propagate_activation(now_active);
}

Object* Object::find_child(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // For "a/b" the first pass looks for "a" and leaves "b"; the second finds no slash and
        // empties the path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        at = next;
    }
    // An empty path never leaves this object and gives nullptr, as does a name that isn't found.
    return const_cast<Object*>(at == this ? nullptr : at);
}

std::size_t Object::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<std::size_t>(it - list.begin());
}

void Object::set_sibling_index(std::size_t i) {
    if (parent_) {
        auto& list = parent_->children_;
        std::erase(list, this);
        // The index counts positions after removal: moving a to 1 in [a, b, c] gives [b, a, c].
        // Larger values clamp to the end.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(i, list.size())), this);
    } else {
        scene_->remove_root(*this);
        scene_->add_root(*this, i);
    }
}

void Object::set_as_last_sibling() {
    set_sibling_index(static_cast<std::size_t>(-1));
}

bool Object::is_child_of(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

}  // namespace engine
