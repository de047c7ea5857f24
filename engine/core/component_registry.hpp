#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

/// The components of one type in a scene, in the order they were added. The scene keeps each
/// registry as components are added and destroyed, so that the systems that visit them every
/// frame never search the scene.
class ComponentRegistryBase {
  public:
    virtual ~ComponentRegistryBase() = default;
    /// Takes a new component when it is of the registry's type.
    virtual void added(Component& c) = 0;
    /// Forgets a destroyed component; its slot reads empty until the end of the frame, so that
    /// a pass over the registry keeps its place.
    virtual void removed(const Component& c) = 0;
    /// Drops the empty slots (at the end of the frame, when no pass runs).
    virtual void compact() = 0;
};

template <class T>
class ComponentRegistry final : public ComponentRegistryBase {
  public:
    void added(Component& c) override {
        if (auto* t = dynamic_cast<T*>(&c)) items_.push_back(t);
    }
    void removed(const Component& c) override {
        auto* t = dynamic_cast<const T*>(&c);
        if (!t) return;
        auto it = std::find(items_.begin(), items_.end(), t);
        if (it != items_.end()) *it = nullptr;
    }
    void compact() override { std::erase(items_, nullptr); }
    /// Every one added, switched off or not; one destroyed reads nullptr until the end of the
    /// frame. Read by index: a pass may add to it.
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace engine
