#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {

namespace detail {

template <class T>
constexpr bool is_scene_thing = std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>;

/// How a bound argument is kept: objects and components by weak handle (they arrive as
/// nullptr once gone), texts as strings, other values by copy.
template <class B>
struct Bound {
    using Stored = std::decay_t<B>;
    static Stored keep(Stored v) { return v; }
    static const Stored& give(const Stored& v) { return v; }
};
template <class T>
requires is_scene_thing<T>
struct Bound<T*> {
    using Stored = Ref<T>;
    static Stored keep(T* p) { return Ref<T>(p); }
    static T* give(const Stored& r) { return r.get(); }
};
template <>
struct Bound<const char*> {
    using Stored = std::string;
    static Stored keep(const char* s) { return s; }
    static const Stored& give(const Stored& s) { return s; }
};

}  // namespace detail

/// The handlers of a widget event (a click, a changed value, an edit's end), called in the
/// order they were added. A handler bound to a component is skipped once the component is
/// gone; an object bound as an argument arrives as nullptr once it is gone.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// A handler that takes the event's own arguments.
    void add(Listener l) { listeners_.push_back(std::move(l)); }
    /// A handler that ignores the event's arguments and takes a bound one instead.
    template <class F, class B>
    void add_bound(F f, B&& bound) {
        using K = detail::Bound<std::decay_t<B>>;
        add([f = std::move(f), b = K::keep(std::forward<B>(bound))](Args...) { f(K::give(b)); });
    }
    /// A method of a component, called with the event's arguments.
    template <class T>
    requires(sizeof...(Args) > 0) void add(T& target, void (T::*method)(Args...)) {
        add([r = Ref<T>(&target), method](Args... a) {
            if (T* t = r.get()) (t->*method)(a...);
        });
    }
    /// A method of a component without arguments.
    template <class T>
    void add(T& target, void (T::*method)()) {
        add([r = Ref<T>(&target), method](Args...) {
            if (T* t = r.get()) (t->*method)();
        });
    }
    /// A method of a component with one bound argument (an int, a text, an object...).
    template <class T, class P, class B>
    void add(T& target, void (T::*method)(P), B&& bound) {
        using K = detail::Bound<std::decay_t<B>>;
        add([r = Ref<T>(&target), method, b = K::keep(std::forward<B>(bound))](Args...) {
            if (T* t = r.get()) (t->*method)(K::give(b));
        });
    }

    void clear() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    /// Calls every handler; a copy is called so handlers may add or clear others.
    void invoke(Args... a) const {
        auto copy = listeners_;
        for (auto& l : copy)
            l(a...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine::ui
