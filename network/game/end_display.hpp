#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

namespace network {

/// The end display of a networked game scene ("g_game_end" on the network layer, shown in
/// local play too): the banner "g_game_end_banner" whose text "te_game_end" names the winner.
/// The frame shows it with the return button at every end of a game; hidden until then.
struct c_game_end : engine::Behaviour<c_game_end> {
    engine::Ref<engine::Object> g_banner;
    engine::Ref<engine::ui::Text> te_winner;

    /// Shows the banner with the line; an empty line keeps it hidden (the game's own result
    /// panel names the winner).
    void f_show(const std::string& line);
    /// The banner's line while it shows, else empty.
    std::string f_shown() const;
};

/// Adds the end display to the layer (laid out for 1280 x 720, above the return button).
c_game_end& add_game_end(engine::ui::Canvas& layer);

}  // namespace network
