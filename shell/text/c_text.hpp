#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace shell {

/// The localisation component on a scene's main camera: maps a text key to its text in the
/// language of the stored setting "lang". It holds nothing; every call reads the setting anew,
/// so a language change shows in the next text fetched.
struct c_text : engine::Behaviour<c_text> {
    /// The text of a key; "COMING SOON" for a missing key or an unset or unknown language.
    std::string f_text(std::string_view st_name) const;
    /// As above; a null key gives "COMING SOON".
    std::string f_text(const char* st_name) const;
};

}  // namespace shell
