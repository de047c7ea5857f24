#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.hpp"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace games::cards {

/// The two table templates that every seat count is laid from: a half table whose template
/// turns it to the near half of the screen, and a quarter whose template turns it to the
/// near left quarter.
struct seat_table_templates {
    std::string half;
    std::string quarter;
};

/// How one seat's table is made from the templates: which one, whether it keeps the
/// template's rotation, and the mirror of its local x and z.
struct seat_table_plan {
    bool half = true;
    bool template_rotation = true;
    bool mirror_x = false;
    bool mirror_z = false;
};

/// The tables of each seat for a number of seats, seat 0 first: two seats a half each (the
/// second without the template's turn, so on the far half); three seats the near half and the
/// quarter mirrored to the far right (x and z) and the far left (x); four seats the quarter
/// and its mirrors to the near right (z), the far right (x and z) and the far left (x).
std::vector<seat_table_plan> f_seat_table_plans(int entry);

/// Makes the seat tables for a number of seats at the centre, each named after its seat by
/// f_rename_table; answers them by seat (an entry stays empty when its template is missing).
std::vector<engine::Ref<engine::Object>> f_make_seat_tables(engine::Scene& scene, int entry,
                                                            const seat_table_templates& t,
                                                            glm::vec3 centre);

}  // namespace games::cards
