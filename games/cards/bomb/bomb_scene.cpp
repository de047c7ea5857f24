// The scene "7" on a 1280 x 720 canvas: two pads face to face ("g_01": seat 0 at the bottom,
// seat 1 at the top turned round for the player across) or two along each side edge ("g_0123",
// each turned to the player sitting at that edge), the hint panel in the middle, the points
// where a losing bomb burns, the three sound sources, the way back and the network layer.
#include "games/cards/bomb/bomb_scene.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bomb/bomb_assets.hpp"
#include "games/cards/bomb/bomb_rules.hpp"
#include "games/cards/bomb/c_game_7_bomb.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/text/c_text.hpp"

namespace games::bomb {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

const vec2 kCentre{0.5f, 0.5f};
const vec2 kTileSize{56, 76};
const vec2 kArrowSize{48, 32};
/// The dial's arrows above and below a tile's centre.
constexpr float kArrowY = 58;
const vec4 kInk{0.12f, 0.1f, 0.1f, 1};
const vec4 kLabel{0.96f, 0.93f, 0.86f, 1};

/// One pad's look in its own frame (x to its player's right, y away from its player).
struct pad_look {
    vec2 size;
    /// The slots' pitch and the tiles' centre line.
    float pitch;
    vec2 slots_centre;
    /// The OK button, and the name text where the pad has one.
    vec2 ok_at, ok_size;
    bool nick;
    vec2 nick_at{0};
};

/// A pad of the face-to-face layout: seven slots, OK and the name on the right.
const pad_look kWidePad{{700, 190}, 66, {-84, 0}, {252, -22}, {150, 66}, true, {252, 50}};
/// A pad at a side edge: its slots above its OK button.
const pad_look kSidePad{{340, 250}, 64, {0, 30}, {0, -88}, {160, 52}, false};

/// Where the pads of each layout stand, and how far they are turned (degrees about z).
struct seat_place {
    vec2 at;
    float turn;
};
constexpr float kWideY = 210;
const seat_place kWideSeats[2] = {{{0, -kWideY}, 0}, {{0, kWideY}, 180}};
constexpr float kSideX = 505, kSideY = 180;
/// Bottom left, bottom right, top right, top left: the turns go round the table.
const seat_place kSideSeats[4] = {{{-kSideX, -kSideY}, -90},
                                  {{kSideX, -kSideY}, 90},
                                  {{kSideX, kSideY}, 90},
                                  {{-kSideX, kSideY}, -90}};

void turn_about_z(engine::Object& o, float degrees) {
    o.transform().set_local_euler_angles({0, 0, degrees});
}

void build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    auto& camera = cam.add_component<engine::Camera>();
    // One world unit a canvas unit at 1280 x 720, so that the fire is sized like the pads.
    camera.orthographic = true;
    camera.orthographic_size = 360;
    camera.far_clip = 100;
    camera.background = vec4(0.16f, 0.2f, 0.24f, 1);
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
}

/// Centred positions of n things at a pitch.
float centred(int k, int n, float pitch) {
    return (static_cast<float>(k) - static_cast<float>(n - 1) / 2) * pitch;
}

/// A tile with its number on it: "im_num" under "te_num", both under the slot.
ui::Text& build_tile(engine::Object& slot) {
    ui::add_picture(slot, "im_num", {kCentre, {0, 0}, kTileSize}, kWhiteTile);
    ui::Text& te = ui::add_text(slot, "te_num", "?", {kCentre, {0, 1}, kTileSize}, 44);
    te.color = kInk;
    return te;
}

void build_arrow(engine::Object& slot, const char* name, bool up, c_game_7_bomb_g& pad) {
    auto& arrow = ui::add_picture(slot, name, {kCentre, {0, up ? kArrowY : -kArrowY}, kArrowSize},
                                  kArrowSprite, vec4(1), true);
    if (!up) turn_about_z(arrow.object(), 180);
    auto& button = arrow.object().add_component<ui::Button>();
    button.on_click.add(pad, up ? &c_game_7_bomb_g::f_press_up : &c_game_7_bomb_g::f_press_down);
}

void build_slots(engine::Object& pad_root, c_game_7_bomb_g& pad, const pad_look& look, int used) {
    engine::Object& nums =
        ui::add_rect(pad_root, "g_nums", {kCentre, look.slots_centre, {look.size.x, 160}}).object();
    for (int k = 0; k < kSlots; ++k) {
        // The slots in use stand centred; the others are removed when the pad starts.
        const float x = centred(k, used, look.pitch);
        engine::Object& slot =
            ui::add_rect(nums, "g_num" + std::to_string(k), {kCentre, {x, 0}, {look.pitch, 150}})
                .object();
        build_tile(slot);
        build_arrow(slot, "bu_up", true, pad);
        build_arrow(slot, "bu_down", false, pad);
    }
}

