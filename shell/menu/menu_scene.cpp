/*
 * Builds the menu as a tree of objects under one canvas and registers it with the catalog as the
 * scene "main". The three controllers go on first; a Menu value then carries references to them
 * through the small builder functions, which bind button clicks directly to controller methods.
 * Panels come before the buttons that open them, because a binding takes the panel's address at
 * the moment it is made. Text that depends on the language or the chosen game is left empty here,
 * and names such as "g_heart" and "bu_heart_charge" are the handles by which other code finds the
 * objects again. Sibling order decides what is drawn on top.
 */
#include "shell/menu/menu_scene.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/common/ui_effects.hpp"
#include "shell/hearts/c_ui_heart.hpp"
#include "shell/menu/c_ui_game.hpp"
#include "shell/menu/c_ui_main.hpp"
#include "shell/menu/c_ui_option.hpp"
#include "shell/menu/menu_games.hpp"
#include "shell/menu/menu_pictures.hpp"
#include "shell/menu/scene_find.hpp"
#include "shell/text/c_text.hpp"
#include "shell/text/text_lookup.hpp"

namespace shell {

namespace {

using engine::Object;
using engine::TextAlign;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Place;
using glm::vec2;
using glm::vec4;

namespace ui = engine::ui;

const vec4 kPaper{0.97f, 0.94f, 0.87f, 1};
// Also fills the language picker, so a new shade changes both the bar and the picker's box.
const vec4 kTitleBar{0.18f, 0.36f, 0.45f, 1};
// At an alpha of 0.55 the menu stays visible behind an open panel at 45 percent of its brightness.
const vec4 kDim{0, 0, 0, 0.55f};
const vec4 kBox{1, 0.99f, 0.96f, 1};
const vec4 kPlay{0.36f, 0.74f, 0.36f, 1};
const vec4 kNet{0.3f, 0.6f, 0.95f, 1};
const vec4 kPlain{0.9f, 0.88f, 0.82f, 1};
// Serves as the text colour on the dark title bar and as the face colour of the language buttons.
const vec4 kLight{1, 1, 1, 1};
const vec4 kHeartBox{0.11f, 0.25f, 0.32f, 1};

/// The hearts counter's step effect in the menu (see add_menu_heart_effect).
constexpr const char* kMenuHeartEffect = "particle/p_heart_menu";

// Both the height of the title bar and the space the game list leaves free at the top come from
// this value, so the list keeps starting where the bar ends.
constexpr float kTitleHeight = 80;

/// Everything the builder wires the buttons to.
struct Menu {
    // These are references, so the components have to exist before a Menu is made and must outlive
    // the building of the scene; the builders write panel pointers into them as they go.
    c_ui_main& main;
    c_ui_option& option;
    c_ui_game& game;
};

// Places a rectangle relative to the middle of its parent, with x growing to the right and y
// upwards. For example, at({-345, 130}, {230, 230}) is a square in the upper left of a panel,
// reaching from x -460 to -230 and from y 15 to 245.
Place at(vec2 position, vec2 size) {
    return {{0.5f, 0.5f}, position, size};
}

// Makes a button with a tinted face and a chosen label size. An empty label still leaves the child
// "Text" in place, and set_label can fill it later through the button's name.
Button& button(Object& parent, const std::string& name, Place place, vec4 colour, float font = 28,
               std::string label = "") {
    Button& b = ui::add_button(parent, name, std::move(label), place);
    b.object().get_component<Image>()->color = colour;
    // The child "Text" is taken for granted, while a child that carries no text widget just keeps
    // its size unchanged.
    if (auto* t = b.object().find_child("Text")->get_component<ui::Text>()) t->font_size = font;
    return b;
}

// Takes a picture for its face instead of a tint and passes an empty label.
Button& icon_button(Object& parent, const char* name, Place place, const char* sprite) {
    Button& b = ui::add_button(parent, name, "", place);
    b.object().get_component<Image>()->set_sprite(sprite);
    return b;
}

/// A hidden full-screen panel that dims and blocks what lies under it, with a box in the middle.
Object& modal_panel(Object& canvas, const char* name, vec2 box_size) {
    // The rectangle fills the canvas and carries the dimming image itself, and that image stays a
    // raycast target, which is what stops clicks from reaching the menu below. The box and the
    // controls are its children, so they are drawn over the dimming and vanish with the panel.
    Object& panel = ui::add_filling_rect(canvas, name).object();
    panel.add_component<Image>().color = kDim;
    ui::add_image(panel, "im_box", at({0, 0}, box_size), kBox);
    return panel;
}

// Gives a panel its closing cross. The panel itself is the bound argument, so one handler serves
// the network, explanation and options panels; the detail panel has its own "bu_back" instead,
// which goes to f_press_back.
void close_button(Menu& m, Object& panel, vec2 box_size) {
    // Half the box size is its upper right corner, and 34 inwards leaves a gap of 6 beside a 56
    // wide icon (34 - 28). For the 740 by 480 network box the centre of the icon is {336, 206}.
    icon_button(panel, "bu_close", at(box_size / 2.0f - vec2(34), {56, 56}), kCloseIcon)
        .on_click.add(m.game, &c_ui_game::F_press_close, &panel);
}

// Builds the bar along the top edge with the network and options buttons. It reads g_network_exp
// and g_option while binding, so both panels must have been built and stored by then; otherwise
// the buttons would be bound to a null panel.
void build_title(Menu& m, Object& canvas) {
    auto& bar = ui::add_image(canvas, "g_title", {}, kTitleBar);
    // The bar is decoration and lets clicks through; the buttons on it have images of their own
    // that receive them.
    bar.raycast_target = false;
    auto& r = *bar.object().get_component<ui::RectTransform>();
    // Both anchors lie on the parent's top edge, from the left corner to the right one, so the bar
    // follows the canvas width while its height stays at 80.
    r.stretch({0, 1}, {1, 1}, {0, -kTitleHeight, 0, 0});
    Button& net =
        button(bar.object(), "button_network", {{0, 0.5f}, {130, 0}, {220, 56}}, kNet, 28);
    ui::add_image(net.object(), "im_badge", {{0, 0.5f}, {24, 0}, {36, 36}})
        .set_sprite(kNetworkBadge);
    net.on_click.add(m.game, &c_ui_game::F_press_show, m.game.g_network_exp.get());
    icon_button(bar.object(), "bu_option", {{1, 0.5f}, {-50, 0}, {60, 60}}, kOptionsIcon)
        .on_click.add(m.game, &c_ui_game::F_press_show, m.main.g_option.get());
}

// Lays out one entry of the game list in a grid five columns wide, filled row by row. The number n
// selects the place, the picture, the object name and the argument of the click.
void build_game_button(Menu& m, Object& list, int n) {
    constexpr vec2 kCell{240, 150};
    // Columns are centred at x -480, -240, 0, 240 and 480; rows start 14 below the top of the list
    // and are 150 high. Game 7 has column 7 % 5 = 2 and row 7 / 5 = 1, so its cell is centred at
    // {0, -239}. The integer division is intended and happens before the cast.
    vec2 centre{-2 * kCell.x + kCell.x * static_cast<float>(n % 5),
                -14 - kCell.y / 2 - kCell.y * static_cast<float>(n / 5)};
    // The picture sits 16 above the centre of the cell to make room for the title. In the example
    // of game 7 its centre is at y -223 and its lower edge at -279.
    Button& b = ui::add_button(list, "bu_game" + std::to_string(n), "",
                               {{0.5f, 1}, centre + vec2(0, 16), {112, 112}});
    b.object().get_component<Image>()->set_sprite(game_picture_path(n));
    Object& title = *b.object().find_child("Text");
    // The label is moved out of the button's face: anchored to the bottom edge and shifted down by
    // 16, its 30 high line starts just under the picture. For game 7 it covers y -280 to -310,
    // still inside the cell, which ends at -314.
    title.get_component<ui::RectTransform>()->anchor_at({0.5f, 0}, {0, -16}, {236, 30});
    title.get_component<ui::Text>()->font_size = 22;
    // The badge is a child of the button and hangs over its upper right corner: 40 wide and
    // centred 4 inside the corner, it sticks out by 16.
    if (is_networked_game(n))
        ui::add_image(b.object(), "Image_network", {{1, 1}, {-4, -4}, {40, 40}})
            .set_sprite(kNetworkBadge);
    // The number is bound by value together with the handler, so a single f_press serves the whole
    // list.
    b.on_click.add(m.game, &c_ui_game::f_press, n);
}

// Builds the choice of how many players take part, with the buttons "bu_1" to "bu_4". They are
// grouped under "g_player", which build_menu_scene hands to c_ui_game so that the group can be
// treated as one object.
void build_player_group(Menu& m, Object& panel) {
    Object& group = ui::add_rect(panel, "g_player", at({-130, -190}, {560, 130})).object();
    ui::add_text(group, "te_player", "", at({-30, 38}, {320, 40}), 28);
    // The count starts at 1 because n is at once the number of players, the label and the bound
    // argument. The centres are x -156, -72, 12 and 96; with a width of 70 that leaves gaps of 14,
    // and the last button ends at 131, clear of "te_player_num", which begins at 145.
    for (int n = 1; n <= 4; ++n)
        button(group, "bu_" + std::to_string(n), at({-240.0f + 84 * n, -24}, {70, 64}), kPlain, 34,
               std::to_string(n))
            .on_click.add(m.game, &c_ui_game::f_press_player_num, n);
    ui::add_text(group, "te_player_num", "", at({190, -24}, {90, 80}), 56);
}

// Builds the panel that describes a chosen game: picture and "bu_detail" on the left, rules on the
// right, player count and start buttons below. The same panel serves every game, so picture and
// texts are created without content. The network panel must already be stored in c_ui_game,
// because one button is bound to it.
Object& build_detail_panel(Menu& m, Object& canvas) {
    constexpr vec2 kBoxSize{980, 600};
    Object& panel = modal_panel(canvas, "g_game_exp", kBoxSize);
    ui::add_image(panel, "im_game_image", at({-345, 130}, {230, 230}));
    button(panel, "bu_detail", at({-345, -30}, {230, 56}), kPlain, 26)
        .on_click.add(m.game, &c_ui_game::f_press_detail);
    // The text covers x -200 to 450 and y -75 to 265. Longer descriptions have to fit above the
    // network button, whose upper edge is at -100.
    auto& exp =
        ui::add_text(panel, "te_game_exp", "", at({125, 95}, {650, 340}), 25, TextAlign::UpperLeft);
    exp.line_spacing = 1.15f;
    build_player_group(m, panel);
    // The pointer is read now and not at the click, so build_network_panel has to run before this
    // function.
    button(panel, "bu_game_network", at({345, -130}, {230, 60}), kNet, 28)
        .on_click.add(m.game, &c_ui_game::F_press_show, m.game.g_network.get());
    // Goes to the handler for a start on this device, while "Button_play" in the network panel has
    // F_press_play_network.
    button(panel, "bu_game_start", at({345, -225}, {230, 80}), kPlay, 36)
        .on_click.add(m.game, &c_ui_game::f_press_bu_game_start);
    icon_button(panel, "bu_back", at(kBoxSize / 2.0f - vec2(34), {56, 56}), kCloseIcon)
        .on_click.add(m.game, &c_ui_game::f_press_back);
    return panel;
}

// Builds the panel where a player sets a nickname and starts a network game. Its title, help text
// and button labels are empty at this point.
Object& build_network_panel(Menu& m, Object& canvas) {
    constexpr vec2 kBoxSize{740, 480};
    Object& panel = modal_panel(canvas, "g_network", kBoxSize);
    // The controls sit in a filling child of their own, while the close button is added to the
    // panel. Hiding "g_network_start" therefore leaves the dimmed box and its close button in
    // place.
    Object& start = ui::add_filling_rect(panel, "g_network_start").object();
    ui::add_text(start, "te_player_network_title", "", at({0, 175}, {600, 50}), 36);
    // The builder returns the input field, so its background is reached through the object it sits
    // on.
    ui::add_input_field(start, "if_nickname", "", at({-110, 75}, {400, 60}))
        .object()
        .get_component<Image>()
        ->color = kPlain;
    button(start, "Button_nickname", at({220, 75}, {220, 60}), kPlain, 24)
        .on_click.add(m.game, &c_ui_game::F_press_nickname);
    ui::add_text(start, "te_player_network_help", "", at({0, -15}, {640, 70}), 24);
    button(start, "Button_play", at({0, -140}, {260, 84}), kPlay, 36)
        .on_click.add(m.game, &c_ui_game::F_press_play_network);
    close_button(m, panel, kBoxSize);
    return panel;
}

// Builds the panel behind the title bar's network button: one paragraph and a close button.
Object& build_network_explanation(Menu& m, Object& canvas) {
    constexpr vec2 kBoxSize{740, 380};
    Object& panel = modal_panel(canvas, "g_network_exp", kBoxSize);
    // The name "Text" matters: the panel has no text widget of its own, so set_label on the panel
    // falls through to the child of this name and fills the paragraph.
    ui::add_text(panel, "Text", "", at({0, -10}, {640, 280}), 28, TextAlign::MiddleCenter);
    close_button(m, panel, kBoxSize);
    return panel;
}

/// The language picker: each language's button shows that language's own name.
Object& build_language_picker(Menu& m, Object& panel) {
    // Reaches from y -150 to 110 in the options box, so it lies over the charge button and the
    // lower ones but stays just clear of "bu_lang", whose lower edge is at 115.
    Object& picker = ui::add_image(panel, "g_lang", at({0, -20}, {380, 260}), kTitleBar).object();
    struct Choice {
        const char* name;
        const char* lang;
        // A pointer to a member of c_ui_option lets the table hold the handler next to the name,
        // so the loop can bind each button the same way.
        void (c_ui_option::*press)();
    };
    // The second column must be a language name that text_for knows, since it selects the column
    // of the text table. Another language needs a row here, a handler in c_ui_option, a
    // translation column and more height in the picker.
    const Choice choices[] = {{"bu_korean", "Korean", &c_ui_option::f_press_korean},
                              {"bu_english", "English", &c_ui_option::f_press_english},
                              {"bu_japanese", "Japanese", &c_ui_option::f_press_japan}};
    // The buttons are centred at y 80, 0 and -80; being 64 high, they are 16 apart and stay within
    // the 260 high box.
    float y = 80;
    for (const Choice& c : choices) {
        Button& b = button(picker, c.name, at({0, y}, {320, 64}), kLight, 30);
        // The language is passed explicitly instead of being read from the setting "lang". For
        // "Japanese" the row "bu_lang" gives 日本語 whatever language is active, so a player who
        // can't read the current language still finds their own.
        b.object().find_child("Text")->get_component<ui::Text>()->text =
            text_for("bu_lang", c.lang);
        b.on_click.add(m.option, c.press);
        y -= 80;
    }
    return picker;
}

// Builds the options panel with the language, hearts, other games and rating buttons. The clicks
// are split between two controllers: the language goes to c_ui_option, other games and rating to
// c_ui_main.
Object& build_options_panel(Menu& m, Object& canvas) {
    constexpr vec2 kBoxSize{580, 480};
    Object& panel = modal_panel(canvas, "g_option", kBoxSize);
    button(panel, "bu_lang", at({0, 150}, {340, 70}), kNet, 32)
        .on_click.add(m.option, &c_ui_option::f_press_lang);
    // Has no handler yet because the hearts component doesn't exist at this point; build_hearts
    // finds the button by this name and binds it.
    button(panel, "bu_heart_charge", at({0, 40}, {340, 64}), kPlain, 28);
    button(panel, "bu_othergame", at({0, -50}, {340, 64}), kPlain, 28)
        .on_click.add(m.main, &c_ui_main::f_press_othergame);
    button(panel, "bu_Evaluategame", at({0, -140}, {340, 64}), kPlain, 28)
        .on_click.add(m.main, &c_ui_main::f_press_Evaluategame);
    // Added after the buttons, the picker is drawn over the ones it overlaps.
    m.option.g_lang = &build_language_picker(m, panel);
    close_button(m, panel, kBoxSize);
    return panel;
}

/// The hearts counter left of the options button, its help line in the middle of the title
/// bar, and the options' charge button bound to it.
void build_hearts(Object& bar, Object& options) {
    // Measured from the right end of the bar, the box covers 280 to 120, and the options button 80
    // to 20, so the two don't touch.
    auto& box = ui::add_image(bar, "g_heart", {{1, 0.5f}, {-200, 0}, {160, 56}}, kHeartBox);
    box.raycast_target = false;
    Object& counter = box.object();
    auto& icon = ui::add_image(counter, "im_heart", {{0, 0.5f}, {34, 0}, {44, 44}});
    icon.set_sprite(kHeartIcon);
    icon.raycast_target = false;
    ui::add_text(counter, "te_heart", "", {{0, 0.5f}, {104, 0}, {100, 50}}, 34).color = kLight;
    auto& help = ui::add_text(bar, "te_help", "", at({-20, 0}, {620, 72}), 20);
    help.color = kLight;
    // The component sits on "g_heart" itself, which is where take_start_heart looks for it. Moving
    // it to another object would send game starts down that function's fallback path.
    c_ui_heart& heart = counter.add_component<c_ui_heart>();
    heart.te_help = &help;
    heart.st_effect = kMenuHeartEffect;
    // The effect is tied to the icon, not to the whole counter; its template is centred on its
    // parent and has the icon's size of 44 by 44.
    heart.g_effect = &icon.object();
    // The result is used without a check, so the options panel passed in must contain a button of
    // this name. That holds because build_options_panel runs first.
    find_below(options, "bu_heart_charge")
        ->get_component<Button>()
        ->on_click.add(heart, &c_ui_heart::f_press_charge);
}

// Adds the version text in the lower right corner and the test badge in the lower left one. They
// join the canvas before the panels are moved to the end, so an open panel covers them.
void build_corner_items(Menu& m, Object& canvas) {
    // Anchored to the lower right corner: 200 wide and centred 110 from the edge, the
    // right-aligned text ends 10 before the border. The string itself is not set here.
    auto& ver = ui::add_text(canvas, "Text_app_ver", "", {{1, 0}, {-110, 18}, {200, 26}}, 18,
                             TextAlign::MiddleRight);
    ver.color = vec4(0.35f, 0.35f, 0.35f, 1);
    Button& test = ui::add_button(canvas, "Image_test_IAP", "", {{0, 0}, {30, 22}, {36, 36}});
    test.object().get_component<Image>()->set_sprite(kTestBadge);
    test.on_click.add(m.game, &c_ui_game::F_press_test_iap);
}

}  // namespace

// Runs in a fixed order: camera and sound, canvas and controllers, panels, then the title bar,
// hearts, game list and corner items that refer to them. Reordering the steps can bind null panels
// or make a lookup by name fail.
void build_menu_scene(engine::Scene& scene) {
    Object& cam = scene.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.add_component<engine::Camera>();
    // The text component belongs on the main camera, the place where a scene's code looks it up.
    cam.add_component<c_text>();
    // The source is created silent, so loading the menu doesn't start a sound.
    scene.create("as0").add_component<engine::AudioSource>().play_on_awake = false;

    Object& canvas = ui::add_canvas(scene).object();
    // The background is the first child of the canvas and therefore lies under everything added
    // after it. It is no raycast target, so it can't swallow clicks.
    auto& background =
        ui::add_filling_rect(canvas, "im_background").object().add_component<Image>();
    background.color = kPaper;
    background.raycast_target = false;
    // Members in braces are initialised from left to right, so c_ui_main and c_ui_option are on
    // the canvas before "g_game" is made. That object fills the canvas below the title bar and is
    // also the parent of the game buttons.
    Menu m{canvas.add_component<c_ui_main>(), canvas.add_component<c_ui_option>(),
           ui::add_filling_rect(canvas, "g_game", {0, 0, 0, kTitleHeight})
               .object()
               .add_component<c_ui_game>()};
    m.option.g_game = &m.game.object();

    // The panels exist before the buttons that open them are bound.
    Object& network = build_network_panel(m, canvas);
    // Two controllers keep the same panel. c_ui_game::g_network must be set before
    // build_detail_panel, which binds a button to it.
    m.game.g_network = m.main.g_network = &network;
    Object& explanation = build_network_explanation(m, canvas);
    // Needed by build_title, whose network button opens this panel.
    m.game.g_network_exp = &explanation;
    // Read by build_title for the options button and by build_hearts for the charge button, so it
    // has to be stored before either runs.
    m.main.g_option = &build_options_panel(m, canvas);
    Object& detail = build_detail_panel(m, canvas);
    // Both controllers refer to one detail panel; replacing it later would mean updating both
    // fields.
    m.game.g_exp = m.main.g_game_exp = &detail;
    m.game.g_player = detail.find_child("g_player");

    // Creates "g_title", which the next step looks up and uses without a check.
    build_title(m, canvas);
    build_hearts(*canvas.find_child("g_title"), *m.main.g_option);
    // The buttons become children of the list object and not of the canvas, so moving the panels
    // behind them in sibling order covers the whole list at once.
    for (int n = 0; n < kGameCount; ++n)
        build_game_button(m, m.game.object(), n);
    build_corner_items(m, canvas);

    // Drawing order: the list under the panels, the options on top of everything.
    for (Object* o : {&detail, &network, &explanation, m.main.g_option.get()})
        o->set_as_last_sibling();
    // The options start hidden and are opened by the title bar's button. This comes last because
    // the panel was still needed for binding and ordering above.
    m.main.g_option->set_active(false);
}

namespace {

/// The shared "particle/p_heart" bursts in the world, where the menu's canvas covers it; the
/// menu's step effect is a heart over the counter's icon that swells, fades and removes itself.
void add_menu_heart_effect(engine::Catalog& catalog) {
    // The template captures nothing and takes the device from the object being built, because at
    // registration there is only a catalog and no scene whose resources could be used. The image
    // ignores clicks, so a burst can't block what lies below it.
    catalog.add_template(kMenuHeartEffect, [](Object& root) {
        root.add_component<ui::RectTransform>().anchor_at({0.5f, 0.5f}, {0, 0}, {44, 44});
        auto& image = root.add_component<Image>();
        image.set_sprite(kHeartIcon);
        image.raycast_target = false;
        root.add_component<engine::Animator>().controller =
            root.scene().device().resources().load<engine::AnimatorController>(kItemLifeController);
        // Gone when the half-second pop has played.
        root.add_component<c_autodestroy>().in_n = 30;
    });
}

}  // namespace

// Only registers builders and pictures; the menu's objects are made when the scene "main" is
// built.
void add_menu(engine::Catalog& catalog) {
    catalog.add_scene("main", build_menu_scene);
    add_menu_heart_effect(catalog);
    add_menu_pictures(catalog);
}

}  // namespace shell
