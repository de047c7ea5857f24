// The scene "18": the ring of squares, the knights, the dragon, the fight stage, the die's
// arena, the camera and light, and the interface on "Canvas" (seat panels, info box, card,
// intro, start options, fight buttons, result, shop).
#include "games/board/dice_knight/knight_scene.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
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
#include "engine/render/text_mesh.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "games/board/dice_knight/c_game_18_diceknight.hpp"
#include "games/board/dice_knight/c_game_18_pan.hpp"
#include "games/board/dice_knight/c_game_18_player.hpp"
#include "games/board/dice_knight/knight_assets.hpp"
#include "games/board/dice_knight/knight_layout.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "games/common/force_circle.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/c_common_function.hpp"
#include "shell/common/c_particleTime.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::dice_knight {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// World origin of the board, its ground and the die's arena. The main camera, g_cam_center,
// g_fire, the fight stage and the coin corners are written as world positions round x -1000
// instead of being derived from this constant, so moving the board means moving those as well.
const vec3 kBoardCentre{-1000, 0, 0};
// Indexed by seat 0..3. The knight's trunk, the disc on the seat panel, the disc in the start
// options and the seat's material in ctl.ms read the same entry, which keeps a player's colour the
// same everywhere.
const vec4 kSeatColours[4] = {{0.9f, 0.2f, 0.2f, 1},
                              {0.2f, 0.45f, 0.95f, 1},
                              {0.98f, 0.82f, 0.15f, 1},
                              {0.25f, 0.75f, 0.3f, 1}};
const vec4 kInk{0.12f, 0.1f, 0.14f, 1};
// The default text colour, meant for the dark panels. Text on the pale card and on the coloured
// seat discs has to pass kInk or another dark colour instead.
const vec4 kPaper{1, 0.97f, 0.9f, 1};

