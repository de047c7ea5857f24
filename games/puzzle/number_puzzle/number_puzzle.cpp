// The number puzzle's set-up, choice panel, mixing and solved test.
#include <numeric>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/number_puzzle/c_game_17_puzzle.hpp"
#include "shell/common/chance.hpp"
#include "shell/common/local_text.hpp"

namespace games::number_puzzle {

namespace {

constexpr const char* kShuffleKey = "game_17_in_shuffle";
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

// A null object and one without a text are both passed over, so callers can hand in a find_child
// result unchecked.
void set_text(engine::Object* o, const std::string& text) {
    auto* t = o ? o->get_component_in_children<engine::ui::Text>(true) : nullptr;
    if (t) t->text = text;
}

}  // namespace

void c_game_17_puzzle::playerclass::F_set_cubix_material(
    const std::shared_ptr<const engine::Material>& m) {
    for (auto& tile : t_cubixes)
        if (auto* r = tile ? tile->get_component<engine::MeshRenderer>() : nullptr)
            r->set_material(m);
}

engine::Routine c_game_17_puzzle::playerclass::IE_shuffle() {
    bo_shuffle = true;
    if (cg) cg->cubix_speed = kShuffleSpeed;
    // cg is tested again before each move, as the controller may be gone after a wait.
    while (cg && in_shuffle > 0) {
        // The order is drawn afresh for each move, and the first tile that F_move_cubix manages to
        // slide ends the search. A tile that cannot move costs no mixing move.
        std::vector<int> order(t_cubixes.size());
        std::iota(order.begin(), order.end(), 0);
        shell::f_randomsort(cg->random(), order);
        bool slid = false;
        for (int j : order)
            if (engine::Object* tile = t_cubixes[static_cast<std::size_t>(j)].get())
                if ((slid = cg->F_move_cubix(*tile))) break;
        if (!slid) {
            // A hole with no tile in its row or column: no move can ever mix this panel on.
            cg->log().warn("panel " + (t_pan ? t_pan->name() : std::string("?")) +
                           ": no tile stands in line with the hole; its mixing ends");
            break;
        }
        // The next slide has to wait until this one has come to rest, so in_shuffle counts
        // finished slides.
        while (bo_moving)
            co_await engine::wait_seconds(0.01);
        --in_shuffle;
    }
    // IE_start waits for this flag to clear on every panel, so the early exit above must pass
    // through here too.
    bo_shuffle = false;
    if (cg) cg->cubix_speed = 1000;
    co_await engine::next_frame();
}

void c_game_17_puzzle::start() {
    entry = read_entry();
    // A count of 0 is taken as nothing stored and replaced by 40. F_press_shuffle keeps the count
    // at 1 or more, so the buttons cannot produce a 0.
    if (settings().get_int(kShuffleKey) == 0) settings().set_int(kShuffleKey, kDefaultShuffle);
    in_shuffle = settings().get_int(kShuffleKey);
    fill_texts();
    show_count();
    players.clear();
    if (g_pan)
        for (engine::Object* pan : F_choose_panels(*g_pan)) {
            players.emplace_back();
            playerclass& p = players.back();
            p.F_set(*pan, kTiles);
            p.cg = this;
            for (std::size_t j = 0; j < p.t_cubixes.size(); ++j)
                if (engine::Object* tile = p.t_cubixes[j].get()) {
                    tile->add_component<engine::BoxCollider>().size = {
                        sliding_tiles::kTileWidth, 16, sliding_tiles::kTileWidth};
                    // The homes are taken before the mixing starts; F_check_match compares the
                    // tiles with them.
                    p.v_rulers[j] = tile->transform().position();
                }
        }
    // Started once players is complete: IE_shuffle runs on the address of its panel, so growing or
    // clearing the vector during the mixing would leave it with a dead one.
    start_routine(IE_start());
}

void c_game_17_puzzle::fill_texts() {
    engine::Object* g = g_image.get();
    if (!g) return;
    set_text(g->find_child("g_image_text"), shell::local_text(*this, "Select Image"));
    set_text(g->find_child("g_image_text2"),
             shell::local_text(*this, "How many times should I mix it?"));
    set_text(g->find_child("bu_start"), shell::local_text(*this, "play"));
}

void c_game_17_puzzle::show_count() {
    if (g_image)
        set_text(g_image->find_child("g_image_shuffle_number"), std::to_string(in_shuffle));
}

void c_game_17_puzzle::F_select_image(int n) {
    // Refused before in_image changes, because in_image later indexes m_images.
    if (n < 0 || n >= static_cast<int>(m_images.size())) {
        log().error("no face " + std::to_string(n));
        return;
    }
    in_image = n;
    for (std::size_t i = 0; i < Im_images.size(); ++i)
        if (auto* im = Im_images[i].get())
            im->color = static_cast<int>(i) == n ? glm::vec4(1) : kGrey;
    // Lighting the start button is a matter of colour alone: F_press_start also works without a
    // choice and then uses the default face 5.
    engine::Object* start = g_image ? g_image->find_child("bu_start") : nullptr;
    if (auto* im = start ? start->get_component<engine::ui::Image>() : nullptr)
        im->color = glm::vec4(1);
}

void c_game_17_puzzle::F_press_shuffle(int n) {
    // The result stays at 1 or above: 40 with n = 10 gives 50, and 5 with n = -10 gives 1. The
    // settings are written later, by F_press_start.
    in_shuffle = in_shuffle + n < 2 ? 1 : in_shuffle + n;
    show_count();
    for (auto& p : players)
        p.in_shuffle = in_shuffle;
}

void c_game_17_puzzle::F_press_start() {
    engine::Object* group = g_pan ? g_pan->find_child(entry == 2 ? "g_2" : "g_4") : nullptr;
    const std::string first = entry == 2 ? "20" : "40", second = entry == 2 ? "21" : "41";
    for (const std::string& name : {first, second}) {
        engine::Object* sample = group ? group->find_child(name + "_sample") : nullptr;
        if (!sample) continue;
        if (in_image == 5) {
            scene().destroy(*sample);
        } else if (auto* r = sample->get_component<engine::MeshRenderer>()) {
            r->set_material(m_images.at(static_cast<std::size_t>(in_image)));
        }
    }
    settings().set_int(kShuffleKey, in_shuffle);
    // Adding 0 leaves the count alone but copies it to the panels, which would otherwise keep
    // their default of 40 when no count button was pressed.
    F_press_shuffle(0);
    // Set last, since it lets IE_start go on to read the chosen face.
    bo_start = true;
}

engine::Routine c_game_17_puzzle::IE_start() {
    while (!bo_start)
        co_await engine::wait_seconds(0.01);
    if (g_image) g_image->set_active(false);
    for (auto& p : players)
        p.F_set_cubix_material(m_images.at(static_cast<std::size_t>(in_image)));
    co_await IE_wait_intro();
    for (auto& p : players)
        start_routine(p.IE_shuffle());
    auto mixing = [this] {
        for (auto& p : players)
            if (p.bo_shuffle) return true;
        return false;
    };
    while (mixing())
        co_await engine::wait_seconds(0.01);
    F_sound("match");
    // Until here F_check_match returns at once, so a panel that passes through its solved state
    // while being mixed does not win.
    bo_touchable = true;
    co_await engine::next_frame();
}

void c_game_17_puzzle::F_check_match(sliding_tiles::tile_panel& t) {
    if (!bo_touchable) return;
    // The cast holds because panel() hands out elements of players and nothing else.
    auto& p = static_cast<playerclass&>(t);
    for (std::size_t j = 0; j < p.t_cubixes.size(); ++j)
        if (sliding_tiles::F_find_cubix_vector3(p.t_cubixes, p.v_rulers[j], n) !=
            p.t_cubixes[j].get())
            return;
    F_show_win(p);
}

}  // namespace games::number_puzzle
