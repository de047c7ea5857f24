// The scene "8": the 6 x 6 board with its 28 square positions, the base and the dice area,
// camera, light and sound sources, and on "Canvas" the four panels, the card, the dialogs, the
// start options and the developer panel.
#include "games/board/city/city_scene.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/painter.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/city_assets.hpp"
#include "games/board/city/city_layout.hpp"
#include "network/play/chat_overlay.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/text/c_text.hpp"

namespace games::city {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

/// The camera sees the board a little below the screen's middle: the turn-time gauge of network
/// play runs along the top edge, clear of the top row's names.
constexpr float kCameraHeight = 5.8f;
// With the camera pitched straight down and no yaw, +x is right and +z is up on the screen, so a
// camera at z = 0.24 shows the middle of the board that much below the middle of the screen.
constexpr float kCameraForward = 0.24f;
const vec4 kDialog{0.1f, 0.09f, 0.13f, 0.94f};
// The text colour label() uses when a caller names none; it is meant for the dark dialogs, while
// the light seat panels and the cards pass a dark ink instead.
const vec4 kLight{1, 0.97f, 0.9f, 1};
/// The colours of the level buttons: land, villa, building, hotel.
const vec4 kLevelColours[4] = {{0.42f, 0.74f, 0.36f, 1},
                               {0.36f, 0.6f, 0.92f, 1},
                               {0.95f, 0.6f, 0.22f, 1},
                               {0.88f, 0.3f, 0.3f, 1}};
// Pale backgrounds indexed by seat 0 .. 3, light enough for the dark ink of the panel texts.
const vec4 kSeatTints[4] = {
    {1, 0.88f, 0.87f, 1}, {0.87f, 0.91f, 1, 1}, {1, 0.97f, 0.82f, 1}, {0.86f, 0.97f, 0.87f, 1}};

// Returns the renderer so that the caller can go on with its material, as build_board does to lay
// a texture on the board's middle.
engine::MeshRenderer& add_mesh(engine::Object& o, const char* mesh, vec4 colour) {
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.material().color = colour;
    return r;
}

/// The square positions: 0 in the bottom right corner, then along the bottom row to the left,
/// up the left side, along the top and down the right side. Each square's +z points away from
/// the board's middle.
void build_square_points(engine::Scene& s) {
    // f_make_stage finds this object by name, takes its child count as the number of squares and
    // looks the children up as "0", "1" and so on, so the names have to stay plain numbers without
    // gaps.
    engine::Object& points = s.create("g_pan_points");
    // The distance from the board's middle to the centre of a corner square. Seven steps of
    // kSquareSize lead from one corner to the next when eight squares span the board.
    const float c = kBoardHalf - kSquareSize / 2;
    for (int i = 0; i < kSquares; ++i) {
        // Seven squares belong to a side, its starting corner included. Square 9 has side 1 and k
        // 2, so it lies at x = -c and z = -(c - 2 squares): on the left side, two squares up from
        // the bottom left corner, with yaw 270 turning its +z to the left.
        const int side = i / 7, k = i % 7;
        const float along = c - kSquareSize * static_cast<float>(k);
        vec3 at;
        float yaw = 0;
        if (side == 0) at = {along, 0, -c}, yaw = 180;
        if (side == 1) at = {-c, 0, -along}, yaw = 270;
        if (side == 2) at = {-along, 0, c}, yaw = 0;
        if (side == 3) at = {c, 0, along}, yaw = 90;
        engine::Object& p = s.create(std::to_string(i), &points);
        // f_make_stage copies this position and rotation to the square it instantiates, so the
        // height and the outward turn are settled here for good.
        p.transform().set_position({at.x, kSquareHeight / 2, at.z});
        p.transform().set_euler_angles({0, yaw, 0});
    }
}

void build_board(engine::Scene& s) {
    engine::Object& base = s.create("g_base");
    // Half of the 0.12 thickness down, which puts the top of the base at y = 0, level with the top
    // of the dice floor.
    base.transform().set_position({0, -0.06f, 0});
    base.transform().set_local_scale({kBoardHalf * 2 + 0.16f, 0.12f, kBoardHalf * 2 + 0.16f});
    add_mesh(base, "mesh/box", {0.42f, 0.3f, 0.2f, 1});
    engine::Object& bottom = s.create("g_bottom");
    // A hair above the top of the base, since two faces at the same height would flicker through
    // each other.
    bottom.transform().set_position({0, 0.002f, 0});
    // The division by 10 fits a plane ten units wide to the full width of the board.
    bottom.transform().set_local_scale(vec3(kBoardHalf * 2 / 10));
    auto& r = add_mesh(bottom, "mesh/plane", vec4(1));
    // Without the sprite the plane simply stays white.
    if (auto sprite = s.device().resources().load<engine::Sprite>(bottom_texture(1)))
        r.material().texture = sprite->image;
    s.create("g_pans");
    build_square_points(s);
    // The floor and walls that keep the dice on the board; they are not drawn.
    engine::Object& floor = s.create("g_floor");
    // The box is 1 high and its centre lies at -0.5, so the dice land on y = 0. It reaches one
    // unit past the board on each side, under the walls.
    floor.transform().set_position({0, -0.5f, 0});
    auto& ground = floor.add_component<engine::BoxCollider>();
    ground.size = {kBoardHalf * 2 + 2, 1, kBoardHalf * 2 + 2};
    ground.friction = 0.6f;
    for (int k = 0; k < 4; ++k) {
        engine::Object& wall = s.create("wall", &floor);
        // k = 0 and 1 are the walls at +x and -x, k = 2 and 3 those at +z and -z.
        const bool x_side = k < 2;
        const float sign = k % 2 == 0 ? 1.0f : -1.0f;
        // The walls are 1 thick, so a centre half a unit outside the board puts the inner face
        // exactly on the board's edge.
        const float out = kBoardHalf + 0.5f;
        wall.transform().set_position(x_side ? vec3(sign * out, 2, 0) : vec3(0, 2, sign * out));
        auto& box = wall.add_component<engine::BoxCollider>();
        // The length of board plus 2 closes the corners, where a wall as long as the board would
        // leave a gap for a die. The height of 5 around y = 2 runs from -0.5 to 4.5, so no slit is
        // left at the floor.
        box.size = x_side ? vec3(1, 5, kBoardHalf * 2 + 2) : vec3(kBoardHalf * 2 + 2, 5, 1);
        box.bounciness = 0.3f;
    }
    // The dice area over the middle of the board, under the screen centre.
    engine::Object& colls = s.create("g_colls");
    // A thin slab from y = 0 to 0.02 that covers the inside of the ring of squares: the board's
    // width less one square on both sides, and 0.05 less so that it does not touch them.
    engine::Object& col4 = s.create("col4", &colls);
    col4.transform().set_position({0, 0.01f, 0});
    col4.add_component<engine::BoxCollider>().size = {
        kBoardHalf * 2 - 2 * kSquareSize - 0.05f, 0.02f, kBoardHalf * 2 - 2 * kSquareSize - 0.05f};
    // Two points at launcher height, 1.2 apart across the middle and a little toward the bottom
    // row.
    for (int d = 0; d < 2; ++d)
        s.create("fire" + std::to_string(d))
            .transform()
            .set_position({d == 0 ? -0.6f : 0.6f, kLauncherHeight, -0.3f});
}

void build_camera_and_light(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, kCameraHeight, kCameraForward});
    // Straight down with yaw 0. This is what makes square 0, at +x and -z, the bottom right
    // corner; another yaw would turn the whole board against the panels.
    cam.transform().set_euler_angles({90, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    camera.near_clip = 0.1f;
    camera.far_clip = 50;
    camera.background = vec4(0.16f, 0.24f, 0.32f, 1);
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({60, -30, 0});
    // Half of full brightness as ambient light keeps faces turned away from the light from going
    // black.
    light.add_component<engine::Light>().ambient = vec3(0.5f);
}

/// Sets the size of a button's text.
void button_text(ui::Button& b, float size) {
    // A button without a "Text" child is left as it is.
    if (engine::Object* t = b.object().find_child("Text"))
        t->get_component<ui::Text>()->font_size = size;
}

ui::Text& label(engine::Object& parent, const std::string& name, const std::string& text,
                ui::Place place, float size, vec4 colour = kLight) {
    auto& t = ui::add_text(parent, name, text, place, size);
    t.color = colour;
    return t;
}

// Lays out one seat's panel around its own centre. c_game_8_city_g and bind_panel find the parts
// by these names, so a renamed child breaks the lookup and not the build.
void build_panel(engine::Object& canvas, int seat) {
    // Counter-clockwise from the bottom left: seat 0 bottom left, 1 bottom right, 2 top right, 3
    // top left.
    const bool right = seat == 1 || seat == 2, top = seat >= 2;
    ui::Place place{{0.5f, 0.5f}, {right ? 492.0f : -492.0f, top ? 182.0f : -182.0f}, {290, 350}};
    engine::Object& panel = ui::add_rect(canvas, "g_" + std::to_string(seat), place).object();
    // The far seats read their panels from the other side of the table. The children turn along,
    // so the layout below is the same for the four seats; turn_far_panels undoes the turn when the
    // option asks for it.
    if (top) panel.transform().set_local_euler_angles({0, 0, 180});
    // Larger than the background by 12 both ways and added before it, so that once active it shows
    // as a frame 6 wide.
    auto& edge = ui::add_picture(panel, "im_edge", {{0.5f, 0.5f}, {0, 0}, {302, 362}},
                                 "texture/white", vec4(1, 0.82f, 0.15f, 1));
    edge.object().set_active(false);
    auto& bg = ui::add_picture(panel, "bg", {{0.5f, 0.5f}, {0, 0}, {290, 350}}, "texture/white",
                               kSeatTints[seat]);
    // The background has to take pointer events, because bind_panel hangs the panel's press
    // handler on it.
    bg.raycast_target = true;
    const vec4 ink{0.15f, 0.13f, 0.18f, 1};
    // The seat colour at three quarters of its brightness, with full alpha, to stand out from the
    // pale tint.
    const vec4 seat_ink = kSeatColours[seat] * vec4(0.75f, 0.75f, 0.75f, 1);
    label(panel, "te_player", std::to_string(seat + 1) + " PLAYER",
          {{0.5f, 0.5f}, {-40, 150}, {190, 32}}, 24, seat_ink);
    label(panel, "te_money", "0", {{0.5f, 0.5f}, {-40, 112}, {200, 40}}, 30, ink);
    label(panel, "te_certi", "", {{0.5f, 0.5f}, {-70, 62}, {140, 28}}, 20, ink);
    label(panel, "te_certi_num", "0", {{0.5f, 0.5f}, {-70, 28}, {140, 36}}, 30, ink);
    auto& paper = ui::add_picture(panel, "g_paper", {{0.5f, 0.5f}, {92, -40}, {80, 34}},
                                  "texture/8/paper", vec4(1));
    paper.object().set_active(false);
    label(panel, "te_golden_info", "", {{0.5f, 0.5f}, {0, -50}, {270, 28}}, 20, ink);
    for (int k = 0; k < 3; ++k) {
        // Three slots 84 wide at x = -92, 0 and 92, which leaves 8 between them.
        auto& slot = ui::add_button(
            panel, "im_golden" + std::to_string(k), "",
            {{0.5f, 0.5f}, {-92.0f + 92.0f * static_cast<float>(k), -112}, {84, 112}});
        slot.object().get_component<ui::Image>()->set_sprite(kGoldenCardTexture);
        // The button's own text is switched off, as "te_title" below takes its place.
        if (engine::Object* t = slot.object().find_child("Text")) t->set_active(false);
        // The title alone, readable; a tap shows the whole card above the slots.
        label(slot.object(), "te_title", "", {{0.5f, 0.5f}, {0, 0}, {80, 104}}, 16, ink);
    }
    // The opened card spans y from -32 to 164 and so ends above the slots, whose top is at -56; a
    // card being shown does not cover the buttons that open it.
    auto& view = ui::add_picture(panel, "g_golden_view", {{0.5f, 0.5f}, {0, 66}, {276, 196}},
                                 kGoldenOpenTexture, vec4(1));
    view.raycast_target = false;
    view.object().set_active(false);
    label(view.object(), "te_title", "", {{0.5f, 0.5f}, {0, 60}, {250, 56}}, 24, ink);
    label(view.object(), "te_info", "", {{0.5f, 0.5f}, {0, -28}, {250, 116}}, 20, ink);
    // The large seat number starts with alpha 0, present but invisible; f_start gives it an opaque
    // colour when the game begins.
    label(panel, "g_info", std::to_string(seat + 1), {{0.5f, 0.5f}, {0, 20}, {200, 150}}, 120,
          kSeatColours[seat])
        .color.w = 0;
}

// Has to run after both build_panel and the adding of c_game_8_city_g: without the component it
// returns and the panel stays deaf, and the children it presses on are taken as present.
void bind_panel(engine::Object& panel) {
    auto* g = panel.get_component<c_game_8_city_g>();
    if (!g) return;
    g->g_paper = panel.find_child("g_paper");
    g->g_info = panel.find_child("g_info");
    engine::Object* bg = panel.find_child("bg");
    auto& handlers = bg->add_component<ui::PointerHandlers>();
    // The handler keeps a Ref and asks it at each press, so a press after the component is gone
    // does nothing instead of reaching through a dangling pointer.
    handlers.on_down.add([r = engine::Ref<c_game_8_city_g>(g)](const engine::PointerEvent&) {
        if (auto* p = r.get()) p->f_press_ui();
    });
    // The slot number travels with the click, so one method serves the three slots.
    for (int k = 0; k < 3; ++k)
        panel.find_child("im_golden" + std::to_string(k))
            ->get_component<ui::Button>()
            ->on_click.add(*g, &c_game_8_city_g::f_press_golden, k);
}

// The dialog for messages with a yes and a no. The texts start empty and are filled by name later.
void build_message_dialog(engine::Object& layer, c_game_8_city& ctl) {
    auto& box = ui::add_picture(layer, "g_info0", {{0.5f, 0.5f}, {0, 0}, {620, 280}},
                                "texture/white", kDialog);
    engine::Object& d = box.object();
    label(d, "te_title", "", {{0.5f, 0.5f}, {0, 98}, {560, 44}}, 30);
    label(d, "te_info", "", {{0.5f, 0.5f}, {0, 14}, {570, 120}}, 24);
    auto& ok = ui::add_button(d, "bu_ok", "OK", {{0.5f, 0.5f}, {-100, -94}, {170, 56}});
    ok.on_click.add(ctl, &c_game_8_city::f_press_ok);
    auto& no = ui::add_button(d, "bu_no", "NO", {{0.5f, 0.5f}, {100, -94}, {170, 56}});
    no.on_click.add(ctl, &c_game_8_city::f_press_no);
    // Alpha 0 hides the picture while the object stays active, so showing it is a matter of
    // colour.
    ui::add_picture(d, "im_double", {{0.5f, 0.5f}, {236, 100}, {128, 64}}, kDoubleSprite,
                    vec4(1, 1, 1, 0));
}

// The purchase dialog: one column per level, with a picture above its button, then the sum and the
// confirming button.
void build_city_dialog(engine::Object& layer, c_game_8_city& ctl) {
    auto& box = ui::add_picture(layer, "g_info1", {{0.5f, 0.5f}, {0, 0}, {700, 470}},
                                "texture/white", kDialog);
    engine::Object& d = box.object();
    label(d, "te_title", "", {{0.5f, 0.5f}, {0, 200}, {520, 44}}, 34);
    label(d, "te_info", "", {{0.5f, 0.5f}, {0, 158}, {620, 30}}, 22);
    for (int k = 0; k < 4; ++k) {
        // Column centres at -246, -82, 82 and 246; buttons 150 wide leave 14 between neighbours.
        const float x = -246.0f + 164.0f * static_cast<float>(k);
        ui::add_picture(d, "im_" + std::to_string(k), {{0.5f, 0.5f}, {x, 72}, {120, 100}},
                        level_sprite(k), vec4(1, 1, 1, 0.5f));
        auto& b =
            ui::add_button(d, "bu_" + std::to_string(k), "", {{0.5f, 0.5f}, {x, -20}, {150, 54}});
        // c_game_8_city::start() reads this colour back into co_buttons as the button's normal
        // colour, so a change made here carries through without a second table.
        b.object().get_component<ui::Image>()->color = kLevelColours[k];
        // k is the building level, in the same order as the price table: 0 land, 1 villa, 2
        // building, 3 hotel.
        b.on_click.add(ctl, &c_game_8_city::F_press_building, k);
    }
    label(d, "te_info1", "", {{0.5f, 0.5f}, {0, -82}, {640, 34}}, 22);
    label(d, "te_gold", "0", {{0.5f, 0.5f}, {0, -130}, {400, 44}}, 34, vec4(1, 0.84f, 0.3f, 1));
    auto& boom = ui::add_picture(d, "im_boom", {{0.5f, 0.5f}, {290, 196}, {80, 56}},
                                 "texture/rounded", vec4(0.9f, 0.15f, 0.15f, 1));
    label(boom.object(), "Text", "X2", {{0.5f, 0.5f}, {0, 0}, {76, 50}}, 30);
    auto& ok = ui::add_button(d, "bu_ok", "", {{0.5f, 0.5f}, {0, -196}, {220, 58}});
    ok.on_click.add(ctl, &c_game_8_city::f_press_bu_ok);
}

void build_dialogs(engine::Object& canvas, c_game_8_city& ctl) {
    // The layer dims the screen but lets touches through to the board: the throw prompt
    // stays on it while the player throws.
    engine::Object& layer = ui::add_filling_rect(canvas, "g_info").object();
    auto& dim = layer.add_component<ui::Image>();
    dim.color = vec4(0, 0, 0, 0.5f);
    dim.raycast_target = false;
    build_message_dialog(layer, ctl);
    build_city_dialog(layer, ctl);
}

void build_card(engine::Object& canvas, c_game_8_city& ctl) {
    engine::Object& card =
        ui::add_rect(canvas, "g_golden", {{0.5f, 0.5f}, {0, 0}, {330, 460}}).object();
    // The card face is a button of its own next to OK; the two report to different methods of the
    // controller.
    auto& im = ui::add_button(card, "im_golden", "", {{0.5f, 0.5f}, {0, 10}, {320, 426}});
    im.object().get_component<ui::Image>()->set_sprite(kGoldenCardTexture);
    if (engine::Object* t = im.object().find_child("Text")) t->set_active(false);
    im.on_click.add(ctl, &c_game_8_city::f_press_golden);
    const vec4 ink{0.3f, 0.2f, 0.05f, 1};
    label(card, "te_title", "", {{0.5f, 0.5f}, {0, 140}, {280, 80}}, 32, ink);
    label(card, "te_info", "", {{0.5f, 0.5f}, {0, 0}, {270, 190}}, 22, ink);
    auto& ok = ui::add_button(card, "bu_ok", "OK", {{0.5f, 0.5f}, {0, -160}, {170, 56}});
    ok.on_click.add(ctl, &c_game_8_city::f_press_golden_ok);
}

void build_options(engine::Object& canvas, c_game_8_city& ctl) {
    // The buttons are the panel's own children, where the options look for them, over a box.
    engine::Object& opt = ui::add_filling_rect(canvas, "g_option").object();
    opt.add_component<ui::Image>().color = vec4(0, 0, 0, 0.7f);
    ui::add_picture(opt, "box", {{0.5f, 0.5f}, {0, 0}, {860, 620}}, "texture/white", kDialog);
    // Despite its name this is the whole "g_option" panel and not the picture "box" above; the
    // controls below become direct children of the panel.
    engine::Object& box = opt;
    using Press = void (c_game_8_city::*)();
    // Indexed by option group and value. The order has to match the button names
    // "bu_s_<group>_<value>", which f_press_start_option uses to colour the chosen one.
    const Press presses[4][2] = {
        {&c_game_8_city::f_press_option_0_0, &c_game_8_city::f_press_option_0_1},
        {&c_game_8_city::f_press_option_1_0, &c_game_8_city::f_press_option_1_1},
        {&c_game_8_city::f_press_option_2_0, &c_game_8_city::f_press_option_2_1},
        {&c_game_8_city::f_press_option_3_0, &c_game_8_city::f_press_option_3_1}};
    for (int g = 0; g < 4; ++g) {
        // Rows at y = 230, 138, 46 and -46; the toggle and the start button follow below at -140
        // and -235.
        const float y = 230.0f - 92.0f * static_cast<float>(g);
        label(box, "te_s_" + std::to_string(g), "", {{0.5f, 0.5f}, {-255, y}, {320, 80}}, 26);
        for (int v = 0; v < 2; ++v) {
            auto& b = ui::add_button(
                box, "bu_s_" + std::to_string(g) + "_" + std::to_string(v), "",
                {{0.5f, 0.5f}, {60.0f + 240.0f * static_cast<float>(v), y}, {224, 64}});
            b.on_click.add(ctl, presses[g][v]);
            button_text(b, 26);
        }
    }
    // The fifth option, group 4, with its sense reversed: on is stored as 0, which f_press_toui
    // takes care of.
    auto& toggle = ui::add_toggle(box, "to_ui", "", {{0.5f, 0.5f}, {0, -140}, {760, 60}}, true);
    toggle.on_value_changed.add(ctl, &c_game_8_city::f_press_toui);
    if (engine::Object* l = toggle.object().find_child("Label"))
        l->get_component<ui::Text>()->color = kLight;
    auto& start = ui::add_button(box, "bu_s_start", "", {{0.5f, 0.5f}, {0, -235}, {260, 72}});
    start.on_click.add(ctl, &c_game_8_city::f_press_start);
    button_text(start, 34);
}

// The developer panel, anchored to the top edge and hidden by start(). With twenty cards the last
// one is centred at 19 + 38 * 19 = 741 and ends at 758, just inside the width of 760.
void build_cheat_panel(engine::Object& canvas, c_game_8_city& ctl) {
    engine::Object& cheat =
        ui::add_rect(canvas, "g_cheat", {{0.5f, 1}, {0, -40}, {760, 60}}).object();
    // Returns a pointer so that the click handler can be attached in the same statement. The
    // buttons are 54 apart from x = 27, so index 13 is centred at 729 and ends at 754.
    auto button = [&](const std::string& name, const std::string& text, int index) {
        return &ui::add_button(
            cheat, name, text,
            {{0, 0.5f}, {27.0f + 54.0f * static_cast<float>(index), 0}, {50, 50}});
    };
    button("bu_cheat0", "T", 0)->on_click.add(ctl, &c_game_8_city::f_press_cheat0);
    // The argument is the direction of the change, -1 down and 1 up.
    button("bu_cheat1", "-", 1)->on_click.add(ctl, &c_game_8_city::f_press_cheat_money, -1);
    button("bu_cheat2", "+", 2)->on_click.add(ctl, &c_game_8_city::f_press_cheat_money, 1);
    for (int s = 0; s < 4; ++s)
        button("bu_cheat" + std::to_string(3 + s), "B" + std::to_string(s + 1), 3 + s)
            ->on_click.add(ctl, &c_game_8_city::f_press_cheat_building, s);
    // The dice buttons take the names and places after the four seat buttons: n = 1 becomes
    // "bu_cheat7" at index 7, n = 6 "bu_cheat12" at index 12.
    for (int n = 1; n <= 6; ++n)
        button("bu_cheat" + std::to_string(6 + n), std::to_string(n), 6 + n)
            ->on_click.add(ctl, &c_game_8_city::f_press_cheat_dice, n);
    button("bu_cheat_position", "X", 13)->on_click.add(ctl, &c_game_8_city::f_press_cheat_position);
    // A row below puts any of the twenty cards on the table.
    for (int card = 0; card < kCards; ++card)
        ui::add_button(cheat, "bu_cheat_golden" + std::to_string(card), std::to_string(card),
                       {{0, 0.5f}, {19.0f + 38.0f * static_cast<float>(card), -52}, {34, 34}})
            .on_click.add(ctl, &c_game_8_city::f_cheat_golden, card);
}

void build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    // The controller comes before the dialogs and options, whose builders attach their buttons to
    // it.
    auto& ctl = canvas.add_component<c_game_8_city>();
    // start() looks for the data component on the controller's own object, so it belongs on the
    // canvas.
    canvas.add_component<c_game_8_city_data>();
    canvas.add_component<shell::c_text>();
    for (int seat = 0; seat < 4; ++seat) {
        build_panel(canvas, seat);
        engine::Object* panel = canvas.find_child("g_" + std::to_string(seat));
        // The component goes on between building and binding: bind_panel gives up on a panel that
        // does not have it yet.
        panel->add_component<c_game_8_city_g>();
        bind_panel(*panel);
        // Four panels are kept here whatever the number of players; remove_unseated_panels later
        // destroys the surplus ones and clears their entries.
        ctl.g_s[static_cast<std::size_t>(seat)] = panel;
    }
    build_card(canvas, ctl);
    build_dialogs(canvas, ctl);
    build_options(canvas, ctl);
    build_cheat_panel(canvas, ctl);
    shell::add_way_back(s);
    // start() hands this component to F_network_scene_start to learn whether the scene runs as a
    // network game.
    ctl.cn = &network::add_game_network(s);
    network::move_chat_to_the_top(ctl.cn->object());
}

}  // namespace

void build_city_scene(engine::Scene& s) {
    // The scope object lives until the function returns, so everything built below falls inside
    // it.
    engine::Scene::BuildScope scope(s);
    engine::Physics::set_gravity(s, {0, -kGravity, 0});
    build_camera_and_light(s);
    // The shared effects at the scale of a board six units across on screen.
    shell::set_effect_unit(s, 3.0f);
    build_board(s);
    build_canvas(s);
}

void add_city(engine::Catalog& catalog) {
    add_city_assets(catalog);
    catalog.add_scene("8", build_city_scene);
    // Messages for this scene go to the c_game_8_city component on the object "Canvas", so the
    // controller has to stay on the canvas and the canvas has to keep that name.
    network::register_receiver(catalog, "8",
                               network::ReceiverLookup::on_object<c_game_8_city>("Canvas"));
}

}  // namespace games::city
