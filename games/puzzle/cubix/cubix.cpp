// Cubix's set-up, colour draws, roulette and match test.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/puzzle/cubix/c_game_16_cubix.hpp"
#include "shell/common/chance.hpp"

namespace games::cubix {

namespace {

/// The material name a tile or sample cell shows, or "" for none.
std::string colour_of(const engine::Object* o) {
    auto* r = o ? o->get_component<engine::MeshRenderer>() : nullptr;
    return r ? r->material().name : std::string();
}

}  // namespace

void c_game_16_cubix::playerclass::F_set(engine::Object& pan) {
    // The base set-up runs first. Each ruler is then looked up by a name built from the panel's
    // own, so a panel "g" has "gr_00" as ruler 0.
    tile_panel::F_set(pan, 24);
    for (int k = 0; k < 9; ++k)
        t_rulers[static_cast<std::size_t>(k)] =
            pan.find_child(pan.name() + "r_" + sliding_tiles::F_change_number_to_string(k));
}

void c_game_16_cubix::start() {
    entry = read_entry();
    players.clear();
    if (g_cubix_pan)
        for (engine::Object* pan : F_choose_panels(*g_cubix_pan)) {
            players.emplace_back();
            players.back().F_set(*pan);
        }
    if (engine::Object* sample = scene().find("g_sample"))
        for (int i = 0; i < 9; ++i)
            g_samples[static_cast<std::size_t>(i)] =
                sample->find_child("s" + sliding_tiles::F_change_number_to_string(i));
    // Started last, because the routine paints through the tile and sample references filled
    // above.
    start_routine(IE_start());
}

std::vector<int> c_game_16_cubix::F_random_cubix(int max) {
    return shell::F_random_cubix(random(), max);
}

void c_game_16_cubix::paint(engine::Object* o, int colour) {
    auto* r = o ? o->get_component<engine::MeshRenderer>() : nullptr;
    // An object without a renderer is skipped, but a colour outside 0..5 makes at() throw.
    if (r) r->set_material(ms.at(static_cast<std::size_t>(colour)));
}

void c_game_16_cubix::F_set_cubepan() {
    const std::vector<int> draw = F_random_cubix(24);
    for (auto& p : players)
        for (std::size_t j = 0; j < p.t_cubixes.size() && j < draw.size(); ++j)
            paint(p.t_cubixes[j].get(), draw[j]);
}

void c_game_16_cubix::F_set_sample() {
    // With at most four of one colour, nine cells show at least three colours, as in 4 + 4 + 1.
    const std::vector<int> draw = F_random_cubix(9);
    for (std::size_t i = 0; i < in_samples.size(); ++i) {
        in_samples[i] = draw[i];
        paint(g_samples[i].get(), draw[i]);
    }
}

engine::Routine c_game_16_cubix::IE_start() {
    F_set_cubepan();
    co_await IE_wait_intro();
    // Ten passes over nine cells make 90 waits of 0.01 s, about 0.9 s or more. These colours are
    // drawn cell by cell without the limit of four and leave in_samples alone.
    for (int pass = 0; pass < 10; ++pass)
        for (auto& cell : g_samples) {
            paint(cell.get(), random().range(0, 6));
            co_await engine::wait_seconds(0.01);
        }
    F_set_sample();
    F_particle("p_rect", glm::vec3(0), 3);
    F_sound("match");
    // Set only once the final sample is painted, so the roulette's passing colours are gone by
    // then.
    bo_touchable = true;
    co_await engine::next_frame();
}

void c_game_16_cubix::F_check_match(sliding_tiles::tile_panel& t) {
    // The cast holds because panel() hands out elements of players.
    auto& p = static_cast<playerclass&>(t);
    for (std::size_t i = 0; i < p.t_rulers.size(); ++i) {
        engine::Object* ruler = p.t_rulers[i].get();
        // The test compares the materials on show, not in_samples, and one missing ruler or tile
        // already rules out a win.
        engine::Object* tile =
            ruler ? sliding_tiles::F_find_cubix(p.t_cubixes, *ruler, n) : nullptr;
        // The hole on a centre cell: no match.
        if (!tile || colour_of(tile) != colour_of(g_samples[i].get())) return;
    }
    F_show_win(p);
}

void c_game_16_cubix::on_developer_key(char k) {
    if (k == 'q') F_set_sample();
}

}  // namespace games::cubix
