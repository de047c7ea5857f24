// The turn flow: start, the per-frame input and locks, drag and tap, the V button, the win,
// the turn marker and panels, and the game's own sound and effect routines.
#include <algorithm>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/duck_escape/c_game_6_duckescape.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"

namespace games::duck_escape {

namespace {

/// Frames the input stays locked after a V release.
constexpr int kLockFrames = 30;
/// Drag speed: a drag across the whole screen width moves the camera this far.
constexpr float kPanUnits = 10;

// A seat has won when its duck's cell has z equal to line, or x equal to line where along_z is
// false. text_roll turns the win message, in degrees, to the same angle as that seat's panel.
struct Goal {
    bool along_z;
    int line;
    float text_roll;
};
// Indexed by in_turn, so the order matters: seat 0 wins at z 16, seat 1 at z 0, seat 2 at x 16 and
// seat 3 at x 0.
constexpr Goal kGoals[4] = {{true, 16, 0}, {true, 0, 180}, {false, 16, -90}, {false, 0, 90}};

engine::ui::Text* text_of(const engine::Ref<engine::Object>& o) {
    return o ? o->get_component<engine::ui::Text>() : nullptr;
}

}  // namespace

void c_game_6_duckescape::start() {
    // The menu offers 2 to 4 players; a stale or foreign count must not break the board.
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    // f_pan divides by this width, so a screen reported as 0 wide is raised to 1.
    in_wid = std::max(1, device().screen_size().x);
    te_info_full = scene().find("te_info_full");
    f_make_stage();
}

void c_game_6_duckescape::update() {
    // The lock counts down before input is read, so the frame in which it runs out already takes
    // the pointer.
    count_down();
    fade_info_full();
    if (!bo_v && !(c_back && c_back->b_active)) read_pointer();
    const engine::Input& in = input();
    if (in.get_key_down(engine::Key::Escape) || in.get_mouse_button_down(1)) log().info(phase);
}

// in_n at 0 means that no lock is running. The step that brings it to 0 makes the change once: in
// phase "player" the input opens again, and "end" becomes "result", where a press shows the return
// button.
void c_game_6_duckescape::count_down() {
    if (in_n <= 0) return;
    if (--in_n > 0) return;
    if (phase == "player") bo_v = false;
    if (phase == "end") phase = "result";
}

void c_game_6_duckescape::fade_info_full() {
    // The fade goes by frames, not by time: from full alpha the message is gone after about 100
    // frames.
    if (auto* t = text_of(te_info_full); t && t->color.w > 0) t->color.w -= 0.01f;
}

void c_game_6_duckescape::read_pointer() {
    const engine::Input& in = input();
    if (in.get_mouse_button_down(0)) f_pan_start(in.mouse_position());
    if (in.get_mouse_button_up(0)) f_pan_end(in.mouse_position());
    // The mouse drags only while its button is held: a drag begun by a finger follows the
    // finger alone, not a pointer that stayed where it was.
    if (bo_touch && in.get_mouse_button(0)) f_pan(in.mouse_position());
    if (in.touch_count() < 1) return;
    const engine::Touch& t = in.touch(0);
    if (t.phase == engine::TouchPhase::Began) f_pan_start(t.position);
    if (t.phase == engine::TouchPhase::Moved) f_pan(t.position);
    if (t.phase == engine::TouchPhase::Ended) f_pan_end(t.position);
}

void c_game_6_duckescape::f_pan_start(glm::vec2 v) {
    if (phase == "result") {
        engine::Object* o = scene().find("g_returnmenu");
        if (auto* r = o ? o->get_component<shell::c_ui_returnmenu>() : nullptr)
            r->f_show_returnbutton();
        return;
    }
    // The starting points of pointer and camera are kept, and f_pan works from them instead of
    // adding up small steps, so a repeated position moves nothing further.
    bo_touch = true;
    v2_pan_ori = v;
    if (engine::Camera* cam = engine::Camera::main(scene()))
        v3_pos_ori = cam->transform().position();
}

void c_game_6_duckescape::f_pan(glm::vec2 v) {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return;
    const float w = static_cast<float>(in_wid);
    // The camera goes against the pointer, by the offset since the drag began. On a screen 1000
    // wide, 100 pixels to the right give 100 / 1000 * 10, so x falls by 1. The vertical offset is
    // divided by the width too, which keeps one rate for both directions.
    cam->transform().set_position({v3_pos_ori.x - (v.x - v2_pan_ori.x) / w * kPanUnits,
                                   v3_pos_ori.y,
                                   v3_pos_ori.z - (v.y - v2_pan_ori.y) / w * kPanUnits});
}

void c_game_6_duckescape::f_pan_end(glm::vec2 v) {
    // The object under the release point is pressed, even when a drag came before. In a phase
    // whose name lacks "player", such as "end", letting go just closes the drag.
    if (phase.find("player") != std::string::npos) f_press(f_raycast(v));
    bo_touch = false;
}

engine::Object* c_game_6_duckescape::f_raycast(glm::vec2 v) {
    return engine::Physics::pick(scene(), v);
}

void c_game_6_duckescape::f_press(engine::Object* o) {
    // A tap on empty space changes nothing.
    if (!o) return;
    if (o == current_duck()) {
        f_sel_duck(*o);
    } else if (o->tag() == "1" || o->tag() == "2") {
        f_make_wall(*o);
    } else if (bo_sel_duck &&
               std::find(g_movables.begin(), g_movables.end(), o) != g_movables.end()) {
        f_move_duck(*o);
    } else {
        f_reset_board();
    }
}

void c_game_6_duckescape::press_v() {
    // Only a turn in play takes V, and only once the lock of the last one has passed.
    if (phase != "player" || bo_v) return;
    // bo_v stops read_pointer and further presses of V. No countdown runs while the button is
    // held, so the lock lasts until the release plus kLockFrames.
    bo_v = true;
    bo_v_held_ = true;
    f_sound("fx_end");
    if (g_set_walls[0]) {
        for (auto& slot : g_set_walls)
            if (auto* b = block_of(slot.get())) b->bo_set_wall = true;
        // The pile's pieces are numbered from 0, so with a stock of 7 the piece taken is q_wall6;
        // a stock of 0 takes none.
        const int stock = f_wall_count();
        engine::Object* pile = g_walls[static_cast<std::size_t>(in_turn)].get();
        engine::Object* taken =
            pile && stock > 0 ? pile->find_child("q_wall" + std::to_string(stock - 1)) : nullptr;
        if (taken) scene().destroy(*taken);
    }
    // This changes the duck's cell coordinates, not its transform; pree_up_v tests these
    // coordinates against the goal line.
    if (g_des_block) {
        auto* duck = block_of(current_duck());
        auto* cell = block_of(g_des_block.get());
        if (duck && cell) duck->v2_xz = cell->v2_xz;
    }
    // The pieces of a committed wall stay as the placed wall.
    g_des_block = nullptr;
    g_set_walls = {};
    g_temp_walls = {};
    bo_sel_duck = false;
    bo_move_duck = false;
    f_reset_board();
}

void c_game_6_duckescape::pree_up_v() {
    // A release counts when press_v accepted its press. Without this flag, letting go after a
    // refused press would pass the turn again.
    if (!bo_v_held_) return;
    bo_v_held_ = false;
    const auto* duck = block_of(current_duck());
    const Goal& goal = kGoals[in_turn];
    // Without a duck the position is (-1, -1), which matches no goal line, as those are 0 and 16.
    const glm::ivec2 at = duck ? glm::ivec2(duck->v2_xz) : glm::ivec2(-1);
    if ((goal.along_z ? at.y : at.x) == goal.line) {
        f_end(in_turn);
    } else {
        in_turn = in_turn + 1 >= entry ? 0 : in_turn + 1;
        f_ring_pos(in_turn);
        f_show_ui(in_turn);
    }
    f_coll_xscale(7);
    // While bo_v is set, read_pointer is skipped and f_pan_end can miss the release, so an open
    // drag is closed here.
    bo_touch = false;
    // One countdown serves both outcomes: it unlocks the next player's turn or, after f_end, leads
    // on to "result".
    in_n = kLockFrames;
}

void c_game_6_duckescape::f_end(int p) {
    const engine::Object* duck = current_duck();
    const glm::vec3 at = duck ? duck->transform().position() : glm::vec3(0);
    f_particle("p_star_loop", {at.x, 0.36f, at.z}, 1);
    if (auto* t = text_of(te_info_full)) {
        t->text = std::to_string(p + 1) + f_text("PLAYER WIN!");
        t->color = glm::vec4(1);
        te_info_full->transform().set_local_euler_angles({0, 0, kGoals[p].text_roll});
    }
    f_sound("s_wow_02");
    if (p_ring) scene().destroy(*p_ring);
    for (auto& panel : g_infos)
        if (panel) panel->set_active(false);
    bo_v = false;
    phase = "end";
}

void c_game_6_duckescape::f_ring_pos(int n) {
    if (n < 0 || n >= static_cast<int>(g_ducks.size())) return;
    const engine::Object* duck = g_ducks[static_cast<std::size_t>(n)].get();
    if (!p_ring || !duck) return;
    const glm::vec3 at = duck->transform().position();
    p_ring->transform().set_position({at.x, 0.4f, at.z});
}

void c_game_6_duckescape::f_show_ui(int n) {
    // The panels are hidden first, so an index out of range leaves none of them showing.
    for (auto& panel : g_infos)
        if (panel) panel->set_active(false);
    if (n >= 0 && n < static_cast<int>(g_infos.size()) && g_infos[static_cast<std::size_t>(n)])
        g_infos[static_cast<std::size_t>(n)]->set_active(true);
}

void c_game_6_duckescape::f_sound(const std::string& name) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, name));
}

void c_game_6_duckescape::f_particle(const std::string& name, glm::vec3 position, float scale) {
    shell::spawn_effect(scene(), name, position, scale);
}

std::string c_game_6_duckescape::f_text(const std::string& key) const {
    return shell::local_text(*this, key);
}

// Null when in_turn is out of range or its slot is empty. f_press compares it with a picked object
// that is not null, so a null duck matches nothing there.
engine::Object* c_game_6_duckescape::current_duck() const {
    if (in_turn < 0 || in_turn >= static_cast<int>(g_ducks.size())) return nullptr;
    return g_ducks[static_cast<std::size_t>(in_turn)].get();
}

}  // namespace games::duck_escape
