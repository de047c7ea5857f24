/*
 * Checks the stored settings: defaults and value kinds, values kept across a reopen, and
 * durability when the writing process is killed. Each test works on a database in its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;

namespace {

TEST(Settings, UnsetKeysReadZeroOrEmptyAndKindsDoNotMix) {
    testing_support::TempDir dir;
    Log log({}, false);
    Settings s(dir.path() / "s.sqlite", log);
    EXPECT_EQ(s.get_int("heart"), 0);
    EXPECT_EQ(s.get_string("lang"), "");
    s.set_string("lang", "Korean");
    EXPECT_EQ(s.get_int("lang"), 0) << "a string key read as an integer gives the default";
    s.set_int("lang", 3);
    // Writing another kind replaces the old value; a key does not hold a string and an integer
    // side by side.
    EXPECT_EQ(s.get_string("lang"), "");
    EXPECT_EQ(s.get_int("lang"), 3);
}

TEST(Settings, SurviveARestart) {
    testing_support::TempDir dir;
    Log log({}, false);
    {
        // The inner scope closes this instance before the file is opened again, so the values
        // below must come from disk.
        Settings s(dir.path() / "s.sqlite", log);
        s.set_int("heart", 5);
        s.set_string("nickname0", "오리 Duck アヒル");
        s.set_float("volume", 0.25f);
        s.set_int("gone", 1);
        s.delete_key("gone");
    }
    Settings s(dir.path() / "s.sqlite", log);
    EXPECT_EQ(s.get_int("heart"), 5);
    EXPECT_EQ(s.get_string("nickname0"), "오리 Duck アヒル");
    EXPECT_FLOAT_EQ(s.get_float("volume"), 0.25f);
    EXPECT_FALSE(s.has_key("gone"));
}

TEST(Settings, EveryReturnedWriteSurvivesSigkill) {
    testing_support::TempDir dir;
    auto file = dir.path() / "s.sqlite";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log log({}, false);
        Settings s(file, log);
        for (int i = 0;; ++i) {
            // Cycles through 500 keys, so write 1234 goes to "k234" and overwrites write 734.
            s.set_int("k" + std::to_string(i % 500), i);
            // Reported only after the write returned.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must drop its copy of the write end, or the drain loop below would never see end
    // of file and would hang after the child's death.
    close(fds[1]);
    int last = -1, n = 0;
    while (n < 3000 && read(fds[0], &last, sizeof last) == sizeof last)
        ++n;
    kill(child, SIGKILL);
    // Drain what the child reported before it died.
    for (int v; read(fds[0], &v, sizeof v) == sizeof v;)
        last = v;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    // Makes sure the keys have been overwritten, so that a lost write would show up as an older
    // value.
    ASSERT_GT(last, 1000);
    Log log({}, false);
    Settings s(file, log);
    // A write may have returned after the last report got out: a key then holds a later value
    // of its own cycle, never an earlier one.
    for (int i = std::max(0, last - 499); i <= last; ++i) {
        // With last = 3200, "k200" may hold 3200 or 3700, but 2700 would mean that a reported
        // write was lost.
        int stored = s.get_int("k" + std::to_string(i % 500));
        ASSERT_TRUE(stored >= i && (stored - i) % 500 == 0) << "write " << i << " was lost";
    }
}

}  // namespace
