#include "shell/common/common_resources.hpp"

#include <memory>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "shell/common/c_autodestroy.hpp"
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

/// A short burst that c_autodestroy stops after a third of a second and removes after two.
engine::ParticleDescription burst(glm::vec4 color, float size, float speed) {
    engine::ParticleDescription d;
    d.looping = false;
    d.rate = 0;
    d.bursts = {{0, 24}};
    d.lifetime = {0.25f, 0.35f};
    d.speed = {speed * 0.6f, speed};
    d.size = {size * 0.6f, size};
    d.color = color;
    d.cone_angle = 60;
    d.color_over_life = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    return d;
}

void add_burst_effect(engine::Catalog& catalog, const std::string& path,
                      engine::ParticleDescription d) {
    catalog.add_template(path, [d](engine::Object& root) {
        root.add_component<engine::ParticleSystem>(d);
        root.add_component<c_autodestroy>();
    });
}

}  // namespace

void register_common_resources(engine::Catalog& catalog) {
    engine::register_controller(catalog, kItemLifeController, itemlife());
    // The hearts counter's effect and sound, and the flower burst many games spawn.
    add_burst_effect(catalog, "particle/p_heart", burst({1, 0.25f, 0.4f, 1}, 0.5f, 5));
    add_burst_effect(catalog, "particle/p_flower", burst({1, 0.8f, 0.2f, 1}, 0.4f, 4));
    engine::register_clip(catalog, "heart", [] {
        return engine::envelope(engine::chord({880, 1320}, 0.25f), 0.01f, 0.2f);
    });
}

}  // namespace shell