// A null parent makes a root object. Position and size are local, so they multiply with the
// parent's scale: the trunk's 0.3 under a knight scaled by 70 comes to 21 world units. No collider
// is added, so anything built here is seen but does not stop the die.
engine::Object& mesh_object(engine::Scene& s, engine::Object* parent, const std::string& name,
                            const char* mesh, vec3 at, vec3 size, vec4 colour) {
    engine::Object& o = s.create(name, parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    o.add_component<engine::MeshFilter>().mesh = s.device().resources().load<engine::Mesh>(mesh);
    o.add_component<engine::MeshRenderer>().material().color = colour;
    return o;
}

/// The x-z centre of square k: from the near right corner leftwards, up the left side, back
/// along the far side and down the right side.
vec2 square_point(int k) {
    // Half the distance between two corner centres: 3.5 * 110 = 385. A side is seven steps of 110,
    // or 770, so the eighth square of a side is the first square of the next one and no corner is
    // placed twice.
    const float h = 3.5f * kSquareSize;
    const float step = kSquareSize;
    const float i = static_cast<float>(k % 7);
    // The side is k / 7 and the place along it k % 7. For k = 10 that is side 1 and i = 3, so x =
    // -385 and z = -385 + 330 = -55. The y of the returned vec2 is the board's z.
    switch (k / 7) {
        case 0:
            return {h - step * i, -h};
        case 1:
            return {-h, -h + step * i};
        case 2:
            return {-h + step * i, h};
        // Takes 21..27; square 27 lands at z = 385 - 660 = -275, one step short of square 0 at
        // -385. Nothing checks the range: 28 would also come here and give the place of square 21,
        // so callers must keep k within 0..27.
        default:
            return {h, h - step * i};
    }
}

// Matches the strings that square_kind returns. Whatever is not named above the last line gets the
// green, and that is how monster squares, the dragon's included, are coloured.
vec4 square_colour(const std::string& kind) {
    if (kind == "start") return {0.95f, 0.9f, 0.5f, 1};
    if (kind == "portal") return {0.55f, 0.4f, 0.9f, 1};
    if (kind == "item") return {0.6f, 0.6f, 0.65f, 1};
    if (kind == "card") return {0.9f, 0.45f, 0.3f, 1};
    return {0.45f, 0.62f, 0.35f, 1};
}

void build_square(engine::Scene& s, engine::Object& board, int k) {
    const std::string kind = square_kind(k);
    // The object's name is its ring index, and the seat spots below are named by seat index, so a
    // square and a spot can be reached by number through their names.
    engine::Object& sq = s.create(std::to_string(k), &board);
    const vec2 at = square_point(k);
    sq.transform().set_local_position({at.x, 0, at.y});
    sq.add_component<engine::MeshFilter>().mesh =
        s.device().resources().load<engine::Mesh>(kSquareMesh);
    auto& r = sq.add_component<engine::MeshRenderer>();
    r.materials = {engine::Material{}, engine::Material{}, engine::Material{}};
    r.materials[0].color = vec4(0.35f, 0.28f, 0.22f, 1);
    // The second of the three material slots carries the colour of the square's kind; the other
    // two are the same on every square.
    r.materials[1].color = square_colour(kind);
    r.materials[2].color = vec4(0.85f, 0.8f, 0.7f, 1);
    // The box runs from y 0 to 7.2 and is 104 wide on a pitch of 110, which leaves a gap of 6
    // between neighbouring squares. The seat spots at 7.5 lie just above its top.
    auto& box = sq.add_component<engine::BoxCollider>();
    box.center = {0, 3.6f, 0};
    box.size = {kSquareSize - 6, 7.2f, kSquareSize - 6};
    // The portal square is left without the tag, which sets it apart from the other 27 when
    // squares are told by tag.
    if (k != kPortalSquare) sq.set_tag("0");
    // The seats' spots sit in the four quarters of the face.
    for (int seat = 0; seat < 4; ++seat) {
        engine::Object& spot = s.create(std::to_string(seat), &sq);
        // Seats 0 and 1 take the near pair of quarters, 2 and 3 the far pair; even seats stand
        // left, odd ones right. Seat 2 gets (-24, 24). build_fighters repeats these offsets to
        // place the knights at the start, so both must change together.
        const float dx = seat % 2 == 0 ? -24.0f : 24.0f, dz = seat < 2 ? -24.0f : 24.0f;
        spot.transform().set_local_position({dx, 7.5f, dz});
    }
    if (kind == "monster") {
        engine::Object& lv = s.create("level", &sq);
        lv.transform().set_local_position({0, 28, -10});
        lv.transform().set_local_euler_angles({60, 0, 0});
        auto& t = lv.add_component<engine::TextMesh>();
        // The dragon's label comes from the default level and not from start_level_of, because the
        // start options can still change it. The default here equals the text the dragon level
        // field starts with.
        t.text = std::to_string(k == kDragonSquare ? kDefaultDragonLevel : start_level_of(k));
        t.character_size = 44;
        t.color = vec4(1, 1, 0.85f, 1);
    }
    engine::Object& arrow =
        mesh_object(s, &sq, "arrow", "mesh/cylinder", {0, 60, 0}, vec3(30), vec4(1, 0.9f, 0.2f, 1));
    // Unlit, so the marker keeps its full yellow whatever the scene's light does.
    arrow.get_component<engine::MeshRenderer>()->material().lit = false;
    // Added last: the square finds its children as it wakes.
    auto& pan = sq.add_component<c_game_18_pan>();
    pan.st_type = kind;
    // price_of gives 0 for squares that are not monster squares, so the field can be filled
    // without a test.
    pan.price = price_of(k);
    // The test keeps monster_kind_of's -1 from being used as an index into kMonsters. The dragon's
    // kind is 4, outside the four side kinds 0..3, so its square is picked out by number first.
    if (kind == "monster")
        pan.monster = k == kDragonSquare ? kDragon : kMonsters[monster_kind_of(k)];
}

void build_board(engine::Scene& s) {
    // The ground is only a picture, with no collider; what the die lands on is the separate floor
    // box below.
    engine::Object& ground =
        mesh_object(s, nullptr, "g_ground", "mesh/box", kBoardCentre + vec3(0, -6, 0),
                    {1000, 10, 1000}, vec4(0.22f, 0.33f, 0.25f, 1));
    (void)ground;
    engine::Object& board = s.create("DiceKnight_pan");
    board.transform().set_position(kBoardCentre);
    for (int k = 0; k < kSquares; ++k)
        build_square(s, board, k);
    // The die's arena: a floor at the board's height and walls round it, hidden with the
    // other colliders while a portal target is chosen.
    engine::Object& colliders = s.create("g_colliders");
    colliders.transform().set_position(kBoardCentre);
    engine::Object& floor = s.create("floor", &colliders);
    floor.transform().set_local_position({0, -100, 0});
    // Centred 100 below the board and 200 thick, so its upper face lies exactly at the board's y
    // of 0. Changing the thickness alone would lift or sink the surface the die rests on.
    floor.add_component<engine::BoxCollider>().size = {1400, 200, 1400};
    // k = 0 and 1 are the walls at +x and -x, 2 and 3 those at +z and -z. Centred at 560 and 200
    // thick, their inner faces stand at 460, just outside the squares, whose outer edge is 385 +
    // 55 = 440. Each is 1400 long, so neighbouring walls overlap at the corners and leave no gap.
    for (int k = 0; k < 4; ++k) {
        engine::Object& wall = s.create("wall", &colliders);
        const bool x_side = k < 2;
        const float sign = k % 2 == 0 ? 1.0f : -1.0f;
        wall.transform().set_local_position(x_side ? vec3(sign * 560, 700, 0)
                                                   : vec3(0, 700, sign * 560));
        wall.add_component<engine::BoxCollider>().size =
            x_side ? vec3(200, 1400, 1400) : vec3(1400, 1400, 200);
    }
    engine::Object& lid = s.create("lid", &colliders);
    // The lid's underside is at 1500 - 100 = 1400, exactly the top of the walls, so the arena is
    // closed. Raising the walls or the lid alone would open a slit or make them overlap.
    lid.transform().set_local_position({0, 1500, 0});
    lid.add_component<engine::BoxCollider>().size = {1400, 200, 1400};
}

// Builds the knight in small units, about one unit to the top of the head, and leaves the scale of
// 70 to build_fighters. Offsets in this function are therefore multiplied by 70 on screen: the
// arrow at 1.5 floats 105 units above the feet.
engine::Object& build_knight(engine::Scene& s, engine::Object& parent, int seat) {
    engine::Object& k = s.create("knight" + std::to_string(seat), &parent);
    k.set_tag("Player");
    engine::Object& body = s.create("body", &k);
    const vec4 colour = kSeatColours[seat];
    mesh_object(s, &body, "trunk", "mesh/capsule", {0, 0.45f, 0}, {0.3f, 0.22f, 0.3f}, colour);
    mesh_object(s, &body, "face", "mesh/sphere", {0, 0.9f, 0}, vec3(0.22f),
                vec4(0.98f, 0.85f, 0.7f, 1));
    engine::Object& arm = s.create("arm", &body);
    arm.transform().set_local_position({0.2f, 0.6f, 0.1f});
    // Local places of the four equipment holders. Entry 0 is relative to the arm, the other three
    // to the body, because the loop below gives them different parents.
    const vec3 slots[4] = {{0, 0, 0.05f}, {-0.4f, 0.55f, 0.05f}, {0, 0.97f, 0}, {0, 0.5f, 0}};
    std::array<engine::Ref<engine::Object>, 4> armours;
    for (int slot = 0; slot < 4; ++slot) {
        // Holder 0 hangs from the arm, so whatever it carries follows the arm when that moves. It
        // is also the one holder that starts with a mesh; the other three are empty until
        // something is put in them.
        engine::Object* holder = slot == 0 ? &arm : &body;
        engine::Object& a = s.create("armor" + std::to_string(slot), holder);
        a.transform().set_local_position(slots[slot]);
        if (slot == 0)
            mesh_object(s, &a, "m", "mesh/box", {0, 0.25f, 0}, {0.05f, 0.5f, 0.08f},
                        vec4(0.75f, 0.78f, 0.84f, 1));
        if (slot == 1) a.transform().set_local_euler_angles({0, 0, 90});
        armours[static_cast<std::size_t>(slot)] = &a;
    }
    mesh_object(s, &k, "arrow", "mesh/sphere", {0, 1.5f, 0}, vec3(0.25f), vec4(1, 0.9f, 0.2f, 1));
    engine::Object& damage = s.instantiate(kDamageTemplate, &k) ? *k.children().back() : k;
    damage.set_name("damage");
    damage.transform().set_local_position({0, 1.3f, 0});
    damage.transform().set_local_scale(vec3(1.0f / 70));
    engine::Object& level = s.create("g_level", &k);
    level.transform().set_local_position({0, 1.35f, 0});
    // Undoes the knight's scale of 70, so the character size of 16 counts in world units. If the
    // scale in build_fighters changes, this divisor and the one for the damage text must follow.
    level.transform().set_local_scale(vec3(1.0f / 70));
    level.transform().set_local_euler_angles({0, 180, 0});
    auto& lt = level.add_component<engine::TextMesh>();
    lt.character_size = 16;
    engine::Object& boom = mesh_object(s, &k, "g_explosion", "mesh/sphere", {0, 0.5f, 0},
                                       vec3(1.2f), vec4(1, 0.5f, 0.1f, 0.5f));
    (void)boom;
    auto& res = s.device().resources();
    // The animator and the player component come after the whole body is built, so children such
    // as g_explosion can already be found by name.
    auto& a = k.add_component<engine::Animator>();
    a.controller = res.load<engine::AnimatorController>(kKnightController);
    auto& f = k.add_component<c_game_18_player>();
    // Hands over the holders in slot order; the index in this array is the same number as in the
    // names armor0..armor3.
    f.g_armors = armours;
    f.g_level = &level;
    f.g_explosion = k.find_child("g_explosion");
    f.a_death = {shell::wav(res, "18/death0")};
    f.a_attack = {shell::wav(res, "18/swing0"), shell::wav(res, "18/swing1")};
    f.a_levelup = shell::wav(res, "18/levelup");
    return k;
}

// Fills ctl.players, which build_panel later dereferences to bind the toggle and hand over the
// widgets. It must therefore run before build_interface.
void build_fighters(engine::Scene& s, c_game_18_diceknight& ctl) {
    engine::Object& mals = s.create("g_mals");
    ctl.g_mals = &mals;
    for (int seat = 0; seat < 4; ++seat) {
        engine::Object& k = build_knight(s, mals, seat);
        const vec2 at = square_point(0);
        const float dx = seat % 2 == 0 ? -24.0f : 24.0f, dz = seat < 2 ? -24.0f : 24.0f;
        // The same point as the seat's spot on square 0, worked out directly. Seat 0 stands at x =
        // -1000 + 385 - 24 = -639 and z = -385 - 24 = -409, with its feet at 7.5.
        k.transform().set_position(kBoardCentre + vec3(at.x + dx, 7.5f, at.y + dz));
        k.transform().set_local_scale(vec3(70));
        ctl.players[static_cast<std::size_t>(seat)] = k.get_component<c_game_18_player>();
    }
    engine::Object* dragon = s.instantiate(kDragon);
    dragon->set_name("g_dragon");
    const vec2 at = square_point(kDragonSquare);
    // Square 21 is the far right corner, so the dragon stands at x = -615, z = 385. It is an
    // object of its own under the scene root and not a child of that square.
    dragon->transform().set_position(kBoardCentre + vec3(at.x, 8, at.y));
    dragon->transform().set_local_scale(vec3(2.2f));
    dragon->transform().set_euler_angles({0, 180, 0});
    ctl.g_dragon = dragon;
    // The fight stage stands before the board, facing the fight camera.
    engine::Object& stage = s.create("g_fight_position");
    // Shifts the stage so that the middle between the knight's spot and the far end of the swing
    // falls on the board's x: the offset is (420 - 100) / 2 = 160, the stage sits at -1160, and
    // the two spots lie at -1260 and -740.
    stage.transform().set_position({-1000 - (kSwingFar + kKnightSpotX) / 2, 100, -300});
    // The floor's local x of 160 is that same midpoint written as a number. It has to be changed
    // by hand if kKnightSpotX or kSwingFar change, or the floor will no longer be centred under
    // the fighters.
    mesh_object(s, &stage, "floor", "mesh/box", {160, -6, 0}, {760, 12, 240},
                vec4(0.4f, 0.32f, 0.25f, 1));
    engine::Object& spot0 = s.create("0", &stage);
    spot0.transform().set_local_position({kKnightSpotX, 0, 0});
    spot0.transform().set_local_euler_angles({0, 90, 0});
    engine::Object& spot1 = s.create("1", &stage);
    // The monster's spot starts at the far end, 520 from the knight. That is beyond the 400 at
    // which hit quality has fallen to 0, so the fight does not open within reach of a good hit.
    spot1.transform().set_local_position({kSwingFar, 0, 0});
    spot1.transform().set_local_euler_angles({0, 90, 0});
    // The swing controller sits on the stage while the spots are its children, so their names "0"
    // and "1" are part of what an animation path or a lookup by name depends on.
    stage.add_component<engine::Animator>().controller =
        s.device().resources().load<engine::AnimatorController>(kSwingController);
    ctl.g_fight_position = &stage;
    engine::Object* hp = s.instantiate(kHpTemplate);
    hp->set_name("g_hp");
    // Made in advance and kept inactive, as is the level template below; the controller receives
    // the references and nothing shows until one is switched on.
    hp->set_active(false);
    ctl.g_hp = hp;
    engine::Object& level = s.create("g_level_template");
    auto& t = level.add_component<engine::TextMesh>();
    t.character_size = 2;
    level.set_active(false);
    ctl.g_level = &level;
}

// The rig g_cam and the main camera are two separate root objects: moving the rig does not carry
// the camera along by parenting.
void build_camera(engine::Scene& s, c_game_18_diceknight& ctl) {
    engine::Object& rig = s.create("g_cam");
    rig.transform().set_position(kBoardCentre);
    ctl.g_cam = &rig;
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({-1000, 1133, -1421});
    // Must follow set_position, since the direction is worked out from where the camera stands.
    // The distance to the board's centre is about 1817, well inside the clip range of 10 to 5000.
    cam.transform().look_at(kBoardCentre);
    auto& camera = cam.add_component<engine::Camera>();
    camera.far_clip = 5000;
    camera.near_clip = 10;
    camera.field_of_view = 40;
    camera.background = vec4(0.12f, 0.16f, 0.22f, 1);
    cam.add_component<shell::c_text>();
    ctl.cam = &camera;
    // Three voices that stay silent until code plays them; without the flag set to false they
    // could sound as the scene opens.
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& centre = s.create("g_cam_center");
    centre.transform().set_position({-1000, 1400, -250});
    ctl.g_cam_center = &centre;
    engine::Object& fire = s.create("g_fire");
    fire.transform().set_position({-1000, 250, -200});
    ctl.g_fire = &fire;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({55, -30, 0});
    light.add_component<engine::Light>().ambient = vec3(0.45f);
}

// Returns the widget so that a caller can adjust it further. Captions laid over a button have
// their raycast_target turned off by the caller, because otherwise they could catch the press
// meant for the button beneath.
ui::Text& text(engine::Object& parent, const std::string& name, const std::string& t,
               ui::Place place, float size, vec4 colour = kPaper) {
    auto& w = ui::add_text(parent, name, t, place, size);
    w.color = colour;
    return w;
}

// With on left false the animator is attached but disabled, so its clip does not run until
// something enables it. The potion flash and the gained-skill text pass true and run from the
// start.
void animated(engine::Object& o, const char* controller, bool on = false) {
    auto& a = o.add_component<engine::Animator>();
    a.controller = o.device().resources().load<engine::AnimatorController>(controller);
    a.set_enabled(on);
}

// Odd seats sit on the right and seats 2 and 3 at the top. Seat 3 is anchored at (1, 1) and moved
// by (-165, -88); with half sizes of 160 and 83 the panel keeps a margin of 5 from both screen
// edges.
void build_panel(engine::Object& parent, c_game_18_diceknight& ctl, int seat) {
    const bool right = seat % 2 == 1, top = seat >= 2;
    ui::Place place{{right ? 1.0f : 0.0f, top ? 1.0f : 0.0f},
                    {right ? -165.0f : 165.0f, top ? -88.0f : 88.0f},
                    {320, 166}};
    engine::Object& p = ui::add_rect(parent, "g_" + std::to_string(seat), place).object();
    // Six units larger than the backing on every side and added before it, so the backing covers
    // its middle and just a thin frame is left to see.
    ui::add_picture(p, "im_edge", {{0.5f, 0.5f}, {0, 0}, {332, 178}}, "texture/white",
                    vec4(1, 0.85f, 0.2f, 1));
    ui::add_picture(p, "im_back", {{0.5f, 0.5f}, {0, 0}, {320, 166}}, "texture/white",
                    vec4(0.1f, 0.09f, 0.13f, 0.9f));
    ui::add_picture(p, "seat", {{0, 1}, {22, -22}, {30, 30}}, "texture/circle", kSeatColours[seat]);
    text(p, "te_seat", std::to_string(seat + 1) + "P", {{0, 1}, {22, -22}, {30, 30}}, 16, kInk);
    text(p, "lv", "Lv", {{0, 1}, {56, -22}, {30, 28}}, 16);
    auto& level =
        text(p, "te_level", "1", {{0, 1}, {84, -22}, {30, 28}}, 20, vec4(1, 0.9f, 0.4f, 1));
    ui::add_picture(p, "coin", {{0, 1}, {120, -22}, {22, 22}}, kCoinSprite, vec4(1));
    auto& money =
        text(p, "te_money", "300", {{0, 1}, {178, -22}, {90, 28}}, 22, vec4(1, 0.85f, 0.3f, 1));
    money.alignment = engine::TextAlign::MiddleLeft;
    money.object().transform().set_local_position(money.object().transform().local_position());
    engine::Object& gold = ui::add_rect(p, "g_gold", {{0, 1}, {160, -56}, {300, 36}}).object();
    // Two rows of 21 coins, the second shifted by half a step so that the rows interlock. Coin 25
    // is the fifth of the second row: x = -143 + 40 + 5 = -98, y = -8. The names run 0..41 in that
    // order, so a count of coins can be shown by going through them.
    for (int i = 0; i < 42; ++i) {
        const float x = -143.0f + 10.0f * static_cast<float>(i % 21) + (i / 21 == 1 ? 5.0f : 0.0f);
        const float y = i / 21 == 0 ? 8.0f : -8.0f;
        ui::add_picture(gold, std::to_string(i), {{0.5f, 0.5f}, {x, y}, {14, 14}}, kCoinSprite,
                        vec4(1));
    }
    ui::add_picture(p, "hp_back", {{0, 1}, {110, -88}, {200, 14}}, "texture/white",
                    vec4(0.3f, 0.1f, 0.1f, 1));
    auto& hp = ui::add_picture(p, "hp", {{0, 1}, {10, -88}, {200, 14}}, "texture/white",
                               vec4(0.2f, 0.85f, 0.3f, 1));
    // With the pivot on the left edge, the bar's x of 10 is its left end, which matches the
    // backing centred at 110 and 200 wide. The bar then shortens towards the left; with a centred
    // pivot it would shrink from both ends. The experience bar below works the same way.
    hp.object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
    ui::add_picture(p, "ex_back", {{0, 1}, {110, -104}, {200, 8}}, "texture/white",
                    vec4(0.15f, 0.15f, 0.3f, 1));
    auto& ex = ui::add_picture(p, "ex", {{0, 1}, {10, -104}, {200, 8}}, "texture/white",
                               vec4(0.4f, 0.7f, 1, 1));
    ex.object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
    auto& potion = ui::add_button(p, "bu_potion", "", {{1, 1}, {-48, -96}, {56, 56}});
    potion.object().get_component<ui::Image>()->set_sprite(kPotionSprite);
    // The seat is bound into the call, so one method serves all four panels and learns whose
    // potion was pressed.
    potion.on_click.add(ctl, &c_game_18_diceknight::F_press_health, seat);
    auto& count = text(potion.object(), "te_item_health", "5", {{1, 0}, {-8, 10}, {30, 22}}, 18);
    count.raycast_target = false;
    auto& flash =
        ui::add_picture(potion.object(), "g_item_health_ani", {{0.5f, 0.5f}, {0, 0}, {56, 56}},
                        kPotionSprite, vec4(1, 1, 1, 0.8f));
    animated(flash.object(), kFadeController, true);
    auto& use = text(p, "g_use", "!", {{1, 1}, {-86, -80}, {20, 30}}, 26, vec4(1, 0.3f, 0.3f, 1));
    use.raycast_target = false;
    auto& toggle = ui::add_toggle(p, "t_autolife", "", {{0, 0}, {80, 22}, {150, 30}}, true);
    // Bound to the knight itself and not to the controller, unlike the buttons, so the seat needs
    // no argument. This is one of the places that need ctl.players to be filled already.
    toggle.on_value_changed.add(*ctl.players[static_cast<std::size_t>(seat)],
                                &c_game_18_player::F_change_autolife);
    if (engine::Object* label = toggle.object().find_child("Label"))
        if (auto* t = label->get_component<ui::Text>()) t->font_size = 16, t->color = kPaper;
    // The shop panel is called g_item too, so a search by that name over the whole scene could
    // find any of five objects. Use the knight's g_item field for this one and the controller's
    // for the shop.
    auto& pass = ui::add_button(p, "g_item", "", {{0, 0}, {200, 24}, {48, 32}});
    pass.object().get_component<ui::Image>()->set_sprite(kPassSprite);
    pass.on_click.add(ctl, &c_game_18_diceknight::F_press_item_freelocation, seat);
    auto& hint =
        text(p, "g_use_item", "◀", {{0, 0}, {240, 24}, {30, 30}}, 22, vec4(1, 0.85f, 0.2f, 1));
    hint.raycast_target = false;
    // "OUT" or "WIN!" across the panel once the knight is out of the game or has won it.
    auto& state = text(p, "te_state", "", {{0.5f, 0.5f}, {40, 10}, {200, 70}}, 56);
    state.raycast_target = false;
    state.object().set_active(false);
    // The animator is put on the whole panel and stays disabled, so the panel keeps its normal
    // look until it is enabled.
    animated(p, kPanelOutController);
    // Gives the knight direct references to the widgets of its own panel. te_money, g_gold and
    // te_state get no field here, so their names under f.ui are the handle left for reaching them;
    // rename them with care.
    auto& f = *ctl.players[static_cast<std::size_t>(seat)];
    f.ui = &p;
    f.g_ui_hp = &hp.object();
    f.g_ui_ex = &ex.object();
    f.g_use = &use.object();
    f.g_item = &pass.object();
    f.g_use_item = &hint.object();
    f.te_level = &level;
    f.te_item_health = &count;
    f.g_item_health_ani = &flash.object();
}

// One box serves for many messages: picture, title and body are handed to the controller, which
// fills them in. Its OK and NO call the same two methods as the buttons on the card, so those
// methods have to tell from the current phase what is being answered.
engine::Object& build_info(engine::Object& root, c_game_18_diceknight& ctl) {
    auto& box = ui::add_picture(root, "g_info", {{0.5f, 0.5f}, {0, 30}, {600, 280}},
                                "texture/white", vec4(0.1f, 0.09f, 0.13f, 0.92f), true);
    engine::Object& b = box.object();
    auto& pic = ui::add_picture(b, "im", {{0, 0.5f}, {90, 30}, {130, 130}}, kKnightIcon, vec4(1));
    auto& title =
        text(b, "te_title", "", {{0.5f, 1}, {70, -50}, {420, 50}}, 30, vec4(1, 0.88f, 0.4f, 1));
    auto& body = text(b, "te_info", "", {{0.5f, 0.5f}, {70, 10}, {420, 110}}, 24);
    ui::add_button(b, "bu_ok", "OK", {{0.5f, 0}, {-90, 44}, {160, 56}})
        .on_click.add(ctl, &c_game_18_diceknight::F_press_ok);
    auto& no = ui::add_button(b, "bu_no", "NO", {{0.5f, 0}, {90, 44}, {160, 56}});
    no.on_click.add(ctl, &c_game_18_diceknight::F_press_no);
    ctl.g_info = &b;
    // NO is kept as a separate object so that it can be switched off for a message that has
    // nothing to refuse.
    ctl.g_info_no = &no.object();
    ctl.g_info_image = &pic;
    ctl.g_info_title = &title;
    ctl.g_info_te = &body;
    return b;
}

void build_card(engine::Object& root, c_game_18_diceknight& ctl) {
    engine::Object& g = ui::add_filling_rect(root, "g_golden").object();
    ui::add_picture(g, "dim", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}, "texture/white",
                    vec4(0, 0, 0, 0.5f), true);
    auto& back = ui::add_button(g, "im_golden", "", {{0.5f, 0.5f}, {0, 0}, {240, 340}});
    back.object().get_component<ui::Image>()->set_sprite(kCardBackSprite);
    // Pressing the card's back moves the phase on. The bound text has to match the phase name
    // exactly, as it is compared or stored as a string and no compiler checks it.
    back.on_click.add(ctl, &c_game_18_diceknight::F_press_change_phase, std::string("Card_Open"));
    animated(back.object(), kCardController);
    // Added after the back and larger than it, so the face covers the back whenever both are
    // active; which one is to be seen is left to the controller.
    auto& card = ui::add_picture(g, "im_card", {{0.5f, 0.5f}, {0, 0}, {420, 380}}, "texture/white",
                                 vec4(0.98f, 0.94f, 0.82f, 1), true);
    text(card.object(), "te_title", "", {{0.5f, 1}, {0, -50}, {380, 60}}, 32,
         vec4(0.55f, 0.12f, 0.14f, 1));
    text(card.object(), "te_info", "", {{0.5f, 0.5f}, {0, 10}, {380, 170}}, 24, kInk);
    ui::add_button(card.object(), "bu_ok", "OK", {{0.5f, 0}, {-90, 44}, {150, 56}})
        .on_click.add(ctl, &c_game_18_diceknight::F_press_ok);
    ui::add_button(card.object(), "bu_no", "NO", {{0.5f, 0}, {90, 44}, {150, 56}})
        .on_click.add(ctl, &c_game_18_diceknight::F_press_no);
    ctl.g_golden = &g;
}

