// The scene "19": 42 cards in seven columns of six, the four player panels, the turn banner
// over its overlay, the pair mark, the result, the three sound sources, the way back and the
// network layer.
#include "games/cards/memory/memory_scene.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/memory/c_game_19_memory.hpp"
#include "games/cards/memory/memory_assets.hpp"
#include "network/game/game_network_scene.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/relay_receiver.hpp"
#include "shell/common/effects.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/c_common_function.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/text/c_text.hpp"

namespace games::memory {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec4;

namespace {

/// A card's size and the distance between the centres of neighbours, in canvas units.
const vec2 kCardSize{92, 94};
// Leaves gaps of 8 units across and 6 down between cards. The outer columns sit 300 from the
// middle, so the cards end at 346.
const vec2 kCardPitch{100, 100};
// With centres 492 out, a panel spans 367 to 617. It clears the cards' edge at 346 and stays
// inside the canvas's half width of 640.
const vec2 kPanelSize{250, 250};
/// The panels' x distance from the middle and y distance of the upper and lower ones.
constexpr float kPanelX = 492, kPanelY = 178;

// Indexed by seat, so the seat loop in build_panels must not run past these four entries.
const vec4 kSeatTints[4] = {
    {0.98f, 0.78f, 0.78f, 1}, {0.76f, 0.84f, 1, 1}, {1, 0.93f, 0.68f, 1}, {0.76f, 0.94f, 0.78f, 1}};
const vec4 kInk{0.14f, 0.12f, 0.18f, 1};

void build_camera(engine::Scene& s) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    // The effects burst at the world origin, seen above the result panel.
    cam.transform().set_position({0, -3, -10});
    auto& camera = cam.add_component<engine::Camera>();
    camera.background = vec4(0.12f, 0.36f, 0.27f, 1);
    cam.add_component<shell::c_text>();
    // With play_on_awake off, loading the scene starts none of the three sources.
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name).add_component<engine::AudioSource>().play_on_awake = false;
}

// The index becomes the object's name in plain decimal, the same form in which the relay code
// accepts a tapped card ("0" to "41"). Renaming the objects would break that match.
void build_card(engine::Object& group, int index, int slot) {
    // Slot 0 is the top card. 2.5 is the middle of slots 0 to 5, so the centres run from 250 down
    // to -250.
    const vec2 at{0, (2.5f - static_cast<float>(slot)) * kCardPitch.y};
    // Fully transparent: this image gives the button its area, while the visible faces are
    // children that can be scaled without changing it.
    auto& hit = ui::add_image(group, std::to_string(index), {{0.5f, 0.5f}, at, kCardSize}, vec4(0));
    engine::Object& o = hit.object();
    auto& card = o.add_component<c_game_19_memory_card>();
    // Both faces fill the card; the front lies up until the game turns the cards over.
    auto& back = ui::add_picture(o, "back", {{0.5f, 0.5f}, {0, 0}, kCardSize}, kBackSprite);
    // Zero width hides the back without deactivating it, so a turn can be shown by scaling x
    // between 0 and 1.
    back.object().transform().set_local_scale({0, 1, 1});
    auto& front = ui::add_picture(o, "front", {{0.5f, 0.5f}, {0, 0}, kCardSize}, "texture/white");
    auto& count = ui::add_text(o, "text", "", {{0, 1}, {16, -13}, {28, 22}}, 16);
    count.color = vec4(0.98f, 0.95f, 0.8f, 1);
    card.back = &back.object();
    card.front = &front.object();
    card.text = &count;
    o.add_component<ui::Button>().on_click.add(card, &c_game_19_memory_card::F_press_card);
}

void build_cards(engine::Object& canvas) {
    engine::Object& cards = ui::add_filling_rect(canvas, "g_cards").object();
    for (int g = 0; g < kCards / kGroupSize; ++g) {
        // 3 is the middle one of the seven columns, which puts their centres at -300 to 300. A
        // different number of columns needs a different middle here.
        const vec2 at{(static_cast<float>(g) - 3) * kCardPitch.x, 0};
        engine::Object& group =
            ui::add_rect(cards, std::to_string(g), {{0.5f, 0.5f}, at, {kCardSize.x, 600}}).object();
        // Cards are numbered down each column before moving right: card 8 is column 1, slot 2, at
        // x -200 and y 50. Relay messages name cards by this number, so devices must agree on it.
        for (int slot = 0; slot < kGroupSize; ++slot)
            build_card(group, g * kGroupSize + slot, slot);
    }
}

// Odd seats go right and seats from 2 up go below: 0 upper left, 1 upper right, 2 lower left, 3
// lower right.
void build_panel(engine::Object& parent, int seat) {
    const bool right = seat % 2 == 1, lower = seat >= 2;
    const vec2 at{right ? kPanelX : -kPanelX, lower ? -kPanelY : kPanelY};
    engine::Object& o =
        ui::add_rect(parent, std::to_string(seat), {{0.5f, 0.5f}, at, kPanelSize}).object();
    auto& p = o.add_component<c_game_19_memory_player>();
    // Reaches 11 units past the panel on each side, so it shows as a rim around the back.
    auto& fx =
        ui::add_picture(o, "fx", {{0.5f, 0.5f}, {0, 0}, kPanelSize + vec2(22)}, kHighlightSprite);
    auto& back = ui::add_picture(o, "back", {{0.5f, 0.5f}, {0, 0}, kPanelSize}, kPanelSprite,
                                 kSeatTints[seat]);
    auto& title = ui::add_picture(o, "title", {{0.5f, 1}, {0, -52}, {84, 84}}, kTitleSprite);
    // Seats count from 0 but the label counts from 1: seat 0 reads "1 PLAYER".
    auto& name =
        ui::add_text(o, "playername", std::to_string(seat + 1) + " PLAYER",
                     {{0.5f, 1}, {0, -118}, {236, 40}}, 26, engine::TextAlign::MiddleCenter);
    name.color = kInk;
    auto& score = ui::add_text(o, "score", "0", {{0.5f, 0}, {0, 56}, {200, 80}}, 64,
                               engine::TextAlign::MiddleCenter);
    score.color = kInk;
    p.fx = &fx.object();
    p.back = &back;
    p.title = &title;
    p.score = &score;
    // Switched off only after the panel has its reference, through which the highlight can be
    // turned on later.
    fx.object().set_active(false);
}

