// The scene "11" for 1280 x 720: the main camera with its sound sources, and on "Canvas" the
// controller, the two panel layouts ("entry_2" side by side, "entry_4" in a 2 x 2 grid), the
// timer bars, the end panel, and the way back.
#include "games/puzzle/laboratory/lab_scene.hpp"

#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "games/puzzle/laboratory/c_game_11_lab.hpp"
#include "games/puzzle/laboratory/c_game_11_lab_g.hpp"
#include "games/puzzle/laboratory/lab_assets.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/text/c_text.hpp"

namespace games::laboratory {

namespace {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec4;

const vec4 kClear{1, 1, 1, 0};
const vec4 kPanelColour{0.2f, 0.23f, 0.3f, 0.96f};
const vec4 kSeatInks[4] = {
    {1, 0.5f, 0.5f, 1}, {0.55f, 0.7f, 1, 1}, {1, 0.85f, 0.4f, 1}, {0.55f, 0.95f, 0.6f, 1}};
/// The pour picture's tilt from upright, degrees: the tube lies almost flat over the other.
constexpr float kPourTilt = 105;
/// The pour picture's length against a tube's.
constexpr float kPourLength = 0.8f;
/// The bar's thickness.
constexpr float kBar = 14;

/// Where a panel's parts go, in units from its centre.
struct PanelLayout {
    vec2 size;
    /// A ball's side; a slot is 2 units taller.
    float ball;
    /// The middle tube's centre and the distance between tubes.
    vec2 tubes;
    float tube_pitch;
    /// The arrows' centre height and side.
    float arrow_y;
    float arrow;
    /// The target's centre and its balls' side.
    vec2 sample;
    float sample_ball;
    vec2 player_at;
    float player_font;
    vec2 score_at;
    float score_font;
    vec2 round_at;
    float round_font;
    vec2 mark_at;
    float mark;
};

/// Side by side under the bar across the top.
const PanelLayout kWide{{620, 640},  66, {0, -118},   170, 108,        62, {0, 226}, 26,
                        {-205, 272}, 34, {-205, 196}, 72,  {205, 226}, 44, {0, -60}, 280};
/// A quarter of the screen each, the bar upright between the columns.
const PanelLayout kQuarter{{612, 350}, 46, {-115, -14}, 100, 150,        46, {178, 36},   22,
                           {178, 146}, 28, {178, -128}, 54,  {178, -72}, 30, {-115, -14}, 200};

float slot_pitch(float ball) {
    return ball + 2;
}
float bottom_pad() {
    return 8;
}
vec2 tube_size(float ball) {
    return {ball + 18, bottom_pad() + 5 * slot_pitch(ball) + ball * 0.4f + 12};
}

ui::Image& add_shape(engine::Object& parent, const std::string& name, ui::Place at,
                     const char* sprite, vec4 colour, bool taps = false) {
    return ui::add_picture(parent, name, at, sprite, colour, taps);
}

/// A tube "tube" + k with "axis", five rings behind five tappable ball slots.
void build_tube(engine::Object& group, c_game_11_lab_g& panel, const PanelLayout& l, int k) {
    const vec2 size = tube_size(l.ball);
    const vec2 at = l.tubes + vec2(static_cast<float>(k - 1) * l.tube_pitch, 0);
    engine::Object& tube =
        add_shape(group, "tube" + std::to_string(k), {{0.5f, 0.5f}, at, size}, kTubeSprite, vec4(1))
            .object();
    engine::Object& axis = ui::add_filling_rect(tube, "axis").object();
    for (int i = 0; i < kSlots; ++i) {
        const std::string digit = std::to_string(i);
        const vec2 slot{0, bottom_pad() + slot_pitch(l.ball) * (static_cast<float>(i) + 0.5f)};
        add_shape(axis, "ball_e" + digit, {{0.5f, 0}, slot, vec2(l.ball * 1.22f)}, kRingSprite,
                  kClear);
        engine::Object& ball = add_shape(axis, "ball" + digit, {{0.5f, 0}, slot, vec2(l.ball)},
                                         kBallSprite, kClear, true)
                                   .object();
        ball.add_component<ui::Button>().on_click.add(panel, &c_game_11_lab_g::F_press_ball, &ball);
    }
}

void build_arrows(engine::Object& group, c_game_11_lab_g& panel, const PanelLayout& l) {
    for (int k = 0; k < kTubes; ++k) {
        const vec2 at{l.tubes.x + static_cast<float>(k - 1) * l.tube_pitch, l.arrow_y};
        add_shape(group, "arrow" + std::to_string(k), {{0.5f, 0.5f}, at, vec2(l.arrow)},
                  kArrowRotateSprite, vec4(1), true)
            .object()
            .add_component<ui::Button>()
            .on_click.add(panel, &c_game_11_lab_g::F_press_arrow, k);
    }
}

/// The target "sample": three small tubes, the balls "0".."14" and the flash "sample_uifx".
void build_sample(engine::Object& group, const PanelLayout& l) {
    const float pitch = slot_pitch(l.sample_ball);
    const vec2 glass = tube_size(l.sample_ball);
    const float spacing = glass.x + 12;
    engine::Object& sample =
        ui::add_rect(group, "sample", {{0.5f, 0.5f}, l.sample, {3 * spacing, glass.y}}).object();
    for (int j = 0; j < kTubes; ++j)
        add_shape(sample, "glass" + std::to_string(j),
                  {{0.5f, 0.5f}, {static_cast<float>(j - 1) * spacing, 0}, glass}, kTubeSprite,
                  vec4(1));
    for (int i = 0; i < kValues; ++i) {
        const float x = static_cast<float>(i / kSlots - 1) * spacing;
        const float y = bottom_pad() + pitch * (static_cast<float>(i % kSlots) + 0.5f);
        add_shape(sample, std::to_string(i), {{0.5f, 0}, {x, y}, vec2(l.sample_ball)}, kBallSprite,
                  kClear);
    }
    auto& fx =
        add_shape(sample, "sample_uifx", {{0.5f, 0.5f}, {0, 0}, {3 * spacing + 16, glass.y + 16}},
                  kFlashSprite, vec4(1, 1, 0.8f, 0));
    auto& animator = fx.object().add_component<engine::Animator>();
    animator.controller =
        group.device().resources().load<engine::AnimatorController>(kFlashController);
    animator.set_enabled(false);
    // Each copy removes itself once its flash has played.
    auto& gone = fx.object().add_component<shell::c_autodestroy>();
    gone.in_n = kFlashSeconds * 60;
    gone.in_n2 = 0;
    gone.set_enabled(false);
}

/// "hori_tube_" + n + b: a tube tilted over tube n, from its right (b = 1) or its left.
void build_pour_pictures(engine::Object& group, const PanelLayout& l) {
    const vec2 size = tube_size(l.ball) * vec2(1, kPourLength);
    const float half = size.y / 2;
    for (const char* name : kPourPictures) {
        const std::string s(name);
        const int n = s[10] - '0';
        const float side = s[11] == '1' ? 1.0f : -1.0f;
        const float tilt = glm::radians(kPourTilt);
        // The mouth just inside the top of tube n, the body up and away toward the pouring side.
        const vec2 mouth{l.tubes.x + static_cast<float>(n - 1) * l.tube_pitch,
                         l.tubes.y + tube_size(l.ball).y / 2 - l.ball * 0.5f};
        const vec2 centre = mouth + half * vec2(side * std::sin(tilt), -std::cos(tilt));
        add_shape(group, s, {{0.5f, 0.5f}, centre, size}, kTubeSprite, kClear)
            .object()
            .transform()
            .set_local_euler_angles({0, 0, side * kPourTilt});
    }
}

void build_panel(engine::Object& layout, const PanelLayout& l, int seat, vec2 at) {
    auto& back = add_shape(layout, std::to_string(seat), {{0.5f, 0.5f}, at, l.size},
                           "texture/white", kPanelColour);
    engine::Object& panel = back.object();
    auto& ctl = panel.add_component<c_game_11_lab_g>();
    engine::Object& group = ui::add_filling_rect(panel, "group").object();
    for (int k = 0; k < kTubes; ++k)
        build_tube(group, ctl, l, k);
    build_arrows(group, ctl, l);
    build_sample(group, l);
    const vec4 ink = kSeatInks[seat];
    ui::add_text(group, "text_player", std::to_string(seat + 1) + " PLAYER",
                 {{0.5f, 0.5f}, l.player_at, {200, l.player_font * 1.3f}}, l.player_font)
        .color = ink;
    ui::add_text(group, "text_score", "0", {{0.5f, 0.5f}, l.score_at, {200, l.score_font * 1.2f}},
                 l.score_font)
        .color = ink;
    ui::add_text(group, "text_sample", "", {{0.5f, 0.5f}, l.round_at, {200, l.round_font * 1.3f}},
                 l.round_font)
        .color = vec4(0.92f, 0.94f, 1, 1);
    build_pour_pictures(group, l);
    add_shape(panel, "player_info", {{0.5f, 0.5f}, l.mark_at, vec2(l.mark)}, kReadySprite, vec4(1));
}

void build_layouts(engine::Object& canvas) {
    engine::Object& two = ui::add_filling_rect(canvas, "entry_2").object();
    for (int seat = 0; seat < 2; ++seat)
        build_panel(two, kWide, seat, {seat == 0 ? -320.0f : 320.0f, -26});
    engine::Object& four = ui::add_filling_rect(canvas, "entry_4").object();
    for (int seat = 0; seat < 4; ++seat)
        build_panel(four, kQuarter, seat,
                    {seat % 2 == 0 ? -320.0f : 320.0f, seat < 2 ? 180.0f : -180.0f});
}

/// "line0" across the top (its bar shrinks toward the left) and "line1" upright between the
/// columns (its bar shrinks toward the bottom); each holds only its bar "time0".
void build_bars(engine::Object& canvas) {
    engine::Object& across =
        ui::add_rect(canvas, "line0", {{0.5f, 1}, {0, -16}, {1240, kBar}}).object();
    auto& t0 = ui::add_image(across, "time0", {{0, 0.5f}, {0, 0}, {1240, kBar}}, vec4(0, 1, 0, 1));
    t0.object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
    t0.raycast_target = false;
    engine::Object& upright =
        ui::add_rect(canvas, "line1", {{0.5f, 0.5f}, {0, 0}, {kBar, 700}}).object();
    auto& t1 = ui::add_image(upright, "time0", {{0.5f, 0}, {0, 0}, {kBar, 700}}, vec4(0, 1, 0, 1));
    t1.object().get_component<ui::RectTransform>()->pivot = {0.5f, 0};
    t1.raycast_target = false;
}

/// "g_end" over everything: a dimmed screen that takes every press, the winners' text and the
/// button back to the menu.
void build_end(engine::Object& canvas, c_game_11_lab& ctl) {
    auto& dim = ui::add_filling_rect(canvas, "g_end").object().add_component<ui::Image>();
    dim.color = vec4(0, 0, 0, 0.6f);
    engine::Object& end = dim.object();
    add_shape(end, "box", {{0.5f, 0.5f}, {0, 0}, {940, 380}}, "texture/white",
              vec4(0.96f, 0.95f, 0.9f, 1));
    ui::add_text(end, "g_end_text", "", {{0.5f, 0.5f}, {0, 70}, {880, 110}}, 60).color =
        vec4(0.15f, 0.13f, 0.2f, 1);
    auto& button = ui::add_button(end, "g_end_button", "", {{0.5f, 0.5f}, {0, -90}, {460, 92}});
    button.object().get_component<ui::Image>()->color = vec4(0.3f, 0.6f, 0.95f, 1);
    if (auto* label = button.object().find_child("Text")) {
        auto* t = label->get_component<ui::Text>();
        t->font_size = 36;
        t->color = vec4(1);
    }
    button.on_click.add(ctl, &c_game_11_lab::F_press_mainmenu);
}

void build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    auto& camera = cam.add_component<engine::Camera>();
    camera.background = vec4(0.1f, 0.12f, 0.17f, 1);
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name, &cam).add_component<engine::AudioSource>().play_on_awake = false;
}

}  // namespace

void build_lab_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    build_camera(s);
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& ctl = canvas.add_component<c_game_11_lab>();
    build_layouts(canvas);
    build_bars(canvas);
    build_end(canvas, ctl);
    shell::add_way_back(s);
}

void add_laboratory(engine::Catalog& catalog) {
    add_lab_assets(catalog);
    catalog.add_scene("11", build_lab_scene);
}

}  // namespace games::laboratory