void build_fight_ui(engine::Object& root, c_game_18_diceknight& ctl) {
    engine::Object& buttons =
        ui::add_rect(root, "g_fight_button", {{0.5f, 0}, {0, 100}, {600, 140}}).object();
    // Centres at x = -225, -75, 75 and 225. The handler receives n from 0, while the caption
    // counts from 1: the third button reads "Skill3" and passes 2. Chain codes know the buttons
    // 1..3, so button 0 opens no chain.
    for (int n = 0; n < 4; ++n) {
        auto& b = ui::add_button(
            buttons, std::to_string(n), "",
            {{0.5f, 0.5f}, {-225.0f + 150.0f * static_cast<float>(n), 0}, {120, 120}});
        b.object().get_component<ui::Image>()->set_sprite("texture/circle");
        b.object().get_component<ui::Image>()->color = vec4(0.25f, 0.2f, 0.35f, 1);
        b.on_click.add(ctl, &c_game_18_diceknight::F_press_fight_button, n);
        // 136 across round a button of 120, so 8 units show on each side. The radial fill lets the
        // fill amount sweep round the circle, which turns the ring into a countdown; its animator
        // stays off until the ring is lit.
        auto& ring = ui::add_picture(b.object(), "ring", {{0.5f, 0.5f}, {0, 0}, {136, 136}},
                                     kRingSprite, vec4(1, 0.85f, 0.2f, 1));
        ring.fill_method = ui::FillMethod::Radial360;
        animated(ring.object(), kRingController);
        text(b.object(), "text_skill", "Skill" + std::to_string(n + 1),
             {{0.5f, 0.5f}, {0, 0}, {110, 40}}, 22)
            .raycast_target = false;
        ctl.g_fight_buttons[static_cast<std::size_t>(n)] = &b.object();
    }
    ctl.g_fight_button = &buttons;
    auto& result = ui::add_picture(root, "g_fight_result", {{0.5f, 0.5f}, {0, 20}, {520, 330}},
                                   "texture/white", vec4(0.1f, 0.09f, 0.13f, 0.94f), true);
    engine::Object& r = result.object();
    text(r, "0", "", {{0.5f, 1}, {0, -50}, {460, 40}}, 26, vec4(1, 0.85f, 0.3f, 1));
    text(r, "1", "", {{0.5f, 1}, {0, -95}, {460, 40}}, 26, vec4(0.5f, 0.8f, 1, 1));
    // Line "2" is a picture with its number in a child named "Text", whereas "0", "1" and "3" are
    // texts themselves. Code that fills the result has to go one level deeper for this one.
    auto& two = ui::add_picture(r, "2", {{0.5f, 1}, {-40, -140}, {40, 40}}, kPotionSprite, vec4(1));
    text(two.object(), "Text", "", {{1, 0.5f}, {40, 0}, {80, 40}}, 26);
    text(r, "3", "", {{0.5f, 0.5f}, {0, -40}, {480, 70}}, 22);
    ui::add_button(r, "bu_ok", "OK", {{0.5f, 0}, {0, 44}, {160, 56}})
        .on_click.add(ctl, &c_game_18_diceknight::F_press_fight_result);
    animated(r, kPopController);
    ctl.g_fight_result = &r;
    auto& info = ui::add_picture(root, "g_fight_info", {{0.5f, 0.5f}, {0, 200}, {420, 80}},
                                 "texture/white", vec4(0, 0, 0, 1));
    text(info.object(), "Text", "", {{0.5f, 0.5f}, {0, 0}, {400, 70}}, 36, vec4(1));
    animated(info.object(), kFadeController);
    // Here the controller keeps the animator and not the object, since this caption is shown by
    // running its fade.
    ctl.a_fight_info = info.object().get_component<engine::Animator>();
    auto& skill = text(root, "g_gain_skill", "", {{0.5f, 0.5f}, {0, 140}, {600, 60}}, 40,
                       vec4(1, 0.9f, 0.3f, 1));
    animated(skill.object(), kFadeController, true);
    ctl.g_gain_skill = &skill.object();
}

