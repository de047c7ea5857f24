// The sliding-tile engine's taps, slide rule and slide routine, its panel choice, its wait
// for the intro and the win both games share.
#include "games/puzzle/sliding_tiles/c_sliding_tiles.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"

namespace games::sliding_tiles {

namespace {

// A null parent or an absent child makes this a no-op, so callers need not check the layout first.
void show(engine::Object* parent, const std::string& child, bool on) {
    if (engine::Object* o = parent ? parent->find_child(child) : nullptr) o->set_active(on);
}

// Once the rest of the way fits in one step the exact target is returned, which lets the slide
// loop compare positions for equality and still end. With 30 units to go and a step of 16, the
// first call moves 16 and the second lands on the target.
glm::vec3 move_towards(glm::vec3 from, glm::vec3 to, float step) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len <= step || len == 0 ? to : from + d / len * step;
}

/// The grid place of a cell, or (-1, -1).
glm::ivec2 place_of(const Cells& cells, const engine::Object& cell) {
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b)
            if (cells[a][b].get() == &cell) return {a, b};
    return {-1, -1};
}

}  // namespace

// Developer keys are read even while bo_touchable is false; only the taps depend on it.
void c_sliding_tiles::update() {
    read_developer_keys();
    if (bo_touchable) read_taps();
}

// Acts only when exactly one character was typed in the frame. "p" is used up here and never
// reaches on_developer_key.
void c_sliding_tiles::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed.size() != 1) return;
    if (typed[0] == 'p') {
        F_particle("p_flower", glm::vec3(0), 1.5f);
        log().info("particle");
        return;
    }
    on_developer_key(typed[0]);
}

void c_sliding_tiles::read_taps() {
    // A press meant for the back dialog (or just after it closed) is not a tap on a panel.
    if (c_back && c_back->b_active) return;
    const engine::Input& in = input();
    if (in.get_mouse_button_down(0)) F_pan_start(in.mouse_position());
    // Several players may tap in the same frame.
    for (const engine::Touch& t : in.touches())
        if (t.phase == engine::TouchPhase::Began) F_pan_start(t.position);
}

void c_sliding_tiles::F_pan_start(glm::vec2 v) {
    if (engine::Object* hit = F_raycast(v)) F_move_cubix(*hit);
}

engine::Object* c_sliding_tiles::F_raycast(glm::vec2 v) {
    return engine::Physics::pick(scene(), v);
}

tile_panel* c_sliding_tiles::F_find_playerclass(const engine::Object* t) {
    tile_panel* found = nullptr;
    for (std::size_t i = 0; i < panel_count(); ++i)
        if (t && panel(i).t_pan.get() == t) found = &panel(i);
    return found;
}

// Slides carry this index instead of a reference, so the routine can fetch the panel afresh after
// its waits. A panel that is not found gives panel_count(), which is one past the last valid
// index.
std::size_t c_sliding_tiles::index_of(const tile_panel& p) {
    for (std::size_t i = 0; i < panel_count(); ++i)
        if (&panel(i) == &p) return i;
    return panel_count();
}

// Digit 0 changes the first grid index and digit 1 the second: from {1, 2}, digit 1 and k = -1
// lead to {1, 1}. A step off the grid gives nullptr, which ends the caller's walk.
engine::Object* c_sliding_tiles::cell_beside(tile_panel& p, const engine::Object& tapped, int digit,
                                             int k) {
    glm::ivec2 at = place_of(p.t_pos, tapped);
    at[digit] += k;
    if (at.x < 0 || at.y < 0 || at.x >= kSide || at.y >= kSide) return nullptr;
    return p.t_pos[at.x][at.y].get();
}

bool c_sliding_tiles::F_move_cubix(engine::Object& o) {
    // Only a panel's own tile slides: a cell, a ruler or an effect under the finger is not one.
    tile_panel* p = F_find_playerclass(o.parent());
    // The bo_moving test keeps a second slide from starting while tiles are between cells, when
    // position lookups could miss them or report the wrong hole.
    if (!p || !p->holds_tile(o) || p->bo_moving) return false;
    engine::Object* tapped = F_find_pos(p->t_pos, o, n);
    engine::Object* hole = p->F_find_hole(hole_rule(), n);
    if (!tapped || !hole) return false;
    // Tile and hole must share a row or a column, so at least one of the two grid indices has to
    // agree.
    const glm::ivec2 t = place_of(p->t_pos, *tapped), h = place_of(p->t_pos, *hole);
    if (t.x != h.x && t.y != h.y) return false;
    F_sound("tick1");
    // The cell digits follow world x (first) and z (second).
    const glm::vec3 tp = tapped->transform().position(), hp = hole->transform().position();
    // The direction comes from world positions, but the walk below uses it on grid indices, so x
    // must grow with the first index and z with the second. A hole at smaller x gives digit 0 and
    // sign -1.
    int digit = 0, sign = 1;
    if (tp.x < hp.x) {
        digit = 0, sign = 1;
    } else if (tp.x > hp.x) {
        digit = 0, sign = -1;
    } else {
        digit = 1, sign = tp.z < hp.z ? 1 : -1;
    }
    // The list runs from the tapped tile towards the hole, so its last entry is the tile nearest
    // the hole. With tiles on places 0 and 1 and the hole on 2, a tap on 0 lists both; tile 1
    // moves into the hole and carries tile 0 to place 1.
    std::vector<engine::Ref<engine::Object>> list{&o};
    for (int k = 1; k < kSide; ++k) {
        engine::Object* cell = cell_beside(*p, *tapped, digit, sign * k);
        if (!cell || cell == hole) break;
        // A cell on the way that holds no tile adds nothing to the slide.
        if (engine::Object* tile = F_find_cubix(p->t_cubixes, *cell, n)) list.push_back(tile);
    }
    engine::Object& mover = *list.back();
    // The other tiles become children of the mover, so the routine has to animate one transform
    // only.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        list[i]->set_parent(&mover);
    start_routine(IE_move_cubix(std::move(list), hole, cubix_speed, index_of(*p)));
    return true;
}

