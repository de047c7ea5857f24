#include "shell/common/common_resources.hpp"

#include <memory>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "shell/common/ui_effects.hpp"

namespace shell {

namespace {

constexpr float kPopSeconds = 0.5f;
constexpr float kPopScale = 1.6f;

engine::AnimatorController itemlife() {
    using engine::keyframe;
    auto pop = std::make_shared<engine::Clip>();
    pop->name = "itemlife";
    pop->add(engine::Property::Scale,
             {keyframe(0, glm::vec3(1)),
              keyframe(kPopSeconds, glm::vec3(kPopScale), engine::Ease::Out)});
    pop->add(engine::Property::Alpha, {keyframe(0, 1.0f), keyframe(kPopSeconds, 0.0f)});
    // A button's label fades with its image.
    pop->add(engine::Property::Alpha, {keyframe(0, 1.0f), keyframe(kPopSeconds, 0.0f)}, "Text");
    engine::AnimatorController c;
    c.states = {{"itemlife", pop, 1}};
    return c;
}

}  // namespace

void register_common_resources(engine::Catalog& catalog) {
    engine::register_controller(catalog, kItemLifeController, itemlife());
}

}  // namespace shell