void build_shop(engine::Object& root, c_game_18_diceknight& ctl) {
    auto& panel = ui::add_picture(root, "g_item", {{0.5f, 0.5f}, {0, 0}, {1040, 600}},
                                  "texture/white", vec4(0.12f, 0.1f, 0.15f, 0.97f), true);
    engine::Object& g = panel.object();
    text(g, "itemshop", "", {{0.5f, 1}, {0, -34}, {600, 50}}, 34, vec4(1, 0.85f, 0.35f, 1));
    auto& list =
        ui::add_scroll_list(g, "Scroll View", {{0, 0.5f}, {310, -20}, {580, 500}}, 20 * 110.0f);
    if (auto* track = list.object().get_component<ui::Image>())
        track->color = vec4(0.08f, 0.07f, 0.1f, 1);
    engine::Object& content = list.content.get(list.object())->object();
    // Counts on across the columns, so cell = 20 * l + (i - 1). Column 2, row 5 gives 44; going
    // back, 44 / 20 = 2 and 44 % 20 + 1 = 5. The handler gets this number alone, so the order of
    // the two loops is part of its meaning.
    int cell = 0;
    for (int l = 0; l < 4; ++l) {
        engine::Object& column =
            ui::add_rect(content, std::to_string(l),
                         {{0, 1}, {75.0f + 140.0f * static_cast<float>(l), -1100}, {130, 2200}})
                .object();
        for (int i = 1; i <= 20; ++i, ++cell) {
            // Row 1 is centred 55 below the top and row 20 at -55 - 2090 = -2145, so the last
            // frame, 54 in half height, ends at -2199, still inside the 2200.
            ui::Place at{{0.5f, 1}, {0, -55.0f - 110.0f * static_cast<float>(i - 1)}, {96, 96}};
            ui::add_picture(column, "frame" + std::to_string(i),
                            {at.anchor, at.position, {108, 108}}, "texture/white",
                            vec4(0.3f, 0.28f, 0.35f, 1));
            auto& b = ui::add_button(column, std::to_string(i), "", at);
            b.object().get_component<ui::Image>()->set_sprite(item_sprite_path(item_name(l, i)));
            b.on_click.add(ctl, &c_game_18_diceknight::F_press_itemslot, cell);
            // The button's built-in label is hidden because the price is written to a text of its
            // own, tx_price, at the lower edge.
            if (engine::Object* t = b.object().find_child("Text")) t->set_active(false);
            auto& edge = ui::add_picture(b.object(), "edge", {{0.5f, 0.5f}, {0, 0}, {104, 104}},
                                         "texture/ui/screen_edge", vec4(0, 0, 0, 1));
            // Moved to the front of the sibling list so that it is drawn before the button's other
            // children and does not cover the price.
            edge.object().set_as_first_sibling();
            text(b.object(), "tx_price", "", {{0.5f, 0}, {0, 12}, {96, 24}}, 18,
                 vec4(1, 0.9f, 0.4f, 1))
                .raycast_target = false;
        }
    }
    // The picture, price and info texts on the right form the detail view of the chosen item. They
    // start without content and are found by name, since the controller is given just the panel.
    ui::add_picture(g, "Image", {{1, 1}, {-220, -170}, {150, 150}}, "texture/ui/screen_edge",
                    vec4(1));
    text(g, "itemprice", "", {{1, 1}, {-220, -270}, {300, 40}}, 28, vec4(1, 0.85f, 0.3f, 1));
    text(g, "iteminfo", "", {{1, 1}, {-220, -315}, {380, 40}}, 22);
    auto& buy = ui::add_button(g, "btn_buy", "", {{1, 1}, {-220, -370}, {200, 56}});
    buy.on_click.add(ctl, &c_game_18_diceknight::F_press_itembuy);
    ui::add_picture(g, "life", {{1, 0}, {-320, 90}, {70, 70}}, kPotionSprite, vec4(1));
    text(g, "lifeprice", "", {{1, 0}, {-250, 90}, {70, 40}}, 26, vec4(1, 0.85f, 0.3f, 1));
    auto& life = ui::add_button(g, "btn_life", "+1", {{1, 0}, {-150, 90}, {100, 56}});
    life.on_click.add(ctl, &c_game_18_diceknight::F_press_itemlife);
    auto& exit = ui::add_button(g, "btn_exit", "X", {{1, 1}, {-40, -40}, {56, 56}});
    exit.on_click.add(ctl, &c_game_18_diceknight::F_press_itemexit);
    ctl.g_item = &g;
}