// The tiles and the hole are held as Refs and tested again after each wait, because an object may
// be gone by then; losing the mover or the hole ends the loop early. Each step is frame time times
// speed, so 0.016 s at 1000 units per second moves 16 units.
engine::Routine c_sliding_tiles::IE_move_cubix(std::vector<engine::Ref<engine::Object>> list,
                                               engine::Ref<engine::Object> hole, int speed,
                                               std::size_t panel_index) {
    engine::Ref<engine::Object> mover = list.back();
    // Blocks further slides on this panel only; the other panels keep taking taps meanwhile.
    panel(panel_index).bo_moving = true;
    // Mover and hole are both children of the panel: equal local positions are equal world ones.
    while (mover && hole &&
           mover->transform().local_position() != hole->transform().local_position()) {
        engine::Transform& m = mover->transform();
        m.set_local_position(move_towards(m.local_position(), hole->transform().local_position(),
                                          time().delta_time() * static_cast<float>(speed)));
        co_await engine::wait_seconds(0.005);
    }
    // The tiles must return to the panel before the next tap, because F_move_cubix finds the panel
    // through the tile's parent. Without this, a carried tile would have another tile as its
    // parent and be ignored.
    engine::Object* pan = hole ? hole->parent() : nullptr;
    for (auto& tile : list)
        if (tile && pan) tile->set_parent(pan);
    // The flag is cleared and the parents are restored before the match test, so the test sees the
    // panel at rest.
    tile_panel& p = panel(panel_index);
    p.bo_moving = false;
    F_check_match(p);
    co_await engine::next_frame();
}

void c_sliding_tiles::F_sound(std::string_view nm) {
    shell::play_source_list(aus, in_wave, shell::wav(*this, nm));
}

void c_sliding_tiles::F_particle(std::string_view nm, glm::vec3 pos, float scl) {
    shell::spawn_effect(scene(), nm, pos, scl);
}

// Stored values outside the range are pulled to its nearest end: 1 becomes 2 and 6 becomes 4.
int c_sliding_tiles::read_entry() const {
    return std::clamp(settings().get_int("player"), 2, 4);
}

// Reads entry and g_exs, so both must be set before the call. A panel object that is not found is
// left out, which can make the result shorter than the player count.
std::vector<engine::Object*> c_sliding_tiles::F_choose_panels(engine::Object& groups) {
    engine::Object* g2 = groups.find_child("g_2");
    engine::Object* g4 = groups.find_child("g_4");
    engine::Object* exs = g_exs.get();
    auto panels_of = [](engine::Object* group, std::initializer_list<const char*> names) {
        std::vector<engine::Object*> out;
        for (const char* name : names)
            if (engine::Object* o = group ? group->find_child(name) : nullptr) out.push_back(o);
        return out;
    };
    if (entry == 2) {
        if (engine::Object* v = scene().find("im_ver0")) v->set_active(false);
        if (engine::Object* v = scene().find("im_ver1")) v->set_active(false);
        for (const char* ex : {"ex_4_0", "ex_4_1", "ex_4_2", "ex_4_3"})
            show(exs, ex, false);
        if (g4) g4->set_active(false);
        return panels_of(g2, {"20", "21"});
    }
    show(exs, "ex_2_0", false);
    show(exs, "ex_2_1", false);
    if (g2) g2->set_active(false);
    // Three players use the four-player layout with its last seat, panel "43", and that seat's
    // label hidden.
    if (entry == 3) {
        show(exs, "ex_4_3", false);
        show(g4, "43", false);
        return panels_of(g4, {"40", "41", "42"});
    }
    return panels_of(g4, {"40", "41", "42", "43"});
}

// Only the state "Paused" ends the wait. Without a timeline player there is no wait, and g_exs is
// hidden at once. The Ref is tested in every round since the object may disappear between two
// looks.
engine::Routine c_sliding_tiles::IE_wait_intro() {
    auto* timeline = g_exs ? g_exs->get_component<engine::TimelinePlayer>() : nullptr;
    while (timeline && g_exs && timeline->state_text() != "Paused")
        co_await engine::wait_seconds(0.1);
    if (g_exs) g_exs->set_active(false);
}

void c_sliding_tiles::F_show_win(tile_panel& t) {
    if (t.g_effect) t.g_effect->set_active(true);
    F_particle("p_star", glm::vec3(0), 1.5f);
    F_sound("win01");
    F_sound("s_wow_2_short");
    // The return object stays shown so that the back dialog's OK still finds it; its button
    // is what appears.
    if (auto* r = g_returnmenu ? g_returnmenu->get_component<shell::c_ui_returnmenu>() : nullptr)
        r->f_show_returnbutton();
    // update() checks this flag before it reads taps, so one win stops new slides on all panels.
    bo_touchable = false;
}

}  // namespace games::sliding_tiles
