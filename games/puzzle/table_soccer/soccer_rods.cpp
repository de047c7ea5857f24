// The rods: a bar along z, its figures hanging from it, and a handle outside the wall on the
// owner's end of the table. Side 1's rods are turned round, so their handles lie at +z.
#include "games/puzzle/table_soccer/soccer_rods.hpp"

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "games/cards/common/table_parts.hpp"
#include "games/puzzle/table_soccer/c_game_12_soccer.hpp"

namespace games::table_soccer {

namespace {

using glm::vec3;
using glm::vec4;

/// Table units in the pan's local units.
constexpr float kU = 1 / kPanScale;
/// The foot's middle hangs at the ball's middle height, so the line from a ball to a figure
/// it meets lies flat. Its swing reaches a ball on the felt up to 27 to either side of the
/// rod, so that two rods 50 apart leave no spot between them out of reach.
constexpr float kFootDrop = 28;
/// Figures along a rod by their count, in table units from the rod's middle.
const std::vector<float> kFigureRows[3] = {{0}, {-40, 40}, {-40, 0, 40}};

const vec4 kSteel{0.78f, 0.8f, 0.84f, 1};
const vec4 kGrip{0.12f, 0.12f, 0.14f, 1};
const vec4 kSkin{0.96f, 0.8f, 0.64f, 1};

/// A child seen at at (table units, in its parent's frame) with the given size.
engine::Object& add_look(engine::Object& parent, const char* name, const char* mesh, vec3 at,
                         vec3 size, vec4 colour) {
    engine::Object& o = parent.scene().create(name, &parent);
    o.transform().set_local_position(at * kU);
    o.transform().set_local_scale(size * kU);
    cards::f_add_mesh(o, mesh, colour);
    return o;
}

/// A figure: its origin at the foot.
void add_figure(engine::Object& rod, int side, int k, float z) {
    engine::Object& figure = rod.scene().create("figure" + std::to_string(k), &rod);
    figure.set_tag("0");
    figure.transform().set_local_position(vec3(0, -kFootDrop, z) * kU);
    auto& box = figure.add_component<engine::BoxCollider>();
    // From just above the felt to the rod.
    box.center = vec3(0, (kFootDrop - 5) / 2, 0) * kU;
    box.size = vec3(6, kFootDrop + 5, 10) * kU;
    box.bounciness = 0.5f;
    const vec4 shirt = kSideColours[side];
    add_look(figure, "foot", "mesh/box", {0, 0, 0}, {6, 10, 8}, vec4(vec3(shirt) * 0.6f, 1));
    // Broad shoulders in the side's colour around the head, so that each figure reads from
    // above.
    add_look(figure, "body", "mesh/box", {0, 16, 0}, {8, 20, 14}, shirt);
    add_look(figure, "head", "mesh/sphere", {0, kFootDrop, 0}, vec3(6.5f), kSkin);
}

/// The handle, far larger to the touch than it looks, so that a finger finds it at once.
void add_handle(engine::Object& rod, c_game_12_soccer& ctl, int side) {
    engine::Scene& s = rod.scene();
    engine::Object& handle = s.create("handle", &rod);
    handle.transform().set_local_position(vec3(0, 0, -kHandleReach) * kU);
    handle.add_component<engine::BoxCollider>().size = vec3(50, 50, 56) * kU;
    engine::Object& grip = add_look(handle, "grip", "mesh/cylinder", {0, 0, 0}, {9, 12, 9}, kGrip);
    grip.transform().set_local_euler_angles({90, 0, 0});
    engine::Object& cap =
        add_look(handle, "cap", "mesh/cylinder", {0, 0, -13}, {11, 1.5f, 11}, kSideColours[side]);
    cap.transform().set_local_euler_angles({90, 0, 0});
    auto& pointer = handle.add_component<engine::ui::PointerHandlers>();
    engine::Ref<c_game_12_soccer> c(&ctl);
    engine::Ref<engine::Object> r(&rod);
    pointer.on_down.add([c, r](const engine::PointerEvent& e) {
        if (c && r) c->F_press_handle(*r, e);
    });
    pointer.on_up.add([c, side](const engine::PointerEvent& e) {
        if (c) c->F_release_handle(side, e);
    });
}

void build_rod(engine::Object& pan, c_game_12_soccer& ctl, int side, int figures, float x) {
    const std::string name = "stick" + std::to_string(side) + "_0" + std::to_string(figures);
    engine::Object& rod = pan.scene().create(name, &pan);
    rod.transform().set_local_position(vec3(x, kRodHeight, 0) * kU);
    rod.transform().set_local_euler_angles(c_game_12_soccer::kRestRoll[side]);
    auto& body = rod.add_component<engine::Rigidbody>();
    body.set_kinematic(true);
    body.set_use_gravity(false);
    // Cylinders are two units long: from the handle through the far wall, with room to slide both
    // ways.
    engine::Object& bar = add_look(rod, "bar", "mesh/cylinder", {0, 0, 0}, {3, 142, 3}, kSteel);
    bar.transform().set_local_euler_angles({90, 0, 0});
    const auto& row = kFigureRows[figures - 1];
    for (std::size_t k = 0; k < row.size(); ++k)
        add_figure(rod, side, static_cast<int>(k), row[k]);
    add_handle(rod, ctl, side);
}

}  // namespace

engine::Object& build_soccer_pan(engine::Scene& s, c_game_12_soccer& ctl) {
    engine::Object& pan = s.create("soccer_pan");
    pan.transform().set_local_scale(vec3(kPanScale));
    // From side 0's goal (-x) to side 1's: each side's keeper guards its own goal and its
    // three forwards stand before the other's.
    build_rod(pan, ctl, 0, 1, -125);
    build_rod(pan, ctl, 1, 3, -75);
    build_rod(pan, ctl, 0, 2, -25);
    build_rod(pan, ctl, 1, 2, 25);
    build_rod(pan, ctl, 0, 3, 75);
    build_rod(pan, ctl, 1, 1, 125);
    return pan;
}

}  // namespace games::table_soccer