void build_touch(engine::Object& root, c_game_18_diceknight& ctl) {
    auto& pad = ui::add_picture(root, "g_touch", {{0.5f, 0.5f}, {0, 0}, {1280, 720}},
                                "texture/white", vec4(1, 1, 1, 0.01f), true);
    auto& handlers = pad.object().add_component<ui::PointerHandlers>();
    // The handlers hold a checked reference and not a bare pointer: if the controller is gone when
    // a press or release arrives, the test fails and nothing is called.
    engine::Ref<c_game_18_diceknight> c(&ctl);
    handlers.on_down.add([c](const engine::PointerEvent&) {
        if (c) c->F_press_touch();
    });
    handlers.on_up.add([c](const engine::PointerEvent&) {
        if (c) c->F_up_touch();
    });
    ctl.g_touch = &pad.object();
    // The circle is optional. If the template yields no object, g_circle_a stays unset, and code
    // using it has to allow for that. It hangs from the root and not from the pad, so hiding the
    // pad leaves it alone.
    if (engine::Object* circle =
            root.scene().instantiate(games::common::kForceCircleTemplate, &root)) {
        circle->set_name("g_circle_a");
        if (auto* rt = circle->get_component<ui::RectTransform>())
            rt->anchor_at({0.5f, 0.5f}, {0, 0}, {160, 160});
        ctl.g_circle_a = circle;
    }
}

