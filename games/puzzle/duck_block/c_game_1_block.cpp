// Duck block's controller: the message and its fade, the hold on a block and the power's
// swing, the shot, the settling time, the next turn and the duck's fall.
#include "games/puzzle/duck_block/c_game_1_block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/duck_block/c_game_1_block_each.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"

namespace games::duck_block {

namespace {

const glm::vec4 kHeldColour{1, 1, 0.2f, 1};
/// A block that has been shot, from the next turn on.
const glm::vec4 kShotColour{0.73f, 0.78f, 1, 1};

engine::ui::Text* text_of(engine::Scene& s, const char* name) {
    engine::Object* o = s.find(name);
    return o ? o->get_component<engine::ui::Text>() : nullptr;
}

}  // namespace

std::string c_game_1_block::f_text(std::string_view key) const {
    return shell::local_text(*this, key);
}

void c_game_1_block::start() {
    if (auto* t = text_of(scene(), "te_time")) t->text = f_text("시간");
    if (auto* t = text_of(scene(), "te_power")) t->text = f_text("파워");
    te_info = text_of(scene(), "te_info");
    f_set_info();
    g_time = scene().find("im_time");
    g_power = scene().find("im_power");
    g_duck = scene().find("g_duck");
}

void c_game_1_block::update() {
    fade_info();
    if (phase == "selectblock") read_pointer();
    if (bo_touch) swing_power();
    if (phase == "time") run_settling();
    if (g_duck && g_duck->transform().position().y < 0 && phase != "death") f_end();
}

void c_game_1_block::fade_info() {
    if (!te_info || phase == "death") return;
    float& alpha = te_info->color.w;
    if (alpha > 0) alpha = std::min(alpha - kFadeStep, 1.0f);
}

void c_game_1_block::read_pointer() {
    const engine::Input& in = input();
    // While the back dialog is open a press belongs to it; a release still ends a hold.
    const bool dialog = c_back && c_back->b_active;
    if (in.get_mouse_button_down(0) && !dialog) f_pan_start(in.mouse_position());
    if (in.get_mouse_button_up(0)) f_pan_end(in.mouse_position());
    if (in.touch_count() == 0) return;
    const engine::Touch& first = in.touch(0);
    if (first.phase == engine::TouchPhase::Began && !dialog) f_pan_start(first.position);
    if (first.phase == engine::TouchPhase::Ended) f_pan_end(first.position);
}

void c_game_1_block::swing_power() {
    fl_power += fl_power_add;
    if (fl_power >= 1 || fl_power <= 0) fl_power_add = -fl_power_add;
    set_bar(g_power.get(), fl_power);
}

void c_game_1_block::run_settling() {
    fl_time -= kTimeStep;
    if (!(fl_time > 0)) f_next();
    set_bar(g_time.get(), fl_time);
}

bool c_game_1_block::is_block(const engine::Object* o) {
    return o && o->get_component<c_game_1_block_each>() && o->get_component<engine::Rigidbody>();
}

void c_game_1_block::f_set_info() {
    if (!te_info) return;
    if (phase == "death")
        te_info->text = f_text("You defeat!");
    else
        te_info->text = f_text(in_next == 0 ? "First player. Touch a Block and Add Power!"
                                            : "Next player. Touch a Block and Add Power!");
    te_info->color = glm::vec4(1);
}

void c_game_1_block::f_pan_start(glm::vec2 v) {
    // A second finger or button on another object does not take over a hold under way.
    if (bo_touch && g_touched) return;
    engine::Object* o = f_raycast(v);
    g_touched = o;
    if (!is_block(o)) return;
    bo_touch = true;
    paint(o, kHeldColour);
}

void c_game_1_block::f_pan_end(glm::vec2) {
    // Only the end of a hold shoots: a mouse and a finger lifted in one frame shoot once.
    if (!bo_touch) return;
    bo_touch = false;
    // The held block may have fallen away meanwhile: then nothing is shot.
    if (!is_block(g_touched.get())) return;
    phase = "time";
    f_shoot();
}

engine::Object* c_game_1_block::f_raycast(glm::vec2 v) {
    return engine::Physics::pick(scene(), v);
}

void c_game_1_block::f_shoot() {
    engine::Object* block = g_touched.get();
    if (!block) return;
    const float p = fl_power;
    f_sound("glass" + std::to_string(random().range(0, 4)));
    const float reach = 360 * std::abs(p);
    glm::vec3 angles = block->transform().euler_angles();
    angles.x += random().range(-reach, reach);
    angles.y += random().range(-reach, reach);
    angles.z += random().range(-reach, reach);
    block->transform().set_euler_angles(angles);
    if (auto* body = block->get_component<engine::Rigidbody>())
        body->add_force(glm::vec3(0, 0, 1) * (kPushForce * p), engine::ForceMode::Force);
}

void c_game_1_block::f_next() {
    // With every block gone the duck has come down with the tower, though it may have landed
    // on the pedestal's top: nothing is left to play, and the last shot decides.
    if (!scene().find_object_of_type<c_game_1_block_each>()) {
        f_end();
        return;
    }
    ++in_next;
    f_set_info();
    fl_time = 1;
    fl_power = 0;
    fl_power_add = kPowerStep;
    for (engine::Object* bar : {g_time.get(), g_power.get()})
        if (bar) bar->transform().set_local_scale(glm::vec3(1));
    phase = "selectblock";
    paint(g_touched.get(), kShotColour);
    g_touched = nullptr;
}

void c_game_1_block::f_end() {
    f_sound("glass4");
    f_sound("s_music_unmyung");
    if (auto* body = g_duck ? g_duck->get_component<engine::Rigidbody>() : nullptr)
        body->set_kinematic(true);
    phase = "death";
    // The game is over: a block still held is let go, so the power stops swinging.
    bo_touch = false;
    if (auto* cam = object().get_component<shell::c_game_cam>()) cam->f_shake(10, 50);
    f_particle("p_skel", kDefeatEffectAt, 2);
    f_set_info();
    if (engine::Object* back = scene().find("g_returnmenu"))
        if (auto* r = back->get_component<shell::c_ui_returnmenu>()) r->f_show_returnbutton();
}

void c_game_1_block::f_sound(std::string_view name) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, name));
}

void c_game_1_block::f_particle(std::string_view name, glm::vec3 position, float scale) {
    shell::spawn_effect(scene(), name, position, scale);
}

void c_game_1_block::set_bar(engine::Object* bar, float x) {
    if (!bar) return;
    const glm::vec3 s = bar->transform().local_scale();
    bar->transform().set_local_scale({x, s.y, s.z});
}

void c_game_1_block::paint(engine::Object* block, glm::vec4 colour) {
    if (auto* r = block ? block->get_component<engine::MeshRenderer>() : nullptr)
        r->material().color = colour;
}

}  // namespace games::duck_block
