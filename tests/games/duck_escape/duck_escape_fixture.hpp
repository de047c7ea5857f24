#pragma once
// A duck escape game on the app's own headless device, played through taps on the board's
// cells, slots and ducks and the V button.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/duck_escape/c_game_6_duckescape.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/widget_click.hpp"

namespace duck_escape_testing {

using games::duck_escape::block_of;
using games::duck_escape::c_game_6_duckescape;
using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

/// Where a tap lands on each kind of object: the top of a cell, of a slot's collider and of
/// a duck's.
inline constexpr float kCellTop = 0.1f, kSlotTop = 0.25f, kDuckTop = 1.1f;
/// Frames after a V click until the next turn takes input.
inline constexpr int kTurnFrames = 34;

class DuckEscapeTest : public ::testing::Test {
  protected:
    /// A device on a fresh data folder with the stored player count.
    void make_device(int players, const std::string& lang = "English") {
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        device_ = app::make_device(o, app::game_catalog());
        device_->settings().set_string("lang", lang);
        device_->settings().set_int("player", players);
    }
    /// Opens scene "6" for a number of players.
    void start(int players = 2) {
        make_device(players);
        device_->open_scene("6");
        step();
    }
    void TearDown() override { device_.reset(); }

    engine::Device& device() { return *device_; }
    engine::Scene& scene() { return device_->scene(); }
    void step(int n = 1) { device_->run_frames(n); }
    c_game_6_duckescape& game() {
        return *scene().find("Canvas")->get_component<c_game_6_duckescape>();
    }

    glm::vec2 screen_of(glm::vec3 world) {
        auto* cam = engine::Camera::main(scene());
        return glm::vec2(cam->world_to_screen_point(world, device().screen_size()));
    }
    void click_at(glm::vec2 at) {
        device().input().click(at);
        step(3);
    }
    /// Taps the lattice point (x, z): a cell or a slot.
    void tap(int x, int z) {
        const bool cell = x % 2 == 0 && z % 2 == 0;
        click_at(screen_of({x, cell ? kCellTop : kSlotTop, z}));
    }
    void tap_duck(int seat) {
        glm::vec3 at = duck(seat).transform().position();
        click_at(screen_of({at.x, kDuckTop, at.z}));
    }
    /// Clicks V (press, then release on the next frame) and waits for the lock to pass.
    void v() {
        testing_support::click_uncovered(device(), scene().find("bu_v"));
        step(kTurnFrames);
    }
    /// The seat on turn moves its duck to (x, z) and presses V.
    void move(int x, int z) {
        tap_duck(game().in_turn);
        tap(x, z);
        v();
    }
    /// The seat on turn sets a wall from the slot (x, z) and presses V.
    void wall(int x, int z) {
        tap(x, z);
        v();
    }
    /// Passes turns with V until the seat is on turn.
    void turn_to(int seat) {
        for (int i = 0; i < 4 && game().in_turn != seat; ++i)
            v();
        ASSERT_EQ(game().in_turn, seat);
    }

    engine::Object& duck(int seat) { return *game().g_ducks.at(static_cast<std::size_t>(seat)); }
    Cell duck_at(int seat) {
        glm::vec2 at = block_of(&duck(seat))->v2_xz;
        return {static_cast<int>(at.x), static_cast<int>(at.y)};
    }
    /// Puts a duck on a cell, as if it had walked there.
    void place(int seat, int x, int z) {
        duck(seat).transform().set_position({x, 0, z});
        block_of(&duck(seat))->v2_xz = {x, z};
    }
    bool walled(int x, int z) { return block_of(game().f_lattice(x, z))->bo_set_wall; }
    /// Marks a wall's two slots as walled, as if it had been placed.
    void set_walled(int x, int z) { block_of(game().f_lattice(x, z))->bo_set_wall = true; }
    /// The highlighted destinations.
    Cells offered() {
        Cells out;
        for (auto& c : game().g_movables) {
            glm::vec2 at = block_of(c.get())->v2_xz;
            out.insert({static_cast<int>(at.x), static_cast<int>(at.y)});
        }
        return out;
    }
    /// The slots of the tentative wall.
    Cells tentative_wall() {
        Cells out;
        for (auto& s : game().g_set_walls)
            if (s) {
                glm::vec2 at = block_of(s.get())->v2_xz;
                out.insert({static_cast<int>(at.x), static_cast<int>(at.y)});
            }
        return out;
    }
    /// The clip the game's three sources played last.
    std::string last_sound() {
        const std::string name = "as" + std::to_string((game().in_wave + 2) % 3);
        auto* source = scene().find(name)->get_component<engine::AudioSource>();
        return source->clip ? source->clip->name : "";
    }
    std::string info_full() {
        return scene().find("te_info_full")->get_component<engine::ui::Text>()->text;
    }

    /// How far a seat's duck still is from its goal line.
    static int distance(int seat, Cell c) {
        switch (seat) {
            case 0:
                return 16 - c.second;
            case 1:
                return c.second;
            case 2:
                return 16 - c.first;
            default:
                return c.first;
        }
    }
    /// Plays on until a winner: the seat on turn takes the offered cell nearest its goal, or
    /// passes with V when none is offered. Returns the winner's seat.
    int play_to_the_end() {
        for (int i = 0; i < 400 && game().phase == "player"; ++i) {
            const int seat = game().in_turn;
            tap_duck(seat);
            Cells d = offered();
            if (!d.empty()) {
                Cell best = *std::min_element(d.begin(), d.end(), [seat](Cell a, Cell b) {
                    return distance(seat, a) < distance(seat, b);
                });
                tap(best.first, best.second);
            }
            const int before = seat;
            v();
            if (game().phase == "player" && game().in_turn == before) {
                ADD_FAILURE() << "V did not pass the turn";
                return -1;
            }
        }
        return game().phase == "player" ? -1 : game().in_turn;
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Device> device_;
};

}  // namespace duck_escape_testing