void build_start(engine::Object& canvas, c_game_18_diceknight& ctl) {
    auto& dim = ui::add_picture(canvas, "g_start_option", {{0.5f, 0.5f}, {0, 0}, {1280, 720}},
                                "texture/white", vec4(0, 0, 0, 0.7f), true);
    engine::Object& o = dim.object();
    text(o, "title", "Dice Knight", {{0.5f, 1}, {0, -90}, {600, 70}}, 52, vec4(1, 0.85f, 0.35f, 1));
    for (int j = 1; j <= 4; ++j) {
        // The four seats stand at x = -300, -100, 100 and 300. j counts from 1 because it is part
        // of the names ("1Player"), hence the j - 1 for the colour.
        const float x = -300.0f + 200.0f * static_cast<float>(j - 1);
        ui::add_picture(o, "seat" + std::to_string(j), {{0.5f, 0.5f}, {x, 100}, {60, 60}},
                        "texture/circle", kSeatColours[j - 1]);
        text(o, std::to_string(j) + "Player", "", {{0.5f, 0.5f}, {x, 50}, {180, 40}}, 24);
    }
    if (ctl.entry < 4) {
    }
    auto& toggle = ui::add_toggle(o, "to_ui", "", {{0.5f, 0.5f}, {0, -10}, {560, 50}}, false);
    toggle.on_value_changed.add(ctl, &c_game_18_diceknight::F_change_ui);
    // Light on the dimmed board, as the other captions.
    if (engine::Object* label = toggle.object().find_child("Label"))
        if (auto* t = label->get_component<ui::Text>()) t->color = kPaper;
    engine::Object& dragon =
        ui::add_rect(o, "g_dragonlevel", {{0.5f, 0.5f}, {0, -80}, {560, 56}}).object();
    text(dragon, "Text", "", {{0, 0.5f}, {150, 0}, {300, 50}}, 24);
    // Starts with the same default as the label over the dragon's square, so the two agree before
    // anything is typed. The box itself takes other text as well; dragon_level_of is what limits
    // it to 1..99, with "0" or an empty field giving no level.
    auto& field = ui::add_input_field(dragon, "in_dragonlevel", std::to_string(kDefaultDragonLevel),
                                      {{1, 0.5f}, {-90, 0}, {140, 50}});
    field.on_value_changed.add(ctl, &c_game_18_diceknight::F_edit_dragonlevel);
    ui::add_button(o, "bu_start", "START", {{0.5f, 0.5f}, {0, -190}, {260, 76}})
        .on_click.add(ctl, &c_game_18_diceknight::F_press_start);
    ctl.g_start_option = &o;
}

