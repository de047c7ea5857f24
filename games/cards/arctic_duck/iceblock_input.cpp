// A player's finger: a touch on a block selects it and starts the power bar, a drag turns the
// camera round the floor and tilts it, the release pushes the selected block.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_system.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"
#include "network/relay/message.hpp"
#include "shell/common/c_game_cam.hpp"

namespace games::arctic_duck {

namespace {

const glm::vec4 kYellow{1, 1, 0.2f, 1};
/// A drag over the whole screen width turns the camera this many degrees.
constexpr float kDragDegrees = 100;
/// The camera's tilt stays strictly between these.
constexpr float kLowestTilt = 0;
constexpr float kHighestTilt = 50;

/// A block's name has its first "x" at index 1 ("bx12").
bool block_name(const std::string& name) {
    return name.find('x') == 1;
}

}  // namespace

void c_game_2_iceblock::read_input() {
    engine::Input& in = input();
    if (in.get_mouse_button_down(0)) {
        f_pan_start(in.mouse_position());
    } else if (in.get_mouse_button_up(0)) {
        f_pan_end();
    } else if (in.get_mouse_button(0)) {
        f_pan(in.mouse_position());
    }
    if (in.touch_count() == 0) return;
    const engine::Touch& t = in.touch(0);
    switch (t.phase) {
        case engine::TouchPhase::Began:
            f_pan_start(t.position);
            break;
        case engine::TouchPhase::Moved:
            f_pan(t.position);
            break;
        case engine::TouchPhase::Ended:
            f_pan_end();
            break;
        default:
            break;
    }
}

void c_game_2_iceblock::f_pan_start(glm::vec2 v) {
    v2_pan_ori = v;
    bo_touch = true;
    if (phase == "shoot") return;
    // After its release a device sends no touch until its next turn: a second touch
    // before the push came back would select and push again. Nor before the turn's red
    // blocks are in: the block touched may be one of them.
    if (!f_takes_input() || bo_end_sent || !bo_reds_in) return;
    engine::Object* g = f_raycast(v);
    c_game_2_iceblock_each* e = f_block(g);
    // Only a block that would be selected goes out: a red or sunk one selects nothing.
    if (!e || !block_name(g->name()) || !g->compare_tag("selectable") || !e->b_touchable) return;
    bo_start_sent = true;
    f_send("f_pan_start_act:" + g->name());
}

void c_game_2_iceblock::f_pan(glm::vec2 v) {
    if (!bo_touch) return;
    if (f_takes_input()) f_pan_act(v);
}

void c_game_2_iceblock::f_pan_end() {
    bo_touch = false;
    // Every release hands the drag back to the orbit after a zoom, on turn or not.
    if (auto* cam = object().get_component<shell::c_game_cam>()) cam->b_zoom = false;
    if (phase == "shoot") return;
    if (!f_takes_input() || !bo_start_sent || bo_end_sent) return;
    bo_end_sent = true;
    network::relay::MessageBuilder m("f_pan_end_act");
    m.add_real(f_power());
    if (auto text = m.build()) f_send(*text);
}

void c_game_2_iceblock::f_pan_start_act(const std::string& name) {
    if (!block_name(name)) return;
    g_touched = ice ? ice->find_child(name) : nullptr;
    c_game_2_iceblock_each* e = f_block(g_touched.get());
    if (phase == "death" || !e || !g_touched->compare_tag("selectable") || !e->b_touchable) {
        g_touched = nullptr;
        return;
    }
    bo_touch = true;
    if (auto* r = g_touched->get_component<engine::MeshRenderer>()) r->material().color = kYellow;
    e->f_check_around();
    phase = "selected";
    if (a_power) a_power->set_enabled(true);
}

void c_game_2_iceblock::f_pan_act(glm::vec2 v) {
    auto* cam = object().get_component<shell::c_game_cam>();
    if ((cam && cam->b_zoom) || !g_pivot) return;
    engine::Transform& t = g_pivot->transform();
    glm::vec3 e = t.local_euler_angles();
    const float w = static_cast<float>(in_wid);
    e.y += (v.x - v2_pan_ori.x) / w * kDragDegrees;
    const float pitch = e.x + (v.y - v2_pan_ori.y) / w * -kDragDegrees;
    if (pitch > kLowestTilt && pitch < kHighestTilt) e.x = pitch;
    t.set_local_euler_angles(e);
    v2_pan_ori = v;
}

void c_game_2_iceblock::f_pan_end_act(float power) {
    if (auto* cam = object().get_component<shell::c_game_cam>()) cam->b_zoom = false;
    if (g_touched && g_touched->compare_tag("selectable")) start_routine(f_shoot(power));
    if (g_power) g_power->transform().set_local_scale({0, 1, 1});
}

engine::Object* c_game_2_iceblock::f_raycast(glm::vec2 v) {
    // A press on a control (the zoom bar, the chat button) is the control's, not the block's
    // behind it: zoomed in, the floor reaches under the zoom bar.
    if (auto* ui = device().system<engine::ui::UiSystem>())
        for (engine::Object* o = ui->widget_at(scene(), v); o; o = o->parent())
            if (o->get_component<engine::ui::Selectable>()) return nullptr;
    return engine::Physics::pick(scene(), v);
}

}  // namespace games::arctic_duck
