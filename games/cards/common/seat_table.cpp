/*
 * Picks the seat objects that fit a number of players out of a scene that may hold both the
 * two-seat and the four-seat set, and names tables so that a seat can be read back from a name.
 * One plan per player count drives both lookups: the labels come from the object lookup, which
 * also destroys the unused objects. Results are indexed by seat, with an empty entry where nothing
 * was found.
 */
#include "games/cards/common/seat_table.hpp"

#include <array>
#include <cmath>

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

/// The seat objects by their names' ends: prefix + "_2_0" and the like.
LabelPlan plan_for(int entry) {
    // Counts below 2 are laid out as two seats, and counts above 4 as four.
    if (entry <= 2) return {{"_4_0", "_4_1", "_4_2", "_4_3"}, {"_2_0", "_2_1"}, {}};
    if (entry == 3)
        return {{"_4_0", "_4_1", "_2_1"}, {"_2_0", "_4_2", "_4_3"}, {"", "2PLAYER", "3PLAYER"}};
    return {{"_2_0", "_2_1"}, {"_4_0", "_4_1", "_4_2", "_4_3"}, {}};
}

}  // namespace

void f_rename_table(engine::Object& g, const std::string& ss) {
    g.set_name(ss);
    if (auto* r = g.get_component<engine::MeshRenderer>(); r && r->materials.size() > 1)
        r->materials[1].color = kGray;
    // The suffix is appended, so a second call would give "bell_player2_player2".
    for (engine::Object* child : g.children())
        child->set_name(child->name() + "_player" + ss);
}

std::vector<engine::Ref<engine::Object>> f_seat_objects(engine::Scene& scene,
                                                        const std::string& prefix, int entry) {
    const LabelPlan plan = plan_for(entry);
    for (const char* end : plan.removed)
        if (engine::Object* o = scene.find(prefix + end)) scene.destroy(*o);
    std::vector<engine::Ref<engine::Object>> used;
    for (const char* end : plan.used)
        used.emplace_back(scene.find(prefix + end));
    return used;
}

std::vector<engine::Ref<engine::ui::Text>> f_seat_labels(engine::Scene& scene, int entry) {
    const LabelPlan plan = plan_for(entry);
    std::vector<engine::Ref<engine::ui::Text>> labels;
    const auto objects = f_seat_objects(scene, "ex", entry);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* text = objects[i] ? objects[i]->get_component<engine::ui::Text>() : nullptr;
        // Two and four seats have no texts, so the size is checked before the lookup; seat 0 of
        // three has "" and keeps its own.
        if (text && i < plan.texts.size() && *plan.texts[i]) text->text = plan.texts[i];
        labels.emplace_back(text);
    }
    return labels;
}

void f_label_upright(engine::Object& o) {
    const float turned = o.parent() ? o.parent()->transform().local_euler_angles().z : 0;
    // Cancels the parent's z turn: 90 gives 270, and 0 gives 360, which fmod brings back to 0.
    o.transform().set_local_euler_angles({0, 0, std::fmod(360 - turned, 360.0f)});
}

int f_name_seat(const std::string& name) {
    if (name.empty()) return -1;
    const char c = name.back();
    return c >= '0' && c <= '3' ? c - '0' : -1;
}

}  // namespace games::cards