void build_intro(engine::Object& canvas, c_game_18_diceknight& ctl) {
    auto& dim = ui::add_picture(canvas, "g_intro", {{0.5f, 0.5f}, {0, 0}, {1280, 720}},
                                "texture/white", vec4(0.02f, 0.02f, 0.05f, 0.92f), true);
    engine::Object& o = dim.object();
    // Six empty lines, from 110 down to 460 below the top edge, named 0..5 for whoever writes the
    // story into them.
    for (int i = 0; i < 6; ++i)
        text(o, std::to_string(i), "",
             {{0.5f, 1}, {0, -110.0f - 70.0f * static_cast<float>(i)}, {1100, 64}}, 26);
    auto& b = ui::add_button(o, "Button", "SKIP", {{0.5f, 0}, {0, 70}, {220, 64}});
    engine::Ref<c_game_18_diceknight> c(&ctl);
    engine::Ref<engine::Object> self(&b.object());
    // A lambda is used because the handler wants the button's own caption, which is looked up at
    // the time of the press. Both references are checked first, so a press that outlives the
    // button or the controller does nothing.
    b.on_click.add([c, self] {
        if (!c || !self) return;
        if (auto* t = self->find_child("Text")->get_component<ui::Text>()) c->F_press_skip(*t);
    });
    ctl.g_intro = &o;
}

