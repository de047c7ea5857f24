#pragma once
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace shell {

/// The text of a key through the localisation component the caller uses: the c_text on its
/// own object, else the one on the main camera; a scene without either reads the table in
/// the stored language directly, which gives the same text.
std::string local_text(const engine::Component& caller, std::string_view key);

/// A seat's label in local play, seat 0 upward: "1 PLAYER", "1 플레이어", "1 プレイヤー".
std::string seat_label(const engine::Component& caller, int seat);

}  // namespace shell
