/*
 * Ties table objects and labels to seats through their names. f_rename_table puts the seat text at
 * the end of each child's name, where f_name_seat can read it back, while f_seat_labels keeps the
 * labels that fit the player count and destroys the rest.
 */
#include "games/cards/common/seat_table.hpp"

#include <array>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"

namespace games::cards {

namespace {

const glm::vec4 kGray{0.5f, 0.5f, 0.5f, 1};

struct LabelPlan {
    std::vector<const char*> removed;
    std::vector<const char*> used;
    /// Texts given to the used labels; empty keeps the label's own.
    std::vector<const char*> texts;
};

LabelPlan plan_for(int entry) {
    if (entry <= 2) return {{"ex_4_0", "ex_4_1", "ex_4_2", "ex_4_3"}, {"ex_2_0", "ex_2_1"}, {}};
    // Three seats mix both sets; the two ex_4 labels stand for seats 1 and 2, so their texts are
    // replaced.
    if (entry == 3)
        return {{"ex_4_0", "ex_4_1", "ex_2_1"},
                {"ex_2_0", "ex_4_2", "ex_4_3"},
                {"", "2PLAYER", "3PLAYER"}};
    return {{"ex_2_0", "ex_2_1"}, {"ex_4_0", "ex_4_1", "ex_4_2", "ex_4_3"}, {}};
}

}  // namespace

void f_rename_table(engine::Object& g, const std::string& ss) {
    g.set_name(ss);
    if (auto* r = g.get_component<engine::MeshRenderer>(); r && r->materials.size() > 1)
        r->materials[1].color = kGray;
    for (engine::Object* child : g.children())
        child->set_name(child->name() + "_player" + ss);
}

std::vector<engine::Ref<engine::ui::Text>> f_seat_labels(engine::Scene& scene, int entry) {
    const LabelPlan plan = plan_for(entry);
    for (const char* name : plan.removed)
        if (engine::Object* o = scene.find(name)) scene.destroy(*o);
    std::vector<engine::Ref<engine::ui::Text>> labels;
    for (std::size_t i = 0; i < plan.used.size(); ++i) {
        engine::Object* o = scene.find(plan.used[i]);
        auto* text = o ? o->get_component<engine::ui::Text>() : nullptr;
        if (text && i < plan.texts.size() && *plan.texts[i]) text->text = plan.texts[i];
        // A missing label still adds an empty reference, so the index stays the seat.
        labels.emplace_back(text);
    }
    return labels;
}

// Looks at the last character alone: "bell_player3" gives 3, but so would "card_0_3", so callers
// must check the prefix themselves.
int f_name_seat(const std::string& name) {
    if (name.empty()) return -1;
    const char c = name.back();
    return c >= '0' && c <= '3' ? c - '0' : -1;
}

}  // namespace games::cards
