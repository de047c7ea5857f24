#include "shell/common/common_resources.hpp"

#include <memory>

#include "assets/images.hpp"
#include "assets/raster.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/common/common_sounds.hpp"
#include "shell/common/effects.hpp"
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

/// A burst thrown at once; c_autodestroy removes it two seconds later.
engine::ParticleDescription burst(const BurstLook& look) {
    engine::ParticleDescription d;
    d.looping = false;
    d.rate = 0;
    d.bursts = {{0, look.count}};
    d.lifetime = look.lifetime;
    d.speed = {look.speed * 0.6f, look.speed};
    d.size = {look.size * 0.6f, look.size};
    d.color = look.color;
    d.cone_angle = look.cone;
    d.gravity = look.gravity;
    d.color_over_life = {{0, glm::vec4(1)}, {0.7f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    if (look.shrink) d.size_over_life = {{0, 1.0f}, {1, 0.0f}};
    return d;
}

/// A burst template; a shared effect is drawn in the scene's unit of the shared effects.
void add_burst(engine::Catalog& catalog, const std::string& path, const BurstLook& look,
               bool shared) {
    catalog.add_template(path, [d = burst(look), turn = look.turn, shared](engine::Object& root) {
        root.transform().set_euler_angles(turn);
        if (shared) root.transform().set_local_scale(glm::vec3(effect_unit(root.scene())));
        root.add_component<engine::ParticleSystem>(d);
        // Removed two seconds after the burst, when its last particles have faded.
        root.add_component<c_autodestroy>().in_n2 = 100;
    });
}

void add_shared_effect(engine::Catalog& catalog, const std::string& path, const BurstLook& look) {
    add_burst(catalog, path, look, true);
}

/// The effects the games spawn, by name under "particle/", drawn for a screen about ten units
/// tall (effects.hpp): each lives a second or so, long enough to be seen.
void add_effects(engine::Catalog& catalog) {
    // The hearts counter's burst.
    add_shared_effect(catalog, "particle/p_heart",
                      {{1, 0.25f, 0.4f, 1}, 0.5f, 5, 0, 60, false, {}, 24, {0.5f, 0.8f}});
    // Petals thrown all round in celebration, falling as they fade.
    add_shared_effect(catalog, "particle/p_flower",
                      {{1, 0.8f, 0.2f, 1}, 0.7f, 7, 0.35f, 180, false, {}, 72, {1.0f, 1.6f}});
    // A dark puff that rises like smoke: a loss, a death.
    add_shared_effect(
        catalog, "particle/p_skel",
        {{0.3f, 0.27f, 0.36f, 1}, 2.0f, 3.5f, -0.2f, 180, false, {}, 48, {1.0f, 1.5f}});
    // Square chips that fly apart and fall: a card or a tile taken away.
    add_shared_effect(catalog, "particle/p_rect",
                      {{0.55f, 0.85f, 1, 1}, 0.35f, 6, 0.6f, 180, false, {}, 40, {0.8f, 1.3f}});
    // Sparkles of light that shrink away.
    add_shared_effect(catalog, "particle/p_star",
                      {{1, 0.95f, 0.55f, 1}, 1.1f, 5, 0, 180, true, {}, 48, {0.8f, 1.4f}});
    // Confetti that rains down.
    add_shared_effect(catalog, "particle/p_particle",
                      {{1, 0.4f, 0.6f, 1}, 0.7f, 6, 0.6f, 180, false, {}, 60, {1.0f, 1.6f}});
    // Blue glitter that drifts up.
    add_shared_effect(catalog, "particle/p_particle2",
                      {{0.45f, 0.75f, 1, 1}, 0.8f, 4, -0.3f, 180, true, {}, 48, {1.0f, 1.6f}});
}

std::shared_ptr<const engine::Sprite> mark_o() {
    assets::Raster r(128, 128);
    r.ring({64, 64}, 48, 16, {0.2f, 0.45f, 0.95f, 1});
    return assets::make_sprite(kMarkO, *r.image());
}

std::shared_ptr<const engine::Sprite> mark_x() {
    assets::Raster r(128, 128);
    const glm::vec4 red{0.9f, 0.15f, 0.15f, 1};
    r.line({24, 24}, {104, 104}, 16, red);
    r.line({104, 24}, {24, 104}, 16, red);
    return assets::make_sprite(kMarkX, *r.image());
}

/// The pictures the games share: the O and X marks and the empty picture.
void add_pictures(engine::Catalog& catalog) {
    catalog.add_resource<engine::Sprite>(kMarkO, mark_o);
    catalog.add_resource<engine::Sprite>(kMarkX, mark_x);
    catalog.add_resource<engine::Sprite>(kEmptySprite, [] {
        return assets::make_sprite(kEmptySprite, assets::solid_image({4, 4}, glm::vec4(0)));
    });
}

}  // namespace

void add_burst_effect(engine::Catalog& catalog, const std::string& path, const BurstLook& look) {
    add_burst(catalog, path, look, false);
}

void register_common_resources(engine::Catalog& catalog) {
    engine::register_controller(catalog, kItemLifeController, itemlife());
    add_effects(catalog);
    add_pictures(catalog);
    register_common_sounds(catalog);
    engine::register_clip(catalog, "heart", [] {
        return engine::envelope(engine::chord({880, 1320}, 0.25f), 0.01f, 0.2f);
    });
}

}  // namespace shell
