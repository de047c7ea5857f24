// Cubix on the app's own headless device: the panels by player count, the start with its
// intro and roulette, the race to the sample, and the way back.
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/puzzle/cubix/c_game_16_cubix.hpp"
#include "tests/games/sliding_tiles/tiles_testing.hpp"
#include "tests/support/game_scene.hpp"
#include "tests/support/widget_click.hpp"

namespace {

using games::cubix::c_game_16_cubix;
using tiles_testing::tile_on;
using Cell = glm::ivec2;

std::string colour_of(const engine::Object* o) {
    return o->get_component<engine::MeshRenderer>()->material().name;
}

class CubixTest : public testing_support::GameSceneTest {
  protected:
    void start(int players, std::uint64_t seed = 1) { open_game("16", players, seed); }
    c_game_16_cubix& game() {
        return *scene().find("Main Camera")->get_component<c_game_16_cubix>();
    }
    c_game_16_cubix::playerclass& panel(int seat) {
        return game().players.at(static_cast<std::size_t>(seat));
    }
    /// Steps through the intro and the roulette until taps are taken.
    void to_play() {
        ASSERT_TRUE(tiles_testing::step_until(device(), [&] { return game().bo_touchable; }));
    }
    void tap(int seat, Cell cell) { tiles_testing::tap_cell(device(), panel(seat), cell); }
    void settle() {
        ASSERT_TRUE(tiles_testing::step_until(device(),
                                              [&] { return !tiles_testing::any_moving(game()); }));
        step(2);
    }
    /// Paints the sample with the colours of the cells.
    void set_sample(const std::vector<std::string>& colours) {
        for (std::size_t i = 0; i < 9; ++i)
            for (const auto& m : game().ms)
                if (m->name == colours[i])
                    game().g_samples[i]->get_component<engine::MeshRenderer>()->set_material(m);
    }
    /// The colours of a panel's centre 3 x 3 cells in reading order ("" for the hole).
    std::vector<std::string> centre(int seat) {
        std::vector<std::string> out;
        for (int k = 0; k < 9; ++k) {
            engine::Object* t = tile_on(panel(seat), {1 + k % 3, 3 - k / 3});
            out.push_back(t ? colour_of(t) : "");
        }
        return out;
    }
    /// The centre a panel of the start arrangement shows once (2, 3) and then (2, 4) slid
    /// down: (2, 2) takes the first, (2, 3) the second, and the hole leaves the centre.
    std::vector<std::string> centre_after_two_slides(int seat) {
        std::vector<std::string> c = centre(seat);
        c[4] = colour_of(tile_on(panel(seat), {2, 3}));
        c[1] = colour_of(tile_on(panel(seat), {2, 4}));
        return c;
    }
    bool won(int seat) { return panel(seat).g_effect->active_self(); }
    /// The clips the three sound sources hold: the last three sounds played.
    std::multiset<std::string> last_sounds() {
        std::multiset<std::string> out;
        for (auto& source : game().aus)
            out.insert(source->clip ? source->clip->name : "");
        return out;
    }
    engine::Object* return_button() {
        return scene().find("Canvas_back/g_returnmenu/bu_returnmenu");
    }
};

TEST_F(CubixTest, TheStoredPlayerCountIsReadAsTwoToFour) {
    struct Case {
        int stored;
        std::vector<std::string> panels;
    };
    const std::vector<std::string> two{"20", "21"}, three{"40", "41", "42"},
        four{"40", "41", "42", "43"};
    for (const Case& c :
         std::vector<Case>{{0, two}, {1, two}, {2, two}, {3, three}, {4, four}, {5, four}}) {
        SCOPED_TRACE(c.stored);
        start(c.stored);
        std::vector<std::string> names;
        for (auto& p : game().players) {
            names.push_back(p.t_pan->name());
            EXPECT_TRUE(p.t_pan->active_in_hierarchy());
            EXPECT_EQ(p.in_player, static_cast<int>(names.size()) - 1);
        }
        EXPECT_EQ(names, c.panels);
        const bool pairs = c.panels.size() == 2;
        EXPECT_EQ(scene().find("g_cubix_pan/g_2") != nullptr, pairs);
        EXPECT_EQ(scene().find("g_cubix_pan/g_4") != nullptr, !pairs);
        EXPECT_EQ(scene().find("g_cubix_pan/g_4/43") != nullptr, c.panels.size() == 4);
        EXPECT_EQ(scene().find("im_ver0") != nullptr, !pairs);
        EXPECT_EQ(scene().find("g_exs/ex_4_3") != nullptr, c.panels.size() == 4);
        EXPECT_EQ(scene().find("g_exs/ex_2_0") != nullptr, pairs);
    }
}

TEST_F(CubixTest, EveryPanelStartsAlikeWithFourTilesOfEachColour) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        start(players, static_cast<std::uint64_t>(players));
        std::vector<std::string> first;
        for (auto& t : panel(0).t_cubixes)
            first.push_back(colour_of(t.get()));
        std::map<std::string, int> counts;
        for (const auto& c : first)
            ++counts[c];
        EXPECT_EQ(counts.size(), 6u);
        for (const auto& [name, count] : counts)
            EXPECT_EQ(count, 4) << name;
        for (int seat = 1; seat < players; ++seat)
            for (std::size_t j = 0; j < first.size(); ++j)
                EXPECT_EQ(colour_of(panel(seat).t_cubixes[j].get()), first[j]);
    }
}

