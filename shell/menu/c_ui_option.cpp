/*
 * Applies the player's language to the menu. A choice is stored in "lang" first, then f_set_lang
 * relabels the buttons and passes the change on to c_ui_game and the hearts counter. In start,
 * ctext has to be set before the relabelling that reads it.
 */
#include "shell/menu/c_ui_option.hpp"

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "platform/app/app_services.hpp"
#include "shell/hearts/c_ui_heart.hpp"
#include "shell/menu/c_ui_game.hpp"
#include "shell/menu/scene_find.hpp"
#include "shell/text/first_language.hpp"
#include "shell/text/text_lookup.hpp"

namespace shell {

void c_ui_option::start() {
    engine::Camera* cam = engine::Camera::main(scene());
    ctext = cam ? cam->object().get_component<c_text>() : nullptr;
    f_first_language();
    f_set_lang();
}

void c_ui_option::f_first_language() {
    auto* app = device().service<platform::AppServices>();
    store_first_language(settings(), app ? app->device_language() : "English");
}

void c_ui_option::f_set_lang() {
    // Hiding the picker here covers both the menu's start and a choice just made in it.
    set_shown(g_lang.get(), false);
    auto text = [this](const char* key) {
        return ctext ? ctext->f_text(key) : std::string(kComingSoon);
    };
    set_label(find_below(object(), "bu_lang"), text("bu_lang"));
    // Each string is both the object's name in the scene and its text key, so the two must stay
    // equal.
    for (const char* key : {"bu_heart_charge", "bu_othergame", "bu_Evaluategame"})
        set_label(find_in_scene(scene(), key), text(key));
    if (g_game)
        if (auto* game = g_game->get_component<c_ui_game>()) game->f_set_lang();
    // The title bar's help line too, at once.
    if (auto* heart = scene().find_object_of_type<c_ui_heart>()) heart->f_set_lang();
}

void c_ui_option::f_press_lang() {
    set_shown(g_lang.get(), true);
}

void c_ui_option::f_choose(const char* lang) {
    settings().set_string("lang", lang);
    f_set_lang();
}

}  // namespace shell