// Makes the controller before anything else in the scene, because the other builders store their
// objects in it. The pointer comes back through out.
void build_canvas(engine::Scene& s, c_game_18_diceknight*& out) {
    engine::Object& canvas = ui::add_canvas(s).object();
    auto& ctl = canvas.add_component<c_game_18_diceknight>();
    canvas.add_component<shell::c_common_function>();
    canvas.add_component<shell::c_text>();
    out = &ctl;
}

void build_interface(engine::Object& canvas, c_game_18_diceknight& ctl) {
    engine::Object& g_ui = ui::add_filling_rect(canvas, "g_ui").object();
    engine::Object& bottom = ui::add_filling_rect(g_ui, "01").object();
    engine::Object& top = ui::add_filling_rect(g_ui, "23").object();
    // Seats 0 and 1 go under "01" and seats 2 and 3 under "23", so the lower and the upper pair
    // can each be moved or hidden as one.
    for (int seat = 0; seat < 4; ++seat)
        build_panel(seat < 2 ? bottom : top, ctl, seat);
    engine::Object& rot =
        ui::add_rect(canvas, "g_rot", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}).object();
    ctl.g_rot = &rot;
    // Built first under g_rot, so the full-screen pad lies beneath the panels and buttons that
    // follow. Added later, it would cover them and take their presses.
    build_touch(rot, ctl);
    build_info(rot, ctl);
    build_fight_ui(rot, ctl);
    build_card(rot, ctl);
    build_shop(rot, ctl);
    // Beside the board seen from above, clear of every square.
    auto& portal = ui::add_button(rot, "btn_portal", "OK", {{1, 0.5f}, {-130, 0}, {200, 64}});
    portal.on_click.add(ctl, &c_game_18_diceknight::F_press_selected_pan);
    ctl.btn_portal = &portal.object();
    // The start options and the intro hang from the canvas itself and come last, so they cover the
    // panels and everything under g_rot, with the intro on top. No panel is switched off here;
    // what is visible in which phase is up to the controller.
    build_start(canvas, ctl);
    build_intro(canvas, ctl);
}

void build_coins(engine::Scene& s, c_game_18_diceknight& ctl) {
    // Coins fly from the payer's corner to the receiver's: seat panels, the bank in the middle.
    const vec3 corners[5] = {
        {-1400, 60, -420}, {-600, 60, -420}, {-1400, 60, 420}, {-600, 60, 420}, {-1000, 60, 0}};
    // Builds a grid of five by five: the group's name is the payer, the child's the receiver, with
    // index 4 for the bank as in kBank. The stream from seat 2 to the bank is child "4" of
    // g_coins[2].
    engine::Object& all = s.create("g_coins");
    for (int from = 0; from < 5; ++from) {
        engine::Object& g = s.create(std::to_string(from), &all);
        g.transform().set_position(corners[from]);
        for (int to = 0; to < 5; ++to) {
            engine::Object& fx = s.create(std::to_string(to), &g);
            const vec3 d = corners[to] - corners[from];
            // Payer and receiver are the same on the diagonal, so d is zero and gives no direction
            // to look in; the test skips those. Their speed comes out as 0 too.
            if (glm::length(d) > 1) fx.transform().look_at(corners[from] + d);
            engine::ParticleDescription p;
            p.looping = true;
            p.rate = 30;
            p.lifetime = {0.6f, 0.6f};
            // Distance divided by lifetime, so a coin reaches the receiver just as it expires.
            // From seat 0 to seat 1 the way is 800 and the speed about 1333. Keep the 0.6 equal to
            // the lifetime above; at 30 a second some 18 coins are in the air.
            p.speed = {glm::length(d) / 0.6f, glm::length(d) / 0.6f};
            p.size = {14, 18};
            p.color = vec4(1, 0.8f, 0.2f, 1);
            p.cone_angle = 2;
            fx.add_component<engine::ParticleSystem>(p);
            fx.add_component<shell::c_particleTime>();
        }
        ctl.g_coins[static_cast<std::size_t>(from)] = &g;
    }
}

void load_sounds_and_materials(engine::Scene& s, c_game_18_diceknight& ctl) {
    auto& res = s.device().resources();
    ctl.a_mal_move = shell::wav(res, "18/mal_move");
    ctl.a_get_coin = shell::wav(res, "18/get_coin");
    ctl.a_hits = {shell::wav(res, "18/hit0"), shell::wav(res, "18/hit1"),
                  shell::wav(res, "18/hit2")};
    ctl.a_ajas = {shell::wav(res, "18/aja0"), shell::wav(res, "18/aja1")};
    // One material per seat, held by shared pointer so that several renderers can use the same
    // one.
    for (std::size_t seat = 0; seat < 4; ++seat) {
        auto m = std::make_shared<engine::Material>();
        m->color = kSeatColours[seat];
        ctl.ms[seat] = m;
    }
}

}  // namespace

void build_knight_scene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    // Strong because the world is large: a die dropped from the lid's 1400 takes about 1.1 seconds
    // to reach the floor.
    engine::Physics::set_gravity(s, {0, -2400, 0});
    c_game_18_diceknight* ctl = nullptr;
    // The shared effects at the scale of a ring about two thousand units across on screen.
    shell::set_effect_unit(s, 90.0f);
    // Has to come first: ctl is null until this call sets it, and every later step that takes *ctl
    // relies on it.
    build_canvas(s, ctl);
    build_camera(s, *ctl);
    build_board(s);
    // build_board does not get the controller, so the arena is fetched by name afterwards.
    // Renaming "g_colliders" there has to be matched here.
    ctl->g_colliders = s.find("g_colliders");
    build_fighters(s, *ctl);
    build_coins(s, *ctl);
    load_sounds_and_materials(s, *ctl);
    // After build_fighters, because the panels bind to the knights in ctl->players.
    build_interface(*s.find("Canvas"), *ctl);
    shell::WayBack back = shell::add_way_back(s);
    ctl->g_back = &back.returnmenu.object();
}

// Registers the assets along with the scene, so that the meshes, controllers and templates the
// builder asks for by name are known by the time scene "18" is built.
void add_dice_knight(engine::Catalog& catalog) {
    add_knight_assets(catalog);
    catalog.add_scene("18", build_knight_scene);
}

}  // namespace games::dice_knight
