#pragma once
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "games/common/rest_watch.hpp"

namespace engine {
class Catalog;
class Object;
class Scene;
}  // namespace engine

namespace games::common {

/// The die: a dynamic body with a box collider and six children "1" .. "6" at the middle of
/// its faces (opposite faces add up to seven), each carrying its pips. Its collider follows
/// the scale the die is given at run time.
inline constexpr const char* kDieTemplate = "prefab/8/dice0";
/// The die's edge in world units at scale one.
inline constexpr float kDieEdge = 0.16f;

/// Registers the die template with its meshes and materials.
void add_die(engine::Catalog& catalog);

/// A die made from the template at the position, named name, at scale times its own size (the
/// scale applies to its collider too); nullptr without the template. The die sits turned
/// against the rotation given by die_turn(): the games turn their launchers by three random
/// Euler angles, which point a launcher's forward axis up or down more often than sideways,
/// and push along that axis; with two opposite corners of the die on it no face gains.
engine::Object* make_die(engine::Scene& scene, glm::vec3 position, glm::quat rotation,
                         float scale = 1, std::string_view name = "dice");
/// The die's turn inside the pose make_die is given: it brings a corner diagonal of the die
/// onto the pose's forward axis.
glm::quat die_turn();
/// The die's own right and up, the axes a throw spins it about: at right angles to each other
/// and 45 degrees to either side of the corner diagonal make_die lays along the launcher's
/// forward axis, so that a spin about both together turns the die about that diagonal, round
/// which its faces take turns alike. Its face axes would not do: a spin about them rolls the
/// die onto some faces more often than others.
glm::vec3 die_right(const engine::Object& die);
glm::vec3 die_up(const engine::Object& die);
/// The scale that gives the die an edge of that many world units.
constexpr float die_scale_for_edge(float edge) {
    return edge / kDieEdge;
}

/// The face the die shows: of its children "1" .. "6", the one highest above the board (a
/// later face only when strictly higher, so a tie keeps the lower); 1 when it has none.
int die_face(const engine::Object& die);
/// Freezes the die where it lies (its body becomes kinematic) and reads its face.
int stop_die(engine::Object& die);

/// The die's edge in world units, at the scale it is given.
float die_edge(const engine::Object& die);

/// The rest test of a thrown die: the rest watch over the die alone, judged by its own edge,
/// so that a die of a third of a unit on the city board and one of 160 units on the life
/// game's road read alike.
class DieRestWatch {
  public:
    using Limits = RestWatch::Limits;
    DieRestWatch() = default;
    explicit DieRestWatch(Limits limits) : watch_(limits) {}

    /// Takes a sample of the die at a time (seconds); true once it rests.
    bool sample(const engine::Object& die, double now);
    bool timed_out() const { return watch_.timed_out(); }
    int samples() const { return watch_.samples(); }

  private:
    RestWatch watch_;
};

/// A timed routine: samples the die every frame on the scaled clock until the watch finds it
/// resting or the die is gone. Await it from the game's own routine.
engine::Routine IE_wait_die_rest(engine::Ref<engine::Object> die, DieRestWatch watch = {});

}  // namespace games::common