TEST_F(CubixTest, TilesOfAPanelsOwnColourStandOutOnIt) {
    start(4);
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const glm::vec4 panel_colour =
            panel(seat).t_pan->get_component<engine::MeshRenderer>()->material().color;
        for (const auto& m : game().ms) {
            // The tile colour the panel is a shade of (its hue), against the panel itself.
            const glm::vec4 d = m->color - panel_colour;
            const float nearest = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
            EXPECT_GT(nearest, 0.2f) << m->name << " tiles would melt into the panel";
        }
    }
}

TEST_F(CubixTest, TapsWaitForTheIntroAndTheRoulette) {
    start(2);
    engine::Object* tile = tile_on(panel(0), {2, 3});
    tap(0, {2, 3});
    step(2);
    ASSERT_TRUE(scene().find("g_exs/ex_2_0"));
    // The labels stay for two seconds.
    step(100);
    EXPECT_TRUE(scene().find("g_exs/ex_2_0"));
    to_play();
    EXPECT_FALSE(scene().find("g_exs"));
    EXPECT_EQ(tiles_testing::cell_of(panel(0), *tile), (Cell{2, 3}));
    tap(0, {2, 3});
    step();
    settle();
    EXPECT_EQ(tiles_testing::cell_of(panel(0), *tile), (Cell{2, 2}));
}

TEST_F(CubixTest, TheSampleNeverHoldsAColourMoreThanFourTimes) {
    start(2, 7);
    to_play();
    std::set<std::vector<std::string>> samples;
    for (int draw = 0; draw < 40; ++draw) {
        std::map<std::string, int> counts;
        std::vector<std::string> sample;
        for (auto& cell : game().g_samples) {
            ++counts[colour_of(cell.get())];
            sample.push_back(colour_of(cell.get()));
        }
        samples.insert(sample);
        for (const auto& [name, count] : counts)
            EXPECT_LE(count, 4) << name << " in draw " << draw;
        // The developer key draws a new sample.
        device().input().type_text("q");
        step();
    }
    EXPECT_GT(samples.size(), 30u) << "each \"q\" draws a new sample";
}

TEST_F(CubixTest, TheFirstPanelWhoseCentreShowsTheSampleWins) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        start(players, static_cast<std::uint64_t>(10 + players));
        to_play();
        const int winner = players - 1;
        set_sample(centre_after_two_slides(winner));
        // The first slide leaves the hole on a centre cell: no match yet.
        tap(winner, {2, 3});
        step();
        settle();
        EXPECT_FALSE(won(winner));
        // Outer cells do not count: the second slide leaves the hole on the edge.
        tap(winner, {2, 4});
        step();
        settle();
        ASSERT_TRUE(won(winner));
        EXPECT_EQ(last_sounds(), (std::multiset<std::string>{"tick1", "win01", "s_wow_2_short"}));
        EXPECT_FALSE(game().bo_touchable);
        for (int seat = 0; seat < winner; ++seat)
            EXPECT_FALSE(won(seat));
        // Taps end with the win.
        engine::Object* other = tile_on(panel(0), {2, 3});
        tap(0, {2, 3});
        step();
        settle();
        EXPECT_EQ(tiles_testing::cell_of(panel(0), *other), (Cell{2, 3}));
        testing_support::click_uncovered(device(), return_button());
        step(3);
        EXPECT_EQ(scene().name(), "main");
    }
}

TEST_F(CubixTest, ASlideRunningWhenAnotherPanelWinsStillEndsWithItsMatchTest) {
    start(2, 3);
    to_play();
    // The panels start alike: the same taps bring both to the sample.
    set_sample(centre_after_two_slides(0));
    tiles_testing::touch_together(device(),
                                  {tiles_testing::screen_of(device(), *tile_on(panel(0), {2, 3})),
                                   tiles_testing::screen_of(device(), *tile_on(panel(1), {2, 3}))});
    step();
    settle();
    tap(0, {2, 4});
    step(2);
    tap(1, {2, 4});
    step(2);
    ASSERT_TRUE(panel(1).bo_moving);
    ASSERT_FALSE(won(0));
    settle();
    EXPECT_TRUE(won(0));
    EXPECT_TRUE(won(1));
    // Both wins sounded, the second after the first: no tap's tick is among the last three.
    EXPECT_EQ(last_sounds(),
              (std::multiset<std::string>{"s_wow_2_short", "win01", "s_wow_2_short"}));
}

TEST_F(CubixTest, TapsWaitWhileTheBackDialogCountsAsOpen) {
    start(2);
    to_play();
    engine::Object* tile = tile_on(panel(0), {2, 3});
    device().input().press_key(engine::Key::Escape);
    step(2);
    ASSERT_TRUE(scene().find("g_back"));
    tap(0, {2, 3});
    step();
    settle();
    EXPECT_EQ(tiles_testing::cell_of(panel(0), *tile), (Cell{2, 3}));
    // Closed, the dialog still counts as open for half a second.
    device().input().press_key(engine::Key::Escape);
    step(2);
    ASSERT_FALSE(scene().find("g_back"));
    tap(0, {2, 3});
    step();
    settle();
    EXPECT_EQ(tiles_testing::cell_of(panel(0), *tile), (Cell{2, 3}));
    step(30);
    tap(0, {2, 3});
    step();
    settle();
    EXPECT_EQ(tiles_testing::cell_of(panel(0), *tile), (Cell{2, 2}));
    // The dialog's OK goes back to the menu before anybody has won.
    device().input().press_key(engine::Key::Escape);
    step(2);
    testing_support::click_uncovered(device(), scene().find("g_back_bu_ok"));
    step(3);
    EXPECT_EQ(scene().name(), "main");
}

}  // namespace
