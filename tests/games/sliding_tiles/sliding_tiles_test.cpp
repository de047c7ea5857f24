// The sliding-tile engine on a fixture game with two panels whose free cells the test chooses:
// the hole search, slides of one tile and of four, taps that must do nothing, and two panels
// sliding at once.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/builtin.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/collider.hpp"
#include "games/puzzle/sliding_tiles/c_sliding_tiles.hpp"
#include "games/puzzle/sliding_tiles/tiles_scene.hpp"
#include "shell/common/common_resources.hpp"
#include "tests/games/sliding_tiles/tiles_testing.hpp"
#include "tests/support/device_fixture.hpp"

namespace {

using games::sliding_tiles::HoleRule;
using games::sliding_tiles::tile_panel;
using tiles_testing::cell_of;
using tiles_testing::tile_on;
using Cell = glm::ivec2;

/// A game on the engine that takes taps at once and records each match test.
struct fixture_game : games::sliding_tiles::SlidingTilesBehaviour<fixture_game> {
    // start() dereferences this, so the scene builder has to set it before the component starts.
    engine::Ref<engine::Object> g_pan;
    HoleRule rule = HoleRule::LastFree;
    // Handed to F_set for every panel; open_board replaces it with the number of tiles really
    // built, 23 when two cells are free.
    int tiles = 24;
    std::vector<tile_panel> players;
    /// The panels whose match test ran, in order.
    std::vector<std::string> checked;

    // Sets up one tile_panel for each panel chosen for the player count. Touches are let through
    // last, when all panels are filled, with no opening to wait for.
    void start() override {
        entry = read_entry();
        for (engine::Object* pan : F_choose_panels(*g_pan)) {
            players.emplace_back();
            players.back().F_set(*pan, tiles);
        }
        bo_touchable = true;
    }
    std::size_t panel_count() const override { return players.size(); }
    // at() throws on an index beyond the chosen panels instead of reading past the vector.
    tile_panel& panel(std::size_t i) override { return players.at(i); }

  protected:
    HoleRule hole_rule() const override { return rule; }
    // Only the panel's name is noted and no game is ever won, so a test can count how many match
    // tests its slides caused.
    void F_check_match(tile_panel& t) override { checked.push_back(t.t_pan->name()); }
};

struct Board {
    /// Cells without a tile at the start.
    std::vector<Cell> free;
    /// Cells tagged "0".
    std::vector<Cell> outside;
    HoleRule rule = HoleRule::LastFree;
};

/// A panel of 24 tiles with its hole on a cell.
Board hole_at(Cell c) {
    // With a single free cell that is not outside, there is only one candidate for the hole.
    return {{c}, {}, HoleRule::LastFree};
}

class SlidingTilesTest : public testing_support::DeviceTest {
  protected:
    void SetUp() override {
        also_register([](engine::Catalog& c) {
            assets::register_builtin(c);
            shell::register_common_resources(c);
            games::sliding_tiles::add_sliding_tiles_assets(c);
        });
    }
    // Two players give two panels, named "20" and "21", which the test with simultaneous slides
    // needs.
    void prepare(engine::Device& d) override { d.settings().set_int("player", 2); }

    // Builds the scene from the board description, then runs one frame so that the panels are
    // ready when the test goes on. Each call opens a new scene, so cases in a loop start from
    // fresh tiles.
    void open_board(const Board& board) {
        open([board](engine::Scene& s) {
            engine::Scene::BuildScope scope(s);
            engine::Object& cam = games::sliding_tiles::build_camera(s);
            // The component is added before the panels exist; its fields are filled in further
            // down, still inside the builder.
            auto& game = cam.add_component<fixture_game>();
            std::vector<Cell> homes;
            for (int k = 0; k < 25; ++k) {
                // Walks the cells row by row from the top left: k = 0 is (0, 4), k = 7 is (2, 3)
                // and k = 24 is (4, 0).
                Cell c{k % 5, 4 - k / 5};
                // Free cells are skipped, so later tiles move up in the list: with the hole at (2,
                // 2), which is k = 12, tile 12 has its home at (3, 2).
                if (std::find(board.free.begin(), board.free.end(), c) == board.free.end())
                    homes.push_back(c);
            }
            games::sliding_tiles::TileLayout layout;
            layout.tiles = static_cast<int>(homes.size());
            // The list is captured by copy, so the function doesn't depend on the builder's local
            // variable.
            layout.home = [homes](int j) { return homes.at(static_cast<std::size_t>(j)); };
            layout.tile_mesh = [](int) { return std::string(games::sliding_tiles::kTileMesh); };
            layout.tile_material = "mesh/Materials/m_color_white";
            // The ruler case looks for "20r_01", which needs the rulers built.
            layout.rulers = true;
            auto outside = board.outside;
            layout.outside = [outside](Cell c) {
                return std::find(outside.begin(), outside.end(), c) != outside.end();
            };
            game.g_pan = &games::sliding_tiles::build_panels(s, "g_pan", layout);
            game.rule = board.rule;
            // Has to agree with layout.tiles, since start() passes this count to F_set.
            game.tiles = layout.tiles;
            for (const char* name : {"as0", "as1", "as2"})
                game.aus.push_back(cam.find_child(name)->get_component<engine::AudioSource>());
        });
        step();
    }
    fixture_game& game() {
        return *device().scene().find("Main Camera")->get_component<fixture_game>();
    }
    tile_panel& panel(std::size_t i) { return game().players.at(i); }
    /// Which tile stands on which cell.
    std::map<std::pair<int, int>, engine::Object*> arrangement(std::size_t p) {
        // Cells without a tile hold null, so comparing two maps checks the hole as well as every
        // tile. The keys are pairs because glm vectors have no ordering for a map.
        std::map<std::pair<int, int>, engine::Object*> out;
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b)
                out[{a, b}] = tile_on(panel(p), {a, b});
        return out;
    }
    // Waits until no panel is moving, then runs two more frames before the caller looks at the
    // result. It returns early when nothing has begun to move.
    void settle() {
        ASSERT_TRUE(tiles_testing::step_until(device(),
                                              [&] { return !tiles_testing::any_moving(game()); }));
        step(2);
    }
};

