#pragma once
#include <memory>

#include "engine/core/component.hpp"

namespace engine::ui {

/// Supplies the copy used when an object is cloned, for components with an interface base
/// (graphics, selectable widgets).
template <class Derived, class Base>
class Cloneable : public Base {
  public:
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine::ui
