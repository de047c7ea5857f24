#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when code reaches through a handle whose target is gone; the frame loop logs it.
struct NullHandle : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A weak handle to a scene object or component: reads as none once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
    /// A handle to a live object or component.
    Ref(T* p) {
        if (p) p_ = std::shared_ptr<T>(p->shared_from_this(), p);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : p_(o.weak()) {}

    /// The target, or nullptr when there is none.
    T* get() const {
        auto s = p_.lock();
        return s && s->alive() ? s.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* t = get();
        if (!t) throw NullHandle("access through a handle whose target is gone");
        return *t;
    }
    const std::weak_ptr<T>& weak() const { return p_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    std::weak_ptr<T> p_;
};

}  // namespace engine
