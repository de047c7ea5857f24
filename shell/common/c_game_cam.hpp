#pragma once
#include <glm/glm.hpp>

#include "engine/core/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/scrollbar.hpp"

namespace shell {

/// The game camera: position shake, field-of-view kick, drag pan, pinch height and zoom slider.
struct c_game_cam : engine::Behaviour<c_game_cam> {
    int in_shakepower = 12;
    int in_camshake_n = 80;
    bool bo_camshake = false;
    glm::vec3 v_campos{0};
    glm::vec3 v_touch_campos{0};
    glm::vec2 v_touch0{0};
    /// The zoom bar, found by the name "s_zoom" when the scene starts and bound to
    /// f_change_zoom then (scene builders need not bind it); none when absent.
    engine::Ref<engine::ui::Scrollbar> s_zoom;
    bool b_zoom = false;
    bool bo_touch_pan = false;
    bool bo_touch = false;
    bool b_touch_zoom = false;
    float fl_camfov = 60;
    float fl_cam_val = 600;
    float fl_h = 720;
    float fl_touch_distance0 = 0;
    /// World units of one step of the position shake: a scene drawn a few units across
    /// shrinks it, so that the shake's whole-unit steps do not throw its board off screen.
    float fl_shake_unit = 1;
    engine::Ref<engine::Camera> cm;

    void start() override;
    void update() override;

    /// Starts a position shake of t frames whose size falls from 1/n.
    void f_shake(int n, int t);
    /// The field-of-view kick: narrows and widens by power, dying away over term steps.
    engine::Routine IE_shake(float power, int term);
    /// Applies the zoom bar's value (0..1, the middle keeps the starting view); bound to the bar.
    void f_change_zoom();
    void F_pan_start(glm::vec2 v);
    void F_pan(glm::vec2 v);
    void F_pan_start(glm::vec2 a, glm::vec2 b);
    void F_pan(glm::vec2 a, glm::vec2 b);

  private:
    void step_shake();
    void follow_input();
    void set_view(float v);
    void bind_zoom_bar();
};

/// Starts the main camera's field-of-view kick as a routine of the caller, so that it ends with
/// the caller; nothing when the main camera has no c_game_cam.
engine::RoutineHandle F_camshake(engine::Component& caller, float power, int term);

}  // namespace shell