TEST_F(SlidingTilesTest, TheHoleIsFoundByEachGamesRule) {
    struct Case {
        Board board;
        Cell hole;  // (-1, -1): none
    };
    // With (1, 1) and (3, 2) free, one rule picks the last and the other the first. Marking (1, 1)
    // as outside makes the second rule pass over it to (3, 2), and with no other free cell it
    // finds none.
    const std::vector<Case> cases = {
        {{{{1, 1}, {3, 2}}, {}, HoleRule::LastFree}, {3, 2}},
        {{{{1, 1}, {3, 2}}, {}, HoleRule::FirstFreeInPlay}, {1, 1}},
        {{{{1, 1}, {3, 2}}, {{1, 1}}, HoleRule::FirstFreeInPlay}, {3, 2}},
        {{{{1, 1}}, {{1, 1}}, HoleRule::FirstFreeInPlay}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hole (" << c.hole.x << ", " << c.hole.y << ")");
        open_board(c.board);
        engine::Object* hole = panel(0).F_find_hole(c.board.rule, game().n);
        if (c.hole.x < 0) {
            EXPECT_EQ(hole, nullptr);
            continue;
        }
        EXPECT_EQ(hole, panel(0).t_pos[c.hole.x][c.hole.y].get());
        // The tile beside it slides into it.
        Cell beside = c.hole.x > 0 ? Cell{c.hole.x - 1, c.hole.y} : Cell{c.hole.x + 1, c.hole.y};
        // The pointer is kept from before the tap, so the last check proves that this very tile
        // reached the hole.
        engine::Object* tile = tile_on(panel(0), beside);
        tiles_testing::tap_cell(device(), panel(0), beside);
        step();
        settle();
        EXPECT_EQ(cell_of(panel(0), *tile), c.hole);
    }
}

TEST_F(SlidingTilesTest, ATapSlidesEveryTileBetweenItAndTheHoleByOneCell) {
    struct Case {
        Cell hole, tap;
        std::vector<Cell> moved;  // from the tapped cell towards the hole
        Cell step;
    };
    // In the third case the hole is at (4, 4) and the tap at (0, 4): four tiles each go one cell
    // right and (0, 4) becomes free.
    const std::vector<Case> cases = {
        {{2, 2}, {2, 3}, {{2, 3}}, {0, -1}},
        {{2, 2}, {1, 2}, {{1, 2}}, {1, 0}},
        {{4, 4}, {0, 4}, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}, {1, 0}},
        {{0, 0}, {0, 4}, {{0, 4}, {0, 3}, {0, 2}, {0, 1}}, {0, -1}},
        {{3, 0}, {3, 3}, {{3, 3}, {3, 2}, {3, 1}}, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tap (" << c.tap.x << ", " << c.tap.y << ")");
        open_board(hole_at(c.hole));
        auto before = arrangement(0);
        std::vector<engine::Object*> moving;
        std::vector<glm::vec3> start;
        // Tiles and positions are noted before the tap, as the checks during the slide measure
        // from them.
        for (Cell m : c.moved) {
            moving.push_back(before[{m.x, m.y}]);
            start.push_back(moving.back()->transform().position());
        }
        tiles_testing::tap_cell(device(), panel(0), c.tap);
        step(2);
        // Mid-way the carried tiles keep pace with the one that leads: one slide.
        ASSERT_TRUE(panel(0).bo_moving);
        // The shift of the tapped tile is the measure for the others. The bounds show that the
        // slide has begun and has covered less than 60 units; comparing whole vectors checks
        // direction as well as distance.
        const glm::vec3 d = moving.front()->transform().position() - start.front();
        EXPECT_GT(glm::length(d), 0.0f);
        EXPECT_LT(glm::length(d), 60.0f);
        for (std::size_t i = 0; i < moving.size(); ++i)
            EXPECT_NEAR(glm::length(moving[i]->transform().position() - start[i] - d), 0, 1e-3);
        settle();
        auto after = arrangement(0);
        for (std::size_t i = 0; i < moving.size(); ++i) {
            Cell to = c.moved[i] + c.step;
            EXPECT_EQ((after[{to.x, to.y}]), moving[i]);
            // Each tile must end up directly under the panel again, whatever carried it during the
            // slide.
            EXPECT_EQ(moving[i]->parent(), panel(0).t_pan.get());
            // Turns the old arrangement into the expected one. Overwriting cells is harmless
            // because moving already holds the tile pointers.
            before[{to.x, to.y}] = moving[i];
        }
        before[{c.tap.x, c.tap.y}] = nullptr;
        EXPECT_EQ(after, before);
        // One tap causes one match test, even when four tiles moved.
        EXPECT_EQ(game().checked, std::vector<std::string>{"20"});
    }
}

TEST_F(SlidingTilesTest, TapsThatHitNoIdleTileInLineDoNothing) {
    enum class Tap { OutOfLine, HoleCell, Ruler, DuringSlide };
    for (Tap tap : {Tap::OutOfLine, Tap::HoleCell, Tap::Ruler, Tap::DuringSlide}) {
        SCOPED_TRACE(static_cast<int>(tap));
        open_board(hole_at({2, 2}));
        auto before = arrangement(0);
        engine::Object* first = before[{2, 3}];
        switch (tap) {
            case Tap::OutOfLine:
                tiles_testing::tap_cell(device(), panel(0), {0, 0});
                break;
            case Tap::HoleCell:
                // No tile stands on the hole, so the touch is aimed at the cell's own object.
                tiles_testing::touch_together(
                    device(), {tiles_testing::screen_of(device(), *panel(0).t_pos[2][2])});
                break;
            case Tap::Ruler: {
                // Ruler 1 stands on cell (2, 3); a collider above its tile catches the finger.
                engine::Object* ruler = panel(0).t_pan->find_child("20r_01");
                // The tile at (2, 3) is in line with the hole and would slide if touched, so an
                // unchanged board shows that the ruler took the finger.
                ruler->add_component<engine::BoxCollider>().size = {20, 80, 20};
                tiles_testing::touch_together(device(),
                                              {tiles_testing::screen_of(device(), *ruler)});
                break;
            }
            case Tap::DuringSlide:
                tiles_testing::tap_cell(device(), panel(0), {2, 3});
                step(2);
                ASSERT_TRUE(panel(0).bo_moving);
                // (2, 1) is in line with the hole too, from the other side, so only the running
                // slide can be the reason this tap is ignored.
                tiles_testing::tap_cell(device(), panel(0), {2, 1});
                break;
        }
        const int wave = tap == Tap::DuringSlide ? 1 : 0;
        // settle() returns at once when nothing moves, so these frames give an unwanted slide the
        // time to begin.
        step(2);
        settle();
        auto after = arrangement(0);
        if (tap == Tap::DuringSlide) {
            // Only the first tap counts: its tile is now at (2, 2) and its old cell is the hole.
            before[{2, 2}] = first;
            before[{2, 3}] = nullptr;
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(game().in_wave, wave) << "no tick for a tap that does nothing";
        EXPECT_EQ(game().checked.size(), static_cast<std::size_t>(wave));
    }
}

TEST_F(SlidingTilesTest, TwoPanelsSlideAtOnce) {
    open_board(hole_at({2, 2}));
    engine::Object* left = tile_on(panel(0), {2, 3});
    engine::Object* right = tile_on(panel(1), {1, 2});
    // Both touches go down together: the left tile moves down and the right one moves sideways,
    // each into the hole (2, 2) of its own panel.
    tiles_testing::touch_together(device(), {tiles_testing::screen_of(device(), *left),
                                             tiles_testing::screen_of(device(), *right)});
    step(2);
    EXPECT_TRUE(panel(0).bo_moving);
    EXPECT_TRUE(panel(1).bo_moving);
    settle();
    EXPECT_EQ(cell_of(panel(0), *left), (Cell{2, 2}));
    EXPECT_EQ(cell_of(panel(1), *right), (Cell{2, 2}));
    // A multiset compares the names without their order, so it doesn't matter which panel finishes
    // first.
    EXPECT_EQ(std::multiset<std::string>(game().checked.begin(), game().checked.end()),
              (std::multiset<std::string>{"20", "21"}));
}

TEST_F(SlidingTilesTest, TheFlowerKeyThrowsFlowersAndMovesNothing) {
    open_board(hole_at({2, 2}));
    const auto before = arrangement(0);
    device().input().type_text("p");
    step();
    engine::Object* flower = device().scene().find("p_flower");
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->transform().position(), glm::vec3(0));
    EXPECT_TRUE(device().log().contains("info: particle"));
    // Compares every cell with the state before the key press; the empty list below adds that no
    // match test ran either.
    EXPECT_EQ(arrangement(0), before);
    EXPECT_TRUE(game().checked.empty());
}

}  // namespace
