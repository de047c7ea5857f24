/*
 * Builds, runs and takes apart the object tree of a scene. One map owns the objects, while
 * parents, roots and the work lists hold plain pointers, so every removal has to clear those
 * pointers before the object is freed. A new component is woken, then started, then updated, and
 * each pass skips those that have not reached the earlier stage. Destroying only marks and queues;
 * flush_destroys does the real removal, and until then a removed component leaves a null slot, so
 * passes that walk the list by index stay valid.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/device.hpp"

namespace engine {

// The clock callbacks capture the device by reference, so the device must outlive the scene.
Scene::Scene(Device& device, std::string name)
    : device_(&device),
      name_(std::move(name)),
      scheduler_(Scheduler::Clocks{
          [&device] { return device.time().time(); },
          [&device] { return device.time().realtime(); },
          [&device] { return device.time().frame_count(); },
          [&device](const std::string& text) { device.log().error(text); },
      }) {}

Scene::~Scene() {
    // Runs in the destructor body, while the scheduler, registries and extensions still exist for
    // the on_destroy callbacks.
    tear_down();
}

void Scene::report(const std::string& text) const {
    device_->log().error(text);
}

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope wakes anything. The depth is already 0 in the loop, so wake() runs
    // the callbacks instead of queueing them again. If A and B are queued and A's awake
    // instantiates C, that inner scope wakes B and C and clears the list, which also ends this
    // loop.
    if (--s_.build_depth_ > 0) return;
    // Waking can add components and so more wakes; take them in order until none are left.
    for (std::size_t i = 0; i < s_.waking_.size(); ++i) {
        Component* c = s_.waking_[i];
        if (c->alive_ && c->owner_->active_in_hierarchy()) s_.wake(*c);
    }
    s_.waking_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, std::move(name));
    Object& ref = *o;
    // The reference was taken first because the shared pointer is moved away here.
    owned_.emplace(&ref, std::move(o));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

// Registries that exist already are told here; one made later fills itself from components_.
void Scene::register_component(Component& c) {
    components_.push_back(&c);
    for (auto& [type, r] : registries_)
        r->added(c);
}

bool Scene::in_play(const Component& c) {
    if (!c.alive_ || c.destroy_pending_ || !c.enabled_) return false;
    // destroy() marks only the object it is given, so a child of a doomed parent is recognised by
    // walking up to the root.
    for (const Object* o = c.owner_; o; o = o->parent_)
        if (!o->active_ || o->destroy_pending_) return false;
    return true;
}

void Scene::wake(Component& c) {
    if (c.awoken_ || !c.alive_) return;
    if (build_depth_ > 0) {
        if (std::find(waking_.begin(), waking_.end(), &c) == waking_.end()) waking_.push_back(&c);
        return;
    }
    // Set before the callback, so a wake() reached from inside awake does not run it twice.
    c.awoken_ = true;
    guard(c, "awake", [&] { c.awake(); });
    // Checked after awake, which may have disabled the component or deactivated its object.
    if (c.enabled_ && c.owner_->active_in_hierarchy() && c.alive_)
        guard(c, "on_enable", [&] { c.on_enable(); });
}

void Scene::add_root(Object& o, std::optional<std::size_t> index) {
    // An index past the end is clamped: with 3 roots, 7 becomes 3 and appends, as does no index.
    std::size_t i = std::min(index.value_or(roots_.size()), roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(i), &o);
}

void Scene::remove_root(Object& o) {
    std::erase(roots_, &o);
}

Object* Scene::instantiate(std::string_view path, Object* parent) {
    const auto* build = device_->resources().template_at(path);
    if (!build) return nullptr;
    BuildScope scope(*this);
    // The object is named after the last path segment: "props/crate" gives "crate", and a path
    // without a slash is used whole.
    auto slash = path.rfind('/');
    Object& root = create(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), parent);
    (*build)(root);
    return &root;
}

Object* Scene::instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                           Object* parent) {
    // Keeps the depth above 0 when the inner call's own scope ends, so awake already sees the
    // position and rotation set below.
    BuildScope scope(*this);
    Object* o = instantiate(path, parent);
    if (o) {
        o->transform().set_position(position);
        o->transform().set_rotation(rotation);
    }
    return o;
}

Object& Scene::clone_tree(const Object& original, Object* parent) {
    Object& copy = create(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.active_ = original.active_;
    copy.transform_.set_local_position(original.transform_.local_position());
    copy.transform_.set_local_rotation(original.transform_.local_rotation());
    copy.transform_.set_local_scale(original.transform_.local_scale());
    // Components and children waiting to be destroyed are left out of the copy.
    for (auto& c : original.components_)
        if (!c->destroy_pending_) copy.add_component_copy(*c);
    for (Object* ch : original.children_)
        if (!ch->destroy_pending_) clone_tree(*ch, &copy);
    return copy;
}

Object& Scene::clone(const Object& original, std::optional<Object*> parent) {
    BuildScope scope(*this);
    // No value means the original's parent, whereas an optional holding nullptr makes the copy a
    // root. Only the top object gets the suffix; its children keep their names.
    Object& copy = clone_tree(original, parent.value_or(original.parent_));
    copy.name_ += "(Clone)";
    return copy;
}

Object& Scene::clone(const Object& original, glm::vec3 position, glm::quat rotation,
                     std::optional<Object*> parent) {
    BuildScope scope(*this);
    Object& copy = clone(original, parent);
    copy.transform().set_position(position);
    copy.transform().set_rotation(rotation);
    return copy;
}

void Scene::destroy(Object& o) {
    // The flag keeps an object from being queued twice.
    if (o.destroy_pending_) return;
    o.destroy_pending_ = true;
    doomed_objects_.push_back(&o);
}

void Scene::destroy(Component& c) {
    if (c.destroy_pending_) return;
    c.destroy_pending_ = true;
    doomed_components_.push_back(&c);
}

Object* Scene::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.find('/') != std::string_view::npos) {
        // A leading slash limits the search to roots: "/hud" matches only a root named "hud",
        // while "hud" is looked for at every depth. "a/b/c" picks root "a" and asks it for "b/c";
        // if that fails, the next root named "a" is tried.
        std::string_view p = path.front() == '/' ? path.substr(1) : path;
        auto slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (Object* r : roots_) {
            if (r->name_ != first || !r->active_) continue;
            Object* o = slash == std::string_view::npos ? r : r->find_child(p.substr(slash + 1));
            if (o && o->active_in_hierarchy()) return o;
        }
        return nullptr;
    }
    // Depth first, parent before children; an inactive object hides its whole subtree. The lambda
    // receives itself as an argument in order to recurse.
    auto search = [&](auto& self, Object& o) -> Object* {
        if (!o.active_) return nullptr;
        if (o.name_ == path) return &o;
        for (Object* c : o.children_)
            if (Object* f = self(self, *c)) return f;
        return nullptr;
    };
    for (Object* r : roots_)
        if (Object* f = search(search, *r)) return f;
    return nullptr;
}

std::vector<Object*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for_each_active([&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
    });
    return out;
}

Object* Scene::find_with_tag(std::string_view tag) const {
    auto all = find_all_with_tag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Scene::find_all_named_containing(std::string_view text) const {
    std::vector<Object*> out;
    for_each_active([&](Object& o) {
        // An empty text matches every active object.
        if (o.name_.find(text) != std::string::npos) out.push_back(&o);
    });
    return out;
}

std::vector<Object*> Scene::all_objects() const {
    std::vector<Object*> out;
    out.reserve(owned_.size());
    // Unlike the searches above, this includes inactive objects.
    auto visit = [&](auto& self, Object& o) -> void {
        out.push_back(&o);
        for (Object* c : o.children_)
            self(self, *c);
    };
    for (Object* r : roots_)
        visit(visit, *r);
    return out;
}

void Scene::run_starts() {
    // Components added by a start are started in the same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->awoken_ || !c->enabled_ || c->destroy_pending_) continue;
        if (!c->owner_->active_in_hierarchy()) continue;
        // Set before the call, so a start that throws is logged and not repeated.
        c->started_ = true;
        guard(*c, "start", [&] { c->start(); });
    }
}

void Scene::run_updates() {
    // Components added during the updates start and update from the next frame on.
    const std::size_t n = components_.size();
    // The fixed count relies on the list never shrinking during the pass: removal nulls a slot,
    // and flush_destroys, which compacts the list, must not run from inside it.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroy_pending_) continue;
        if (!c->owner_->active_in_hierarchy()) continue;
        guard(*c, "update", [&] { c->update(); });
    }
}

void Scene::run_fixed_updates() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // The same filter as for updates, so no fixed_update comes before the component's start.
        if (!c || !c->started_ || !c->enabled_ || c->destroy_pending_) continue;
        if (!c->owner_->active_in_hierarchy()) continue;
        guard(*c, "fixed_update", [&] { c->fixed_update(); });
    }
}

void Scene::destroy_component_now(Component& c) {
    if (!c.alive_) return;
    // Routines stop first, so none of them resumes on a component that is being taken down.
    scheduler_.stop_owner(&c);
    // A component that was never awoken gets neither on_disable nor on_destroy.
    if (c.awoken_) {
        if (c.enabled_ && c.owner_->active_in_hierarchy())
            guard(c, "on_disable", [&] { c.on_disable(); });
        guard(c, "on_destroy", [&] { c.on_destroy(); });
    }
    c.alive_ = false;
    std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
    for (auto& [type, r] : registries_)
        r->removed(c);
}

void Scene::destroy_now(Object& o) {
    if (!o.alive_) return;
    // Children go first, while their parent is still whole. The loop walks a copy because each
    // child detaches itself from this object.
    for (Object* ch : std::vector(o.children_))
        destroy_now(*ch);
    for (auto& c : std::vector(o.components_))
        destroy_component_now(*c);
    o.alive_ = false;
    o.detach_from_parent();
    // Nothing may keep a pointer into the freed object.
    std::erase(doomed_objects_, &o);
    for (auto& c : o.components_) {
        std::erase(doomed_components_, c.get());
        std::erase(waking_, c.get());
    }
    owned_.erase(&o);  // frees it; weak handles now read as none
}

void Scene::flush_destroys() {
    // Destroying can ask for more destroys (on_destroy of one removes another); loop until done.
    while (!doomed_objects_.empty() || !doomed_components_.empty()) {
        // Taking the list out lets callbacks queue further destroys into a fresh one, which the
        // outer loop picks up.
        auto comps = std::exchange(doomed_components_, {});
        for (Component* c : comps) {
            if (!c->alive_) continue;
            // The owner is fetched before the erase below, which can free the component.
            Object& o = *c->owner_;
            destroy_component_now(*c);
            std::erase(waking_, c);
            std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
        }
        auto objs = std::exchange(doomed_objects_, {});
        // When a parent and its child are both queued, destroying the parent frees the child too.
        // The lookup compares only the address, so the stale pointer is never followed.
        for (Object* o : objs)
            if (owned_.count(o)) destroy_now(*o);
    }
    // Null slots are dropped only now, when no destroy is left to handle.
    std::erase(components_, nullptr);
    for (auto& [type, r] : registries_)
        r->compact();
}

void Scene::tear_down() {
    // An explicit call followed by the destructor tears down only once.
    if (tearing_down_) return;
    tearing_down_ = true;
    // A copy, since each destroyed root leaves roots_.
    for (Object* r : std::vector(roots_))
        destroy_now(*r);
    components_.clear();
    doomed_objects_.clear();
    doomed_components_.clear();
}

}  // namespace engine
