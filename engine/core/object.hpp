#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;
class Device;

/// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and
/// components. Created and owned by its scene; code holds it through Ref<Object>.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool compare_tag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    /// The object's own flag.
    bool active_self() const { return active_; }
    /// Active when it and all its ancestors are.
    bool active_in_hierarchy() const;
    void set_active(bool a);
    bool alive() const { return alive_; }
    bool destroy_pending() const { return destroy_pending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Device& device() const;
    Ref<Object> ref() { return Ref<Object>(weak_from_this()); }

    // Hierarchy.
    Object* parent() const { return parent_; }
    /// Re-parents; the world pose stays unless keep_world is false. nullptr makes it a root.
    void set_parent(Object* parent, bool keep_world = true);
    std::size_t child_count() const { return children_.size(); }
    /// The child at an index, or nullptr when out of range.
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Object*>& children() const { return children_; }
    /// A child by name, or a path of names separated by "/"; inactive children included.
    Object* find_child(std::string_view path) const;
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t i);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling();
    bool is_child_of(const Object& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// Adds a copy of a component (used by cloning).
    Component& add_component_copy(const Component& original);
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) out.push_back(t);
        return out;
    }
    /// The first T on this object or a descendant, depth first; inactive ones only if asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (auto* t = get_component<T>()) return t;
        for (Object* ch : children_)
            if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children(out, include_inactive);
        return out;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    /// Calls the named method on every component of this object that has it.
    bool send_message(std::string_view method, const MessageArg& arg = {});

  private:
    friend class Scene;
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (auto* t : get_components<T>())
            out.push_back(t);
        for (Object* ch : children_)
            ch->collect_in_children(out, include_inactive);
    }
    void attach(std::shared_ptr<Component> c);
    void detach_from_parent();
    /// Runs the enable or disable callbacks of this subtree after an activation change.
    void propagate_activation(bool now_active);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool alive_ = true;
    bool destroy_pending_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
