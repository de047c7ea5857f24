#pragma once
#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {

/// A widget's handle to a component of its own subtree (a toggle's check mark, a field's
/// text, a scroll bar's handle). When the widget's object is cloned, the copy finds the
/// matching component in the clone's subtree by the path of names, not the original's.
template <class T>
class ChildRef {
  public:
    ChildRef() = default;
    ChildRef(T* target) : ref_(target) {}

    /// The copy for a widget cloned from one on `owner`.
    ChildRef relocated(const Object& owner) const {
        ChildRef copy;
        T* t = get(owner);  // a clone of a clone has only its path until first use
        if (!t) return copy;
        if (auto path = path_from(owner, t->object())) {
            copy.path_ = *path;
            copy.relative_ = true;
        } else {
            copy.ref_ = ref_;  // outside the subtree: both widgets share it
        }
        return copy;
    }

    /// The target, looked up in the owner's subtree on first use after a clone.
    T* get(const Object& owner) const {
        if (T* t = ref_.get()) return t;
        if (!relative_) return nullptr;
        const Object* o = path_.empty() ? &owner : owner.find_child(path_);
        T* t = o ? o->get_component<T>() : nullptr;
        if (t) ref_ = Ref<T>(t);
        return t;
    }

  private:
    static std::optional<std::string> path_from(const Object& owner, const Object& target) {
        std::string path;
        for (const Object* o = &target; o; o = o->parent()) {
            if (o == &owner) return path;
            path = path.empty() ? o->name() : o->name() + "/" + path;
        }
        return std::nullopt;
    }

    mutable Ref<T> ref_;
    std::string path_;
    bool relative_ = false;
};

}  // namespace engine::ui
