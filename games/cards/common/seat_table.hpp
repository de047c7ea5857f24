#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {
class Object;
class Scene;
namespace ui {
class Text;
}
}  // namespace engine

namespace games::cards {

/// Names a seat's table after its seat: the table takes the seat number as its name, its
/// second material turns gray, and each child gets "_player" + seat behind its name, so the
/// child "bell" of seat 2 is found as "bell_player2" and the table itself as "2".
void f_rename_table(engine::Object& g, const std::string& ss);

/// The seat labels for a number of seats, seat 0 upward: "ex_2_0" and "ex_2_1" for two;
/// "ex_2_0", "ex_4_2" and "ex_4_3" (relabelled "2PLAYER" and "3PLAYER") for three; "ex_4_0" ..
/// "ex_4_3" for four. The labels the count leaves unused are destroyed.
std::vector<engine::Ref<engine::ui::Text>> f_seat_labels(engine::Scene& scene, int entry);

/// The seat objects of a kind (the X marks "ox_2_0" .. by their prefix "ox") chosen as
/// f_seat_labels chooses the labels, seat 0 upward; the unused ones are destroyed.
std::vector<engine::Ref<engine::Object>> f_seat_objects(engine::Scene& scene,
                                                        const std::string& prefix, int entry);

/// Turns a label so that it reads upright for the one player of a device, whichever way its
/// parent is turned for that player's seat.
void f_label_upright(engine::Object& o);

/// The seat a name ends in ("bell_player2" is seat 2), or -1 when it ends in no digit 0..3.
int f_name_seat(const std::string& name);

}  // namespace games::cards
