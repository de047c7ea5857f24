#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/device_fixture.hpp"

using namespace engine;

// Routines whose wait conditions hold handles. Every end of a wait must destroy each capture
// exactly once: GCC 12 destroyed the closure of a lambda written inside a co_await expression
// twice, which with a handle captured decremented its weak count twice (a heap-use-after-free
// under the sanitizer, memory silently corrupted in a release build).

namespace {

/// A capture that counts its live copies, so that a double destruction shows in any build.
struct Counted {
    int* live;
    explicit Counted(int* l) : live(l) { ++*live; }
    Counted(const Counted& o) : live(o.live) { ++*live; }
    ~Counted() { --*live; }
    Counted& operator=(const Counted&) = delete;
};

/// Waits for its target to go, in each way a game writes it.
struct Waiter : Behaviour<Waiter> {
    int* live = nullptr;
    bool* resumed = nullptr;

    Routine IE_copy(Ref<Object> o) {
        Ref<Object> target = o;
        Counted c(live);
        co_await wait_until([target, c] { return !target; });
        *resumed = true;
    }
    Routine IE_local_by_reference(Ref<Object> o) {
        Ref<Object> target = o;
        Counted c(live);
        co_await wait_until([&target, &c] { return !target && c.live; });
        *resumed = true;
    }
    Routine IE_parameters(Ref<Object> o, Counted c) {
        co_await wait_while([o, c] { return !!o; });
        *resumed = true;
    }
    Routine IE_child(Ref<Object> o) {
        co_await wait_until([o, c = Counted(live)] { return !o; });
    }
    Routine IE_parent(Ref<Object> o) {
        co_await IE_child(o);
        *resumed = true;
    }
};

struct Shape {
    const char* name;
    std::function<Routine(Waiter&, Ref<Object>)> routine;
};
class RoutineTeardown : public testing_support::DeviceTest {
  public:
    void open_waiting(const Shape& shape, int& live, bool& resumed) {
        Scene& s = open([](Scene& s) {
            s.create("target");
            s.create("waiter").add_component<Waiter>();
        });
        auto& w = *s.find("waiter")->get_component<Waiter>();
        w.live = &live;
        w.resumed = &resumed;
        w.start_routine(shape.routine(w, s.find("target")->ref()));
        step(2);
    }
    void destroy_target() { device().scene().destroy(*device().scene().find("target")); }
    void destroy_owner() { device().scene().destroy(*device().scene().find("waiter")); }
    void reopen() { device().open_scene("test"); }
    void drop_device() { device_.reset(); }
};

struct End {
    const char* name;
    bool resumes;  // the wait is over, rather than the routine stopped
    void (RoutineTeardown::*act)();
};

TEST_F(RoutineTeardown, EveryEndOfAWaitDestroysEachCaptureOnce) {
    const std::vector<Shape> shapes{
        {"a copy captured", [](Waiter& w, Ref<Object> o) { return w.IE_copy(o); }},
        {"a local captured by reference",
         [](Waiter& w, Ref<Object> o) { return w.IE_local_by_reference(o); }},
        {"the routine's parameters captured",
         [](Waiter& w, Ref<Object> o) { return w.IE_parameters(o, Counted(w.live)); }},
        {"a child routine's capture", [](Waiter& w, Ref<Object> o) { return w.IE_parent(o); }},
    };
    const std::vector<End> ends{
        {"the target destroyed", true, &RoutineTeardown::destroy_target},
        {"the owner destroyed", false, &RoutineTeardown::destroy_owner},
        {"the scene reopened", false, &RoutineTeardown::reopen},
        {"the device gone", false, &RoutineTeardown::drop_device},
    };
    for (const Shape& shape : shapes) {
        for (const End& end : ends) {
            SCOPED_TRACE(std::string(shape.name) + ", " + end.name);
            int live = 0;
            bool resumed = false;
            open_waiting(shape, live, resumed);
            ASSERT_GT(live, 0);
            ASSERT_FALSE(resumed);
            (this->*end.act)();
            if (device_) step(2);
            EXPECT_EQ(resumed, end.resumes);
            EXPECT_EQ(live, 0);
            device_.reset();
        }
    }
}

}  // namespace