// Each row of seats has its own parent, so a row can be switched as a whole. Both parents fill the
// canvas, which keeps the panels' offsets measured from the same middle.
void build_panels(engine::Object& canvas) {
    engine::Object& root = ui::add_filling_rect(canvas, "g_ui").object();
    engine::Object& upper = ui::add_filling_rect(root, "g_01").object();
    engine::Object& lower = ui::add_filling_rect(root, "g_23").object();
    for (int seat = 0; seat < 4; ++seat)
        build_panel(seat < 2 ? upper : lower, seat);
}

void build_banner(engine::Object& canvas, c_game_19_memory& ctl) {
    // Covers the full 1280 by 720 canvas, so the tap that F_press_touch waits for need not hit the
    // banner itself.
    auto& touch =
        ui::add_image(canvas, "g_touch", {{0.5f, 0.5f}, {0, 0}, {1280, 720}}, vec4(0, 0, 0, 0.35f));
    touch.object().add_component<ui::Button>().on_click.add(ctl, &c_game_19_memory::F_press_touch);
    // A sibling of the overlay, not its child: hiding one leaves the other showing, so the
    // controller holds both.
    auto& info = ui::add_picture(canvas, "g_info", {{0.5f, 0.5f}, {0, 0}, {940, 130}},
                                 kBannerSprite, vec4(0.1f, 0.09f, 0.14f, 0.92f));
    auto& text = ui::add_text(info.object(), "Text", "", {{0.5f, 0.5f}, {0, 0}, {900, 110}}, 36,
                              engine::TextAlign::MiddleCenter);
    text.color = vec4(1, 0.96f, 0.86f, 1);
    ctl.g_touch = &touch.object();
    ctl.g_info = &info.object();
    ctl.g_info_text = &text;
}

// The animator controller is loaded by its key, so add_memory must have registered the assets
// before the scene is built.
void build_pair_mark(engine::Object& canvas, c_game_19_memory& ctl) {
    auto& mark = ui::add_picture(canvas, "g_o", {{0.5f, 0.5f}, {0, 0}, {300, 300}}, shell::kMarkO);
    mark.object().add_component<engine::Animator>().controller =
        canvas.device().resources().load<engine::AnimatorController>(kPairMarkController);
    ctl.g_o = &mark.object();
}

void build_result(engine::Object& canvas, c_game_19_memory& ctl) {
    // Above the frame's return button, which the end shows in the lower middle.
    auto& panel = ui::add_picture(canvas, "g_result", {{0.5f, 0.5f}, {0, 30}, {820, 200}},
                                  kResultSprite, vec4(0.08f, 0.07f, 0.12f, 0.94f), true);
    auto& text =
        ui::add_text(panel.object(), "Text_color_ani", "", {{0.5f, 0.5f}, {0, 0}, {780, 120}}, 48,
                     engine::TextAlign::MiddleCenter);
    // The animator sits on the text, not the panel, so the colour animation leaves the panel's
    // dark tint alone.
    text.object().add_component<engine::Animator>().controller =
        canvas.device().resources().load<engine::AnimatorController>(kTextColourController);
    ctl.g_result = &panel.object();
}

void build_canvas(engine::Scene& s) {
    engine::Object& canvas = ui::add_canvas(s).object();
    // The controller must sit on the canvas object itself, because add_memory has the relay
    // receiver look for it on "Canvas". It is added before the parts are built, since the builders
    // below store their objects in it.
    auto& ctl = canvas.add_component<c_game_19_memory>();
    canvas.add_component<shell::c_common_function>();
    canvas.add_component<shell::c_text>();
    // Build order sets the layering: the overlay and banner come after the cards and panels so
    // that they lie over them.
    build_cards(canvas);
    build_panels(canvas);
    build_banner(canvas, ctl);
    build_pair_mark(canvas, ctl);
    // The way back draws over the network layer too.
    shell::add_way_back(s);
    build_result(canvas, ctl);
    // The network layer over the game; local play switches it off.
    ctl.cn = &network::add_game_network(s);
}

}  // namespace

void build_memory_scene(engine::Scene& s) {
    // Lives until the function returns, so the camera, the canvas and the effect scale are all set
    // up inside the scope.
    engine::Scene::BuildScope scope(s);
    build_camera(s);
    build_canvas(s);
    // The shared effects at the scale of a table about 12 units tall on screen.
    shell::set_effect_unit(s, 1.2f);
}

void add_memory(engine::Catalog& catalog) {
    add_memory_assets(catalog);
    catalog.add_scene("19", build_memory_scene);
    // The scene name must match the one registered above. Messages arriving in that scene reach
    // the controller, whose f_receive_game sorts them into the deal and the turn's taps.
    network::register_receiver(catalog, "19",
                               network::ReceiverLookup::on_object<c_game_19_memory>("Canvas"));
}

}  // namespace games::memory
