/*
 * Runs coroutines in step with frames. start() takes the coroutine out of its Routine, records
 * scheduler and owner in the promise and runs it to its first suspension. Each co_await that
 * suspends leaves a Wait in the promise, which tick() tests with ready() before resuming. Routines
 * that end, fail or are stopped go through finish(), which destroys the frame and sets the done
 * flag that handles and waiting routines read. Ended entries stay in the list until tick() erases
 * them at its end, so indices hold while routines start or stop one another.
 */
#include "engine/core/routine.hpp"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/core/object.hpp"

namespace engine {

namespace {
// Sums of 1/60 s steps fall a hair short of round numbers; a wait of 1 s is over at frame 60.
constexpr double kTimeSlack = 1e-7;

Scheduler& scheduler_of(Routine::Handle h) {
    return *h.promise().scheduler;
}
}  // namespace

bool Routine::Awaiter::await_suspend(Handle waiting) {
    Scheduler& s = scheduler_of(waiting);
    started = s.start(*waiting.promise().owner, std::move(routine));
    // The inner routine has already run to its first wait inside start(). If it ended there or was
    // refused, returning false lets the waiting one continue without suspending.
    if (!started.running()) return false;
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.other = started.state();
    w.frame = s.clocks().frame();
    waiting.promise().wait = std::move(w);
    return true;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    Scheduler& s = scheduler_of(h);
    wait.frame = s.clocks().frame();
    // The deadline counts from the moment of suspension: 0.5 s awaited at clock 2.0 is due at 2.5.
    if (wait.kind == Wait::Kind::ScaledTime) wait.deadline = s.clocks().scaled_time() + seconds;
    if (wait.kind == Wait::Kind::RealTime) wait.deadline = s.clocks().real_time() + seconds;
    h.promise().wait = std::move(wait);
}

detail::WaitAwaiter next_frame() {
    return {};
}

detail::WaitAwaiter wait_seconds(double seconds) {
    detail::WaitAwaiter a;
    a.wait.kind = Wait::Kind::ScaledTime;
    a.seconds = seconds;
    return a;
}

detail::WaitAwaiter wait_real_seconds(double seconds) {
    detail::WaitAwaiter a;
    a.wait.kind = Wait::Kind::RealTime;
    a.seconds = seconds;
    return a;
}

detail::WaitAwaiter wait_until(std::function<bool()> condition) {
    detail::WaitAwaiter a;
    a.wait.kind = Wait::Kind::Until;
    a.wait.condition = std::move(condition);
    return a;
}

detail::WaitAwaiter wait_while(std::function<bool()> condition) {
    detail::WaitAwaiter a;
    a.wait.kind = Wait::Kind::While;
    a.wait.condition = std::move(condition);
    return a;
}

detail::WaitAwaiter wait_for(const RoutineHandle& other) {
    detail::WaitAwaiter a;
    a.wait.kind = Wait::Kind::Routine;
    // An empty handle gives an expired pointer, which ready() treats as a routine that has ended.
    a.wait.other = other.state();
    return a;
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->h) e->h.destroy();
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.object().active_in_hierarchy()) {
        clocks_.report("routine of " + owner.type_name() + " not started: its object \"" +
                       owner.object().name() + "\" is inactive");
        // release() took the frame from its Routine, so it must be destroyed here.
        h.destroy();
        return {};
    }
    // Both must be set before the first resume, because the awaiters reach the scheduler and owner
    // through the promise.
    h.promise().scheduler = this;
    h.promise().owner = &owner;
    // Each entry has its own allocation, so the reference used below survives growth of the list
    // when this routine starts others.
    auto entry = std::make_unique<Entry>(Entry{h, &owner, std::make_shared<RoutineState>()});
    Entry& e = *entry;
    RoutineHandle handle(e.state);
    entries_.push_back(std::move(entry));
    resume(e);
    return handle;
}

void Scheduler::resume(Entry& e) {
    e.running = true;
    e.h.resume();
    e.running = false;
    auto& p = e.h.promise();
    // Checked before done(), which is also true after an exception. The error is only reported; a
    // routine awaiting this one goes on as after a normal end.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            clocks_.report("routine of " + e.owner->type_name() + " failed: " + ex.what());
        } catch (...) {
            clocks_.report("routine of " + e.owner->type_name() + " failed");
        }
        finish(e);
    } else if (e.h.done() || e.stop_requested) {
        finish(e);
    }
}

void Scheduler::finish(Entry& e) {
    if (!e.h) return;
    // The final suspend keeps an ended frame allocated, so it is freed by hand in that case too.
    e.h.destroy();
    e.h = {};
    e.state->done = true;
}

bool Scheduler::ready(const Wait& w) const {
    // Tested before the frame check, so the end of another routine can release its waiter within
    // the same frame.
    if (w.kind == Wait::Kind::Routine) {
        auto other = w.other.lock();
        return !other || other->done;
    }
    // Every wait lasts at least until the next frame.
    if (clocks_.frame() <= w.frame) return false;
    switch (w.kind) {
        case Wait::Kind::Frame:
            return true;
        case Wait::Kind::ScaledTime:
            return clocks_.scaled_time() + kTimeSlack >= w.deadline;
        case Wait::Kind::RealTime:
            return clocks_.real_time() + kTimeSlack >= w.deadline;
        case Wait::Kind::Until:
            return w.condition();
        case Wait::Kind::While:
            return !w.condition();
        case Wait::Kind::Routine:
            break;
    }
    return true;
}

void Scheduler::tick() {
    // The count is taken up front: routines started during this pass lie beyond n and are left for
    // the next tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.h) continue;
        bool go = false;
        try {
            go = ready(e.h.promise().wait);
        } catch (const std::exception& ex) {
            clocks_.report("routine of " + e.owner->type_name() +
                           ": wait condition failed: " + ex.what());
            finish(e);
            continue;
        }
        if (!go) continue;
        resume(e);
        // If A at index 0 awaits B at index 1, A was tested before B ended. Resuming it here saves
        // A a frame of delay.
        if (!e.h) resume_waiters_of(*e.state);
    }
    std::erase_if(entries_, [](const auto& e) { return !e->h; });
}

void Scheduler::resume_waiters_of(const RoutineState& ended) {
    // A routine that awaited this one goes on in the same frame, as if called directly.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        // A routine that is executing now can't be resumed again from within itself.
        if (!w.h || w.running) continue;
        const Wait& wait = w.h.promise().wait;
        if (wait.kind != Wait::Kind::Routine || wait.other.lock().get() != &ended) continue;
        resume(w);
        // Ends travel up a chain: if C awaits B and B awaits A, the end of A can finish B and then
        // C in one frame.
        if (!w.h) resume_waiters_of(*w.state);
    }
}

void Scheduler::stop(const RoutineHandle& handle) {
    auto s = handle.state().lock();
    if (!s) return;
    for (auto& e : entries_) {
        if (e->state != s || !e->h) continue;
        // Destroying a coroutine while it executes is undefined behaviour, so a routine that stops
        // itself is only marked, and resume() finishes it once it suspends.
        if (e->running)
            e->stop_requested = true;  // destroyed when it next suspends
        else
            finish(*e);
    }
}

void Scheduler::stop_owner(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || !e->h) continue;
        if (e->running)
            e->stop_requested = true;
        else
            finish(*e);
    }
}

std::size_t Scheduler::running_count() const {
    // Ended entries not yet erased have an empty handle and aren't counted.
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !!e->h; });
}

}  // namespace engine
