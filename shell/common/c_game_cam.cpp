/*
 * Moves and zooms the camera from a per-frame update, apart from the field-of-view kick, which
 * runs as a routine. The position shake scatters the camera around a saved point and ends by
 * putting it back there. Drags work from anchors taken at the press, so a pan start must come
 * before its pan. The kick and the zoom bar both measure from the view size read at start.
 */
#include "shell/common/c_game_cam.hpp"

#include <algorithm>

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"

namespace shell {

void c_game_cam::start() {
    cm = object().get_component<engine::Camera>();
    // Where the camera stands when the scene starts: the view games return it to.
    v_campos = transform().position();
    // Holds the orthographic size or the field of view, depending on the camera's mode.
    if (cm) fl_camfov = cm->orthographic ? cm->orthographic_size : cm->field_of_view;
    fl_h = static_cast<float>(device().screen_size().y);
    bind_zoom_bar();
}

void c_game_cam::bind_zoom_bar() {
    engine::Object* bar = scene().find("s_zoom");
    s_zoom = bar ? bar->get_component<engine::ui::Scrollbar>() : nullptr;
    if (s_zoom) s_zoom->on_value_changed.add(*this, &c_game_cam::f_change_zoom);
}

void c_game_cam::update() {
    if (input().input_string() == "p") b_touch_zoom = !b_touch_zoom;
    step_shake();
    // Runs after the shake, so a one-point drag overwrites that frame's shake offset.
    if (bo_touch_pan) follow_input();
}

void c_game_cam::f_shake(int n, int t) {
    in_shakepower = n;
    in_camshake_n = t;
    v_campos = transform().position();
    bo_camshake = true;
}

void c_game_cam::step_shake() {
    if (!bo_camshake) return;
    // With power 12 and 80 frames, the first k is 79 and reach is 6, so draws run from -6 to 5;
    // below k = 12 reach is 0.
    int k = --in_camshake_n;
    if (k < 1) {
        bo_camshake = false;
        transform().set_position(v_campos);
        return;
    }
    // Integer division toward zero, as the shake's size is counted in whole units.
    int reach = in_shakepower != 0 ? k / in_shakepower : 0;
    float dy = static_cast<float>(random().range(-reach, reach));
    float dz = static_cast<float>(random().range(-reach, reach));
    transform().set_position(v_campos + glm::vec3(0, dy, dz) * fl_shake_unit);
}

void c_game_cam::set_view(float v) {
    if (!cm) return;
    cm->field_of_view = v;
}

engine::Routine c_game_cam::IE_shake(float power, int term) {
    if (term <= 0) co_return;
    // The kick may run as a routine of another component, which can outlive this camera.
    engine::Ref<c_game_cam> self(this);
    float p = power / static_cast<float>(term);
    float s = 1;
    // Power 10 over 5 steps gives offsets -8, +6, -4, +2, 0.
    for (int k = 1; k <= term; ++k) {
        power -= p;
        s = -s;
        set_view(fl_camfov + power * s);
        co_await engine::wait_real_seconds(0.01);
        if (!self) co_return;
    }
    set_view(fl_camfov);
}

void c_game_cam::f_change_zoom() {
    if (!s_zoom) return;
    const float value = s_zoom->value();
    // With a starting field of view of 60, value 0 gives 100 and value 1 gives 20.
    if (cm) {
        if (cm->orthographic)
            cm->orthographic_size = fl_camfov - 1500 * (value - 0.5f);
        else
            cm->field_of_view = fl_camfov - 80 * (value - 0.5f);
    }
    b_zoom = true;
}

void c_game_cam::F_pan_start(glm::vec2 v) {
    v_touch0 = v;
    v_touch_campos = transform().position();
}

void c_game_cam::F_pan(glm::vec2 v) {
    glm::vec3 p = v_touch_campos;
    // Measured from the press, so frames add no drift: 72 pixels on a 720-pixel-high screen move
    // 60 units at the default 600.
    p.x -= (v.x - v_touch0.x) * fl_cam_val / fl_h;
    p.z -= (v.y - v_touch0.y) * fl_cam_val / fl_h;
    transform().set_position(p);
}

void c_game_cam::F_pan_start(glm::vec2 a, glm::vec2 b) {
    fl_touch_distance0 = glm::distance(a, b);
    v_touch_campos = transform().position();
}

void c_game_cam::F_pan(glm::vec2 a, glm::vec2 b) {
    // Keeps the current x and z; only the height follows the pinch, falling as the points spread,
    // down to 50.
    glm::vec3 p = transform().position();
    p.y = std::max(
        50.0f, v_touch_campos.y - (glm::distance(a, b) - fl_touch_distance0) * fl_cam_val / fl_h);
    transform().set_position(p);
}

void c_game_cam::follow_input() {
    // The desktop takes the mouse: a drag, or with "p" typed a pinch from the screen origin.
    const engine::Input& in = input();
    glm::vec2 m = in.mouse_position();
    if (in.get_mouse_button_down(0)) {
        bo_touch = true;
        if (b_touch_zoom)
            F_pan_start({0, 0}, m);
        else
            F_pan_start(m);
    }
    if (in.get_mouse_button_up(0)) bo_touch = false;
    if (!bo_touch) return;
    if (b_touch_zoom)
        F_pan({0, 0}, m);
    else
        F_pan(m);
}

// Looks the main camera up on each call; an empty handle means no kick was started.
engine::RoutineHandle F_camshake(engine::Component& caller, float power, int term) {
    engine::Camera* main = engine::Camera::main(caller.scene());
    c_game_cam* cam = main ? main->object().get_component<c_game_cam>() : nullptr;
    if (!cam) return {};
    return caller.start_routine(cam->IE_shake(power, term));
}

}  // namespace shell
