/*
 * Checks when coroutine routines run, wait, resume and stop. SetUp opens a scene with one object,
 * "r", whose Recorder holds both the routines and the trace they write, with entries such as "b@2"
 * for mark b in frame 2. A test starts a routine, which runs at once up to its first wait, then
 * moves on with step() and compares the trace. Frame numbers count the steps since the scene
 * opened, so a leading step() makes a routine begin in frame 1 instead of 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/device_fixture.hpp"

using namespace engine;

namespace {

/// Records what its routines did, frame by frame.
struct Recorder : Behaviour<Recorder> {
    std::vector<std::string> trace;
    bool flag = false;
    RoutineHandle handle;

    void mark(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(time().frame_count()));
    }
    Routine IE_frames() {
        mark("a");
        co_await next_frame();
        mark("b");
        co_await next_frame();
        mark("c");
    }
    Routine IE_seconds(double s) {
        mark("begin");
        co_await wait_seconds(s);
        mark("end");
    }
    Routine IE_real(double s) {
        co_await wait_real_seconds(s);
        mark("real");
    }
    // Two waits on the same flag in opposite senses: it must turn true for the first mark and
    // false again for the second.
    Routine IE_until() {
        co_await wait_until([this] { return flag; });
        mark("until");
        co_await wait_while([this] { return flag; });
        mark("while");
    }
    Routine IE_child() {
        mark("child");
        co_await next_frame();
        mark("child-end");
    }
    Routine IE_parent() {
        mark("parent");
        // The child runs inside this call up to its own first wait, and the parent resumes in the
        // frame in which the child ends.
        co_await IE_child();
        mark("parent-end");
    }
    Routine IE_forever() {
        for (;;) {
            mark("tick");
            co_await next_frame();
        }
    }
    Routine IE_no_wait() {
        mark("done");
        co_return;
    }
    Routine IE_throws() {
        co_await next_frame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public testing_support::DeviceTest {
  protected:
    // Looks the component up by name on each call, so it works only while "r" is active and alive;
    // find() returns null otherwise.
    Recorder& rec() { return *device().scene().find("r")->get_component<Recorder>(); }
    void SetUp() override {
        open([](Scene& s) { s.create("r").add_component<Recorder>(); });
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    step();
    rec().start_routine(rec().IE_frames());
    EXPECT_EQ(rec().trace, (std::vector<std::string>{"a@1"}));
    step(3);
    EXPECT_EQ(rec().trace, (std::vector<std::string>{"a@1", "b@2", "c@3"}));
}

TEST_F(RoutineTest, RoutineWithoutWaitEndsInsideTheStartCall) {
    auto h = rec().start_routine(rec().IE_no_wait());
    EXPECT_FALSE(h.running());
    EXPECT_EQ(rec().trace.size(), 1u);
}

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScale) {
    step();  // frame 1
    device().time().set_time_scale(0.5f);
    rec().start_routine(rec().IE_seconds(1.0));
    step(119);  // 1 s of scaled time takes 120 frames at half speed
    // Now in frame 120 with 119 frames waited, one short of the full second, so the wait must
    // still hold.
    EXPECT_EQ(rec().trace.back(), "begin@1");
    step();
    EXPECT_EQ(rec().trace.back(), "end@121");
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroButRealWaitDoesNot) {
    step();
    device().time().set_time_scale(0);
    rec().start_routine(rec().IE_seconds(0.1));
    rec().start_routine(rec().IE_real(0.5));
    step(30);
    // The real wait of 0.5 s is 30 frames at 60 a second, from frame 1 to 31, while the scaled
    // wait has made no progress.
    EXPECT_EQ(rec().trace, (std::vector<std::string>{"begin@1", "real@31"}));
    device().time().set_time_scale(1);
    // 0.1 s of scaled time is 6 frames, counted from frame 31 where the scale went back to 1,
    // hence the end in frame 37.
    step(6);
    EXPECT_EQ(rec().trace.back(), "end@37");
}

TEST_F(RoutineTest, ConditionsAreCheckedEachFrame) {
    rec().start_routine(rec().IE_until());
    step(5);
    EXPECT_TRUE(rec().trace.empty());
    rec().flag = true;
    step();
    EXPECT_EQ(rec().trace, (std::vector<std::string>{"until@6"}));
    step(3);
    // The flag is still true, so wait_while holds through frames 7 to 9.
    EXPECT_EQ(rec().trace.size(), 1u);
    rec().flag = false;
    step();
    EXPECT_EQ(rec().trace.back(), "while@10");
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    step();
    rec().start_routine(rec().IE_parent());
    EXPECT_EQ(rec().trace, (std::vector<std::string>{"parent@1", "child@1"}));
    step();
    EXPECT_EQ(rec().trace,
              (std::vector<std::string>{"parent@1", "child@1", "child-end@2", "parent-end@2"}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedAndDoesNotComeBack) {
    // Keeps a reference, because rec() could not find the object once it is inactive.
    Recorder& r = rec();
    auto h = r.start_routine(r.IE_forever());
    step(2);
    std::size_t ticks = r.trace.size();
    r.object().set_active(false);
    EXPECT_FALSE(h.running());
    step(3);
    r.object().set_active(true);
    step(3);
    // Reactivating the object does not revive the routine, so the count stays where it was at
    // deactivation.
    EXPECT_EQ(r.trace.size(), ticks);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyedOrWhenAsked) {
    auto h1 = rec().start_routine(rec().IE_forever());
    auto h2 = rec().start_routine(rec().IE_forever());
    // Takes effect at once and touches only the routine of this handle; h2 runs the same body and
    // goes on.
    rec().stop_routine(h1);
    EXPECT_FALSE(h1.running());
    EXPECT_TRUE(h2.running());
    device().scene().destroy(rec().object());
    // Destruction is deferred to the end of the frame, so h2 is checked after a step.
    step();
    EXPECT_FALSE(h2.running());
    EXPECT_EQ(device().scene().scheduler().running_count(), 0u);
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheRoutinesOfChildren) {
    Scene& s = device().scene();
    Object& parent = s.create("parent");
    Object& child = s.create("child", &parent);
    auto& r = child.add_component<Recorder>();
    auto h = r.start_routine(r.IE_forever());
    parent.set_active(false);
    EXPECT_FALSE(h.running());
    // The call is still allowed on an inactive object but returns a handle that is not running.
    EXPECT_FALSE(r.start_routine(r.IE_forever()).running()) << "no routine starts while inactive";
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnded) {
    auto h = rec().start_routine(rec().IE_throws());
    // The exception is thrown on resuming in the first frame; the second shows that the loop
    // carries on afterwards.
    step(2);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(device().log().contains("boom"));
}

TEST_F(RoutineTest, ARoutineStartedDuringUpdateWaitsForTheNextFrame) {
    struct Starter : Behaviour<Starter> {
        Recorder* r = nullptr;
        void update() override {
            // Starts in the middle of frame 2: "a" is marked at once, but the routine is not
            // resumed later in that same frame, so "b" falls in frame 3.
            if (time().frame_count() == 2) r->start_routine(r->IE_frames());
        }
    };
    Object& o = device().scene().create("starter");
    o.add_component<Starter>().r = &rec();
    step(3);
    EXPECT_EQ(rec().trace, (std::vector<std::string>{"a@2", "b@3"}));
}

}  // namespace
