#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "shell/text/c_text.hpp"

namespace shell {

/// The options: sets the language on first start from the device's, lets the player pick
/// another, and relabels the menu.
struct c_ui_option : engine::Behaviour<c_ui_option> {
    /// The language picker.
    engine::Ref<engine::Object> g_lang;
    /// The object that holds the menu's c_ui_game.
    engine::Ref<engine::Object> g_game;
    /// The text table on the main camera.
    engine::Ref<c_text> ctext;

    /// The first-start language, then the labels.
    void start() override;

    /// Relabels the options and then the rest of the menu in the current language.
    void f_set_lang();
    /// The language buttons: store the language in "lang", then relabel.
    void f_press_english() { f_choose("English"); }
    void f_press_korean() { f_choose("Korean"); }
    void f_press_japan() { f_choose("Japanese"); }
    /// Shows the language picker.
    void f_press_lang();

  private:
    /// Stores the device language where "lang" is unset or holds an old short name, and
    /// English where it names none of the table's languages.
    void f_first_language();
    void f_choose(const char* lang);
};

}  // namespace shell
