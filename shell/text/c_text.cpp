/*
 * Looks up a text key in the language stored under the setting "lang", leaving the search and its
 * fallbacks to text_for. Nothing is cached between calls.
 */
#include "shell/text/c_text.hpp"

#include "engine/core/settings.hpp"
#include "shell/text/text_lookup.hpp"

namespace shell {

// A std::string argument arrives here, for example the game number c_ui_standin passes as a key.
std::string c_text::f_text(std::string_view st_name) const {
    return text_for(st_name, settings().get_string("lang"));
}

// String literals choose this overload, which hands the pointer on unchanged. Without it a null
// key would be turned into a string_view, which is undefined behaviour.
std::string c_text::f_text(const char* st_name) const {
    return text_for(st_name, settings().get_string("lang"));
}

}  // namespace shell
