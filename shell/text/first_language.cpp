/*
 * Makes "lang" usable in two steps: an empty or old short value gives way to the device's
 * language, then whatever name resulted must be one language_named knows.
 */
#include "shell/text/first_language.hpp"

#include <string>

#include "engine/core/settings.hpp"
#include "shell/text/text_lookup.hpp"

namespace shell {

void store_first_language(engine::Settings& settings, std::string_view device_language) {
    std::string lang = settings.get_string("lang");
    if (lang.empty() || lang == "eng" || lang == "kor") {
        lang = device_language;
        settings.set_string("lang", lang);
    }
    // This checks the device's value too: a device reporting "French" on a first start has it
    // stored above, then replaced by "English".
    if (!language_named(lang)) settings.set_string("lang", "English");
}

}  // namespace shell
