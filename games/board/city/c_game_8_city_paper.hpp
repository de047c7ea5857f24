#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace games::city {

/// One flying banknote under "Canvas", moving in screen pixels and destroyed on arrival.
struct c_game_8_city_paper : engine::Behaviour<c_game_8_city_paper> {
    /// "move" while it flies.
    std::string phase;

    /// Sends the note from where it stands to a screen point; a note already there goes at
    /// once.
    void f_move(glm::vec2 target);
    void update() override;

  private:
    void arrive();
    glm::vec2 target_{0};
    glm::vec2 step_{0};
    glm::ivec2 direction_{0};
};

}  // namespace games::city
