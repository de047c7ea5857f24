#pragma once
#include <concepts>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace network {

/// A weak handle to a sibling component seen through one of its interfaces (the backend
/// wrapper, the chat bubble). Reads as none once the component is gone, like engine::Ref.
template <class I>
class LinkRef {
  public:
    LinkRef() = default;
    LinkRef(std::nullptr_t) {}
    /// A handle to a live component that implements the interface.
    template <class C>
    requires std::derived_from<C, engine::Component> && std::derived_from<C, I> LinkRef(C* c)
        : ref_(static_cast<engine::Component*>(c)), link_(c) {}

    /// The first component of the object that implements the interface, or none.
    static LinkRef on(const engine::Object& o) {
        LinkRef found;
        for (auto& c : o.components())
            if (auto* i = dynamic_cast<I*>(c.get()); i && c->alive()) {
                found.ref_ = engine::Ref<engine::Component>(c.get());
                found.link_ = i;
                break;
            }
        return found;
    }

    /// The interface, or nullptr when the component is gone.
    I* get() const { return ref_.get() ? link_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const {
        I* i = get();
        if (!i) throw engine::NullHandle("access through a link whose component is gone");
        return i;
    }

  private:
    engine::Ref<engine::Component> ref_;
    I* link_ = nullptr;
};

}  // namespace network