void build_pad(engine::Object& layout, int seat, const seat_place& place, const pad_look& look,
               int used) {
    engine::Object& root =
        ui::add_rect(layout, "g_" + std::to_string(seat), {kCentre, place.at, look.size}).object();
    turn_about_z(root, place.turn);
    auto& pad = root.add_component<c_game_7_bomb_g>();
    auto& edge = ui::add_picture(root, "g_edge", {kCentre, {0, 0}, look.size + vec2(24)},
                                 kEdgeSprite, vec4(1, 0.84f, 0.16f, 1));
    ui::add_picture(root, "im_pad", {kCentre, {0, 0}, look.size}, kPadSprite);
    if (look.nick) {
        auto& nick = ui::add_text(root, "te_nick", "", {kCentre, look.nick_at, {210, 34}}, 22);
        nick.color = kLabel;
    }
    build_slots(root, pad, look, used);
    auto& ok = ui::add_button(root, "bu_ok", "OK", {kCentre, look.ok_at, look.ok_size});
    ok.object().get_component<ui::Image>()->color = vec4(0.2f, 0.62f, 0.3f, 1);
    if (engine::Object* label = ok.object().find_child("Text"))
        label->get_component<ui::Text>()->color = vec4(1);
    ok.on_click.add(pad, &c_game_7_bomb_g::f_press_ok);
    auto& mark =
        ui::add_picture(root, "g_ox", {kCentre, look.slots_centre, {150, 150}}, shell::kMarkO);
    pad.g_ox = &mark;
    pad.g_edge = &edge.object();
}

void build_layouts(engine::Object& canvas, int entry) {
    engine::Object& wide = ui::add_filling_rect(canvas, "g_01").object();
    for (int seat = 0; seat < 2; ++seat)
        build_pad(wide, seat, kWideSeats[seat], kWidePad, kSlots);
    engine::Object& side = ui::add_filling_rect(canvas, "g_0123").object();
    for (int seat = 0; seat < 4; ++seat)
        build_pad(side, seat, kSideSeats[seat], kSidePad, f_code_length(entry == 3 ? 3 : 4));
}

/// The points where each seat's bomb burns: on the pads' places, turned as the pads, and not
/// under the layouts, so that they stay where the screen shows each pad whoever's device it is.
void build_points(engine::Object& canvas) {
    engine::Object& points = ui::add_filling_rect(canvas, "g_points").object();
    auto add = [&](const std::string& name, const seat_place& p) {
        engine::Object& o = ui::add_rect(points, name, {kCentre, p.at, {10, 10}}).object();
        turn_about_z(o, p.turn);
    };
    for (int seat = 0; seat < 2; ++seat)
        add("g_01_" + std::to_string(seat), kWideSeats[seat]);
    for (int seat = 0; seat < 4; ++seat)
        add("g_0123_" + std::to_string(seat), kSideSeats[seat]);
}

/// The hint panel: one row of twelve between two pads face to face, two rows when it turns to
/// the side edges.
void build_hints(engine::Object& canvas, int entry) {
    const int hints = f_hint_count(entry);
    const int per_row = entry >= 3 ? (hints + 1) / 2 : hints;
    const int rows = (hints + per_row - 1) / per_row;
    const float pitch = 62, row_pitch = 84, title = 30;
    const vec2 size{static_cast<float>(per_row) * pitch + 24,
                    static_cast<float>(rows) * row_pitch + title + 12};
    auto& panel = ui::add_picture(canvas, "g_num_hints", {kCentre, {0, 0}, size}, kEdgeSprite,
                                  vec4(0.22f, 0.26f, 0.32f, 0.96f));
    engine::Object& o = panel.object();
    auto& heading =
        ui::add_text(o, "te_title", "", {{0.5f, 1}, {0, -title / 2 - 4}, {size.x, title}}, 22);
    heading.color = kLabel;
    for (int j = 0; j < kHintSlots; ++j) {
        const int row = std::min(j / per_row, rows - 1);
        const int in_row = j - row * per_row;
        const int of_row = row + 1 < rows ? per_row : hints - row * per_row;
        const float y =
            -title / 2 + (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * row_pitch;
        const float x = j < hints ? centred(in_row, of_row, pitch) : 0;
        engine::Object& slot =
            ui::add_rect(o, "g_num" + std::to_string(j), {kCentre, {x, y}, {pitch, row_pitch}})
                .object();
        build_tile(slot);
    }
}

void build_canvas(engine::Scene& s) {
    const int entry = std::clamp(s.device().settings().get_int("player", 2), 2, 4);
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& ctl = canvas.add_component<c_game_7_bomb>();
    canvas.add_component<shell::c_text>();
    build_hints(canvas, entry);
    build_layouts(canvas, entry);
    build_points(canvas);
    // The way back draws over the network layer too.
    shell::add_way_back(s);
    ctl.cn = &network::add_game_network(s);
}

}  // namespace

void build_bomb_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    build_camera(s);
    build_canvas(s);
}

void add_bomb(engine::Catalog& catalog) {
    add_bomb_assets(catalog);
    catalog.add_scene("7", build_bomb_scene);
    network::register_receiver(catalog, "7",
                               network::ReceiverLookup::on_object<c_game_7_bomb>("Canvas"));
}

}  // namespace games::bomb
