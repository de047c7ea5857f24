#include "shell/common/effects.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/scene.hpp"
#include "shell/common/common_resources.hpp"

namespace shell {

namespace {
/// The scene's unit of the shared effects.
struct EffectUnit : engine::SceneExtension {
    float unit = 1;
};
}  // namespace

void set_effect_unit(engine::Scene& scene, float unit) {
    scene.extension<EffectUnit>().unit = unit;
}

float effect_unit(const engine::Scene& scene) {
    const auto* u = scene.find_extension<EffectUnit>();
    return u ? u->unit : 1;
}

namespace {
/// The template's copy at pos, turned to rot when given, its scale multiplied by scl; nullptr
/// (logged by the resources) when there is no template.
engine::Object* spawn(engine::Scene& scene, std::string_view nm, glm::vec3 pos,
                      std::optional<glm::vec3> rot, float scl) {
    engine::Object* o = scene.instantiate("particle/" + std::string(nm));
    if (!o) return nullptr;
    engine::Transform& t = o->transform();
    t.set_position(pos);
    if (rot) t.set_euler_angles(*rot);
    t.set_local_scale(t.local_scale() * scl);
    return o;
}
}  // namespace

engine::Object* spawn_effect(engine::Scene& scene, std::string_view nm, glm::vec3 pos, float scl) {
    return spawn(scene, nm, pos, std::nullopt, scl);
}

engine::Object* spawn_effect(engine::Scene& scene, std::string_view nm, glm::vec3 pos,
                             glm::vec3 rot, float scl) {
    return spawn(scene, nm, pos, rot, scl);
}

engine::Object* spawn_effect_at(engine::Scene& scene, std::string_view nm,
                                const engine::Object& obj, float sc) {
    engine::Object* o = spawn(scene, nm, obj.transform().position(), std::nullopt, 1);
    if (!o) return nullptr;
    o->transform().set_rotation(obj.transform().rotation());
    // A shared effect is drawn in the scene's unit.
    const bool shared = std::find(std::begin(kSharedEffects), std::end(kSharedEffects), nm) !=
                        std::end(kSharedEffects);
    o->transform().set_local_scale(glm::vec3(sc * (shared ? effect_unit(scene) : 1)));
    return o;
}

}  // namespace shell
