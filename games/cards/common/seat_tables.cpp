/*
 * Lays a game's tables by turning each seat's plan into an instance of the half or quarter
 * template, placed, turned and mirrored, then named after its seat. The position of a plan in the
 * list is the seat number, and the returned list keeps the same order.
 */
#include "games/cards/common/seat_tables.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "games/cards/common/seat_table.hpp"

namespace games::cards {

std::vector<seat_table_plan> f_seat_table_plans(int entry) {
    if (entry <= 2) return {{true, true, false, false}, {true, false, false, false}};
    if (entry == 3)
        return {{true, true, false, false}, {false, true, true, true}, {false, true, true, false}};
    return {{false, true, false, false},
            {false, true, false, true},
            {false, true, true, true},
            {false, true, true, false}};
}

std::vector<engine::Ref<engine::Object>> f_make_seat_tables(engine::Scene& scene, int entry,
                                                            const seat_table_templates& t,
                                                            glm::vec3 centre) {
    std::vector<engine::Ref<engine::Object>> tables;
    const std::vector<seat_table_plan> plans = f_seat_table_plans(entry);
    for (std::size_t seat = 0; seat < plans.size(); ++seat) {
        const seat_table_plan& p = plans[seat];
        engine::Object* table = scene.instantiate(p.half ? t.half : t.quarter);
        tables.emplace_back(table);
        // The empty entry is already stored, so later seats keep their index.
        if (!table) continue;
        table->transform().set_position(centre);
        // glm::quat takes w first, so this is the identity: no rotation.
        if (!p.template_rotation) table->transform().set_rotation(glm::quat(1, 0, 0, 0));
        glm::vec3 s = table->transform().local_scale();
        // Negating keeps the template's own size: an x scale of 2 becomes -2.
        if (p.mirror_x) s.x = -s.x;
        if (p.mirror_z) s.z = -s.z;
        table->transform().set_local_scale(s);
        f_rename_table(*table, std::to_string(seat));
    }
    return tables;
}

}  // namespace games::cards
