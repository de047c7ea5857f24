#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scheduler;

/// Shared between a running routine and the handles to it.
struct RoutineState {
    bool done = false;
};

/// A handle to a started routine: tells whether it still runs, and can be awaited or stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool running() const {
        auto s = s_.lock();
        return s && !s->done;
    }
    explicit operator bool() const { return running(); }
    const std::weak_ptr<RoutineState>& state() const { return s_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.s_.owner_before(b.s_) && !b.s_.owner_before(a.s_);
    }

  private:
    std::weak_ptr<RoutineState> s_;
};

/// What a suspended routine waits for before it is resumed.
struct Wait {
    enum class Kind { Frame, ScaledTime, RealTime, Until, While, Routine };
    Kind kind = Kind::Frame;
    double deadline = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;
    std::int64_t frame = 0;  // the frame in which the wait began
};

/// A timed routine: a C++20 coroutine owned by a component. Starting one runs it at once up to
/// its first wait; then the scheduler resumes it once per frame, after the updates, whenever
/// its wait is over.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        Scheduler* scheduler = nullptr;
        Component* owner = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Hands the coroutine over to whoever runs it.
    Handle release() { return std::exchange(h_, {}); }

    /// Awaiting a routine that was not started starts it under the same owner and waits for
    /// its end.
    struct Awaiter;
    Awaiter operator co_await() &&;

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct Routine::Awaiter {
    Routine routine;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle waiting);
    void await_resume() const noexcept {}
};
inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this), {}};
}

namespace detail {
/// Puts a wait into the promise of the suspending routine.
struct WaitAwaiter {
    Wait wait;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits until the next frame.
detail::WaitAwaiter next_frame();
/// Waits for seconds of scaled time (slowed, sped up or stopped by the time scale).
detail::WaitAwaiter wait_seconds(double seconds);
/// Waits for seconds of real time, whatever the time scale.
detail::WaitAwaiter wait_real_seconds(double seconds);
/// Waits until the condition holds; it is checked once per frame from the next frame on.
detail::WaitAwaiter wait_until(std::function<bool()> condition);
/// Waits while the condition holds.
detail::WaitAwaiter wait_while(std::function<bool()> condition);
/// Waits for a started routine to end (at once when it already has).
detail::WaitAwaiter wait_for(const RoutineHandle& other);

/// Runs the routines of one scene.
class Scheduler {
  public:
    struct Clocks {
        std::function<double()> scaled_time, real_time;
        std::function<std::int64_t()> frame;
        std::function<void(const std::string&)> report;
    };
    explicit Scheduler(Clocks clocks) : clocks_(std::move(clocks)) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a routine for an owner and runs it to its first wait.
    RoutineHandle start(Component& owner, Routine routine);
    /// Resumes every routine whose wait is over; routines started meanwhile wait for the next.
    void tick();
    void stop(const RoutineHandle& h);
    void stop_owner(const Component* owner);
    std::size_t running_count() const;

    const Clocks& clocks() const { return clocks_; }

  private:
    struct Entry {
        Routine::Handle h;
        Component* owner;
        std::shared_ptr<RoutineState> state;
        bool running = false;
        bool stop_requested = false;
    };
    void resume(Entry& e);
    void finish(Entry& e);
    bool ready(const Wait& w) const;
    void resume_waiters_of(const RoutineState& ended);

    Clocks clocks_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
