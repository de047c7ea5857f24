#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "games/board/city/city_rules.hpp"

namespace engine {
class Object;
}

namespace games::city {

/// One board square, made from its template at start. It has no behaviour of its own: the
/// controller reads and sets its fields.
struct c_game_8_city_pan : engine::Behaviour<c_game_8_city_pan> {
    /// The square's table row.
    std::vector<int> pro;
    /// The owning seat, or -1 for the bank.
    int in_owner = -1;
    /// The event multiplier of the toll: 1, 2, 4 or 8.
    int in_boom = 1;
    /// The square number.
    int in_idx = -1;
    /// 0 city, 1 corner, 2 golden key.
    int in_type = 0;
    /// Levels 0 (land) .. 3 (hotel) built.
    std::array<bool, 4> bo_building{};
    /// The events hosted here: 0 Olympic Games, 1 World Cup, 2 EXPO.
    std::array<bool, 3> bo_boom{};
    /// The models of the four levels (set in the template).
    std::array<engine::Ref<engine::Object>, 4> g_buildings;
    /// The shown name.
    std::string st_name;

    /// Sets the square up from its row: name, picture, hidden models and badge.
    void f_ready(const std::vector<int>& row);
    /// Hosts (on) or gives up (off) an event.
    void f_boom(int type, bool on);
    /// Shows the picture "texture/..." on the square's second material.
    void f_picture(std::string_view path);
    /// The picture's path, as last set.
    const std::string& picture() const { return picture_; }
    /// Hides or shows the model of a level, when the square has one.
    void f_show_level(int k, bool on);
    /// The toll a visitor pays at the toll factor in_x.
    money f_toll(int in_x) const { return city_toll(pro, bo_building, in_boom, in_x); }
    /// Goes back to the bank: no owner, no levels, the plain picture, every model hidden.
    void f_to_bank();

  private:
    std::string picture_;
};

}  // namespace games::city
