// Pirate roulette's own resources: the knife with its thrust, the pirate's clips and the
// knife's and the pirate's sounds. The explosion and the effects are the shared ones.
#include "games/cards/roulette/roulette_assets.hpp"

#include <memory>
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/anim/clip.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/cards/common/table_parts.hpp"

namespace games::roulette {

namespace {

using engine::Ease;
using engine::keyframe;
using engine::Property;
using glm::vec3;
using glm::vec4;

/// Where the knife stands out of its hole before the thrust, and how deep it goes in.
constexpr float kKnifeOut = 120;
constexpr float kKnifeIn = 60;
constexpr float kShootSeconds = 0.4f;

std::shared_ptr<engine::Clip> clip(std::string name, bool loop = false) {
    auto c = std::make_shared<engine::Clip>();
    c->name = std::move(name);
    c->loop = loop;
    return c;
}

/// The knife: a handle (the tinted part) along its z, pointing its blade into the hole.
void build_knife(engine::Object& root) {
    engine::Scene& s = root.scene();
    engine::Object& knife = s.create("knife001", &root);
    knife.transform().set_local_position({0, 0, kKnifeOut});
    add_sized_mesh(knife, "mesh/box", {16, 16, 54}, vec4(1));
    // The blade and the guard are children of the handle: they are sized in its units.
    engine::Object& guard = s.create("guard", &knife);
    guard.transform().set_local_position({0, 0, -0.5f});
    add_sized_mesh(guard, "mesh/box", {2.4f, 0.6f, 0.12f}, vec4(0.75f, 0.62f, 0.2f, 1));
    engine::Object& blade = s.create("blade", &knife);
    blade.transform().set_local_position({0, 0, -1.2f});
    add_sized_mesh(blade, "mesh/box", {0.3f, 1.2f, 1.4f}, vec4(0.85f, 0.87f, 0.9f, 1));
    auto shoot = clip("shoot");
    shoot->add(Property::Position,
               {keyframe(0, vec3(0, 0, kKnifeOut), Ease::In),
                keyframe(kShootSeconds, vec3(0, 0, kKnifeIn))},
               "knife001");
    auto& anim = root.add_component<engine::Animation>();
    anim.clips = {shoot};
    anim.play_automatically = false;
}

engine::AudioClip swish(float seconds, float volume, std::uint32_t seed) {
    return engine::envelope(engine::noise_burst(seconds, volume, seed), 0.01f, seconds * 0.8f);
}

/// A pirate's shout: a voice gliding from one pitch to the next.
engine::AudioClip shout(const std::vector<float>& pitches, float step) {
    std::vector<engine::AudioClip> parts;
    for (float f : pitches)
        parts.push_back(
            engine::envelope(engine::tone(f, step, 0.4f, engine::Wave::Saw), 0.02f, step * 0.5f));
    return engine::sequence(parts);
}

void add_sounds(engine::Catalog& c) {
    // The thrust: a swish and the thud of the blade in the wood.
    engine::register_clip(c, "sword1", [] {
        return engine::sequence(
            {swish(0.12f, 0.5f, 7),
             engine::envelope(engine::tone(110, 0.16f, 0.7f, engine::Wave::Square), 0.002f,
                              0.14f)});
    });
    engine::register_clip(c, "pirate0", [] { return shout({196, 262, 175}, 0.16f); });
    engine::register_clip(c, "pirate1", [] { return shout({330, 247, 294, 220}, 0.12f); });
}

}  // namespace

engine::MeshRenderer& add_sized_mesh(engine::Object& o, const char* mesh, vec3 size, vec4 colour) {
    o.transform().set_local_scale(size);
    return games::cards::f_add_mesh(o, mesh, colour);
}

void add_pirate_clips(engine::Object& pirate) {
    auto idle = clip("idle", true);
    idle->add(Property::Position,
              {keyframe(0, vec3(0), Ease::InOut), keyframe(0.6f, vec3(0, 8, 0), Ease::InOut),
               keyframe(1.2f, vec3(0))},
              "body");
    // A shiver: the pirate shakes from side to side.
    auto fear0 = clip("fear0");
    std::vector<engine::Keyframe> shiver;
    for (int k = 0; k <= 10; ++k)
        shiver.push_back(keyframe(static_cast<float>(k) / 10,
                                  vec3(0, 0, k % 10 == 0 ? 0.0f : (k % 2 ? 12.0f : -12.0f))));
    fear0->add(Property::Rotation, shiver, "body");
    // A start: the pirate jumps half out of the barrel and sinks back.
    auto fear1 = clip("fear1");
    fear1->add(Property::Position,
               {keyframe(0, vec3(0), Ease::Out), keyframe(0.35f, vec3(0, 70, 0), Ease::InOut),
                keyframe(0.9f, vec3(0, 55, 0), Ease::In), keyframe(1.5f, vec3(0))},
               "body");
    fear1->add(
        Property::Scale,
        {keyframe(0, vec3(1)), keyframe(0.35f, vec3(0.9f, 1.15f, 0.9f)), keyframe(1.5f, vec3(1))},
        "body");
    // The flight: out of the barrel, spinning, to land on his side in front of it, where the
    // players still see him.
    const vec3 landed{170, 40, -130};
    auto death = clip("death");
    death->add(Property::Position,
               {keyframe(0, vec3(0), Ease::Out), keyframe(0.45f, vec3(90, 150, -60), Ease::In),
                keyframe(1, landed)},
               "body");
    death->add(Property::Rotation, {keyframe(0, vec3(0)), keyframe(1, vec3(0, 0, 810))}, "body");
    // Knocked out: he lies there, rocking a little.
    auto end = clip("end", true);
    end->add(Property::Position,
             {keyframe(0, landed, Ease::InOut), keyframe(1, landed + vec3(0, 6, 0), Ease::InOut),
              keyframe(2, landed)},
             "body");
    end->add(Property::Rotation,
             {keyframe(0, vec3(0, 0, 84), Ease::InOut), keyframe(1, vec3(0, 0, 96), Ease::InOut),
              keyframe(2, vec3(0, 0, 84))},
             "body");
    auto& anim = pirate.add_component<engine::Animation>();
    anim.clips = {idle, fear0, fear1, death, end};
    anim.default_clip = "idle";
}

void add_roulette_assets(engine::Catalog& c) {
    c.add_template(kKnife, build_knife);
    add_sounds(c);
}

}  // namespace games::roulette
