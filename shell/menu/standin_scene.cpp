/*
 * Builds a simple placeholder scene for a game number and registers one such scene per game. The
 * builder lays out picture, title line and coming text and stores the number in c_ui_standin; when
 * that component starts, it fetches the title in the player's language and brings up the return
 * button. The number ties it together: written as a string, it is both the scene's name and the
 * key of the game's text.
 */
#include "shell/menu/standin_scene.hpp"

#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "shell/menu/menu_games.hpp"
#include "shell/menu/menu_pictures.hpp"
#include "shell/menu/scene_find.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/text/c_text.hpp"
#include "shell/text/text_lookup.hpp"

namespace shell {

namespace ui = engine::ui;

// Works through lookups by name, so the objects must have been built before the component starts.
// Without a main camera or its c_text, the title falls back to kComingSoon.
void c_ui_standin::start() {
    engine::Camera* cam = engine::Camera::main(scene());
    c_text* ct = cam ? cam->object().get_component<c_text>() : nullptr;
    // For game 19 the key is "19", and in English the text begins "Memory Cards:" followed by a
    // line break and the rules. That is why the text passes through title_of before it becomes the
    // label.
    std::string title = ct ? ct->f_text(std::to_string(in_game)) : std::string(kComingSoon);
    set_label(find_in_scene(scene(), "te_title"), title_of(title));
    // Nothing to play: the way back is offered at once.
    if (auto* back = find_in_scene(scene(), "g_returnmenu"))
        if (auto* r = back->get_component<c_ui_returnmenu>()) r->f_show_returnbutton();
}

// Lays out the scene without reading any setting; the language comes into play later, in start.
void build_standin_scene(engine::Scene& scene, int game) {
    engine::Object& cam = scene.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.add_component<engine::Camera>();
    // c_ui_standin::start looks for this component on the main camera; without it the title would
    // be the fallback text.
    cam.add_component<c_text>();

    // The canvas component is kept as well as its object, because the return button and back
    // dialog builders take the component.
    ui::Canvas& layer = ui::add_canvas(scene);
    engine::Object& canvas = layer.object();
    auto& background =
        ui::add_filling_rect(canvas, "im_background").object().add_component<ui::Image>();
    // Repeats the values of the menu's kPaper, which is private to the menu scene, so a change of
    // the paper colour has to be made in both places.
    background.color = glm::vec4(0.97f, 0.94f, 0.87f, 1);
    background.raycast_target = false;
    auto& ctl = canvas.add_component<c_ui_standin>();
    // Has to be set before the component starts, as start uses it to choose the title; left at its
    // default it would name game 0.
    ctl.in_game = game;
    ui::add_image(canvas, "im_game_image", {{0.5f, 0.5f}, {0, 150}, {200, 200}})
        .set_sprite(game_picture_path(game));
    // Empty until start finds it by the name "te_title" and fills it.
    ui::add_text(canvas, "te_title", "", {{0.5f, 0.5f}, {0, 10}, {900, 60}}, 48);
    // A developer's stand-in: the fallback line of the text table says the game is coming.
    ui::add_text(canvas, "te_coming", std::string(kComingSoon), {{0.5f, 0.5f}, {0, -60}, {900, 50}},
                 36);
    add_return_button(layer);
    add_back_dialog(layer);
}

void add_standin_games(engine::Catalog& catalog) {
    // The number is captured by value because the builder runs long after the loop variable is
    // gone; a reference would dangle.
    for (int n = 0; n < kGameCount; ++n)
        catalog.add_scene(std::to_string(n), [n](engine::Scene& s) { build_standin_scene(s, n); });
}

}  // namespace shell
