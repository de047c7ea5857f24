#pragma once
// Colours and labels shared by the parts of the network overlay.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/builders.hpp"
#include "shell/text/c_text.hpp"

namespace network::overlay {

inline constexpr glm::vec4 kDim{0, 0, 0, 0.6f};
inline constexpr glm::vec4 kPanel{0.12f, 0.16f, 0.24f, 0.92f};
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};

/// The text of a key, or the key itself without a localisation.
inline std::string label(const shell::c_text* ct, const std::string& key) {
    return ct ? ct->f_text(key) : key;
}

/// A light text on the overlay's dark panels.
inline engine::ui::Text& add_label(engine::Object& parent, std::string name, std::string text,
                                   engine::ui::Place place, float size,
                                   engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    engine::ui::Text& t =
        engine::ui::add_text(parent, std::move(name), std::move(text), place, size, align);
    t.color = kWhite;
    return t;
}

}  // namespace network::overlay
