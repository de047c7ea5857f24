// The dice as players throw them, over many seeded throws: how long they roll and how often
// each face comes up. Slow, so it is run by name:
//   city_dice_odds --gtest_also_run_disabled_tests --gtest_filter='*Odds*'
#include <array>
#include <cstdio>

#include "tests/games/city/city_fixture.hpp"
#include "tests/support/throw_times.hpp"

namespace city_testing {
namespace {

TEST_F(CityTest, DISABLED_OddsOfTheFacesAndTheRollingTime) {
    // 4,800 dice: each face's share is known to within about half a point, against the bound of
    // two; the launch already favours face 4 by about one.
    const int throws = testing_support::throw_count(2400);
    start(2, 11);
    begin();
    std::array<int, 7> faces{};
    testing_support::ThrowTimes times;
    int slowest = 0, fastest = 1 << 30;
    long total = 0;
    for (int t = 0; t < throws; ++t) {
        ASSERT_EQ(phase(), "dice");
        engine::Input& in = device().input();
        in.push({engine::InputEvent::Type::MouseDown, engine::Key::None, 0, 0, centre(), ""});
        step(5 + (t * 7) % 60);
        in.push({engine::InputEvent::Type::MouseUp, engine::Key::None, 0, 0, centre(), ""});
        int frames = 0;
        for (; frames < 1200 && phase() == "dice"; ++frames)
            step();
        ASSERT_EQ(phase(), "show_dice");
        // The game reads the dice as they lie once ten seconds have gone by.
        times.add(frames / 60.0, frames / 60.0 >= 9.9);
        slowest = std::max(slowest, frames);
        fastest = std::min(fastest, frames);
        total += frames;
        ++faces[static_cast<std::size_t>(game().f_check_dice(0))];
        ++faces[static_cast<std::size_t>(game().f_check_dice(1))];
        type("0");  // stay on the start
        ok();
        wait_for("dice", 300);
    }
    std::printf("rolling frames: fastest %d, slowest %d, mean %.1f\n", fastest, slowest,
                static_cast<double>(total) / throws);
    times.print("city trading");
    for (int f = 1; f <= 6; ++f) {
        const double share = faces[static_cast<std::size_t>(f)] / (2.0 * throws);
        std::printf("face %d: %.2f %%\n", f, share * 100);
        EXPECT_NEAR(share, 1.0 / 6, 0.02) << "face " << f;
    }
    const double mean = static_cast<double>(total) / throws;
    EXPECT_LE(slowest, 210) << "a throw rests within three and a half seconds";
    EXPECT_GE(mean, 60) << "and rolls for a second or more as a rule";
    EXPECT_LE(mean, 150);
}

}  // namespace
}  // namespace city_testing
