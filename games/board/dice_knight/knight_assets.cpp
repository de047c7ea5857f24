// Dice knight's own resources: the square mesh, the fighters (knights' equipment, four monster
// kinds and the dragon) with their animations, the shop's items, labels, bars, effects, the
// interface animations, pictures and sounds.
#include "games/board/dice_knight/knight_assets.hpp"

#include <string>

#include "assets/images.hpp"
#include "assets/meshes.hpp"
#include "assets/raster.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/board/dice_knight/c_game_18_player.hpp"
#include "games/board/dice_knight/knight_layout.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/common/c_particleTime.hpp"

namespace games::dice_knight {

namespace {

using engine::keyframe;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Joins a part to the mesh as one new sub-mesh, so a part's sub-mesh number is the count of
// appends made before it. Any sub-meshes the part has of its own are merged into that one range.
void append(engine::Mesh& into, const engine::Mesh& part, vec3 offset) {
    // Both counts are taken before anything is pushed: the first shifts the part's indices on to
    // its own vertices, the second marks where its index range begins. With 24 vertices already in
    // place, the part's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    const auto first = static_cast<std::uint32_t>(into.indices.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(part.positions[i] + offset);
        into.normals.push_back(part.normals[i]);
        // A part with too few texture coordinates is filled up with zeros, so that the uvs stay as
        // long as the positions and later parts still line up.
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : vec2(0));
    }
    for (auto k : part.indices)
        into.indices.push_back(base + k);
    // The range is a start and a count, not a start and an end, and it covers exactly the indices
    // just added.
    into.submeshes.push_back({first, static_cast<std::uint32_t>(part.indices.size())});
}

/// A square tile of the board's size: a body, a face on top and a rim round the face.
engine::Mesh square_mesh() {
    // The factors below are fractions of this size. The 6 units taken off each side leave a gap
    // between neighbouring squares set kSquareSize apart.
    const glm::vec3 size(kSquareSize - 6, 60, kSquareSize - 6);
    engine::Mesh m;
    m.name = "pan";
    // The body is 0.1 * 60 = 6 high and is lifted by half of that. The three appends must stay in
    // this order, because renderers choose the body, face and rim materials by sub-mesh number.
    append(m, assets::make_box(vec3(1, 0.1f, 1) * size), vec3(0, 0.05f, 0) * size);
    append(m, assets::make_box(vec3(0.8f, 0.02f, 0.8f) * size), vec3(0, 0.11f, 0) * size);
    // The four strips are gathered in a mesh of their own first. Appending them one by one would
    // give four sub-meshes, and a single material could no longer colour the whole rim.
    engine::Mesh rim;
    // The first two strips run the full width at z = 0.45 and -0.45. The other two are only 0.8
    // long, so they fit between them and the corners do not overlap.
    for (auto [rim_size, at] : {std::pair{vec3(1, 0.03f, 0.1f), vec3(0, 0.115f, 0.45f)},
                                std::pair{vec3(1, 0.03f, 0.1f), vec3(0, 0.115f, -0.45f)},
                                std::pair{vec3(0.1f, 0.03f, 0.8f), vec3(0.45f, 0.115f, 0)},
                                std::pair{vec3(0.1f, 0.03f, 0.8f), vec3(-0.45f, 0.115f, 0)}}) {
        engine::Mesh piece = assets::make_box(rim_size * size);
        const auto base = static_cast<std::uint32_t>(rim.positions.size());
        for (std::size_t i = 0; i < piece.positions.size(); ++i) {
            rim.positions.push_back(piece.positions[i] + at * size);
            rim.normals.push_back(piece.normals[i]);
            rim.uvs.push_back(piece.uvs[i]);
        }
        for (auto k : piece.indices)
            rim.indices.push_back(base + k);
    }
    append(m, rim, vec3(0));
    return m;
}

// Builds one coloured piece as a child of the parent, placed and sized in the parent's own units.
// The mesh is loaded by its resource path, and the new object is returned so that a caller can
// adjust it further.
engine::Object& part(engine::Object& parent, const std::string& name, const char* mesh, vec3 at,
                     vec3 size, vec4 colour) {
    engine::Object& o = parent.scene().create(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    o.add_component<engine::MeshFilter>().mesh = o.device().resources().load<engine::Mesh>(mesh);
    o.add_component<engine::MeshRenderer>().material().color = colour;
    return o;
}

// Starts an empty clip that plays once unless loop is set. Tracks added to it name their target by
// a path below the animated object, and a track without a path moves that object itself.
std::shared_ptr<engine::Clip> clip(std::string name, bool loop = false) {
    auto c = std::make_shared<engine::Clip>();
    c->name = std::move(name);
    c->loop = loop;
    return c;
}

/// States "0" idle, "1" death, "2" cheer and the attacks, switched by the parameter "ani".
engine::AnimatorController fighter_controller(bool knight) {
    // The number in "ani" is the whole interface to the animation: setting it picks the state
    // whose name is that number.
    engine::AnimatorController c;
    c.parameters["ani"] = 0;
    // The first and last keys are equal, so the loop closes without a jump.
    auto idle = clip("0", true);
    idle->add(engine::Property::Position,
              {keyframe(0, vec3(0), engine::Ease::InOut),
               keyframe(0.6f, vec3(0, 0.04f, 0), engine::Ease::InOut), keyframe(1.2f, vec3(0))},
              "body");
    // The fall takes 0.6 seconds and does not return to upright, which leaves the fighter lying
    // down once the clip has ended.
    auto death = clip("1");
    death->add(engine::Property::Rotation,
               {keyframe(0, vec3(0)), keyframe(0.6f, vec3(0, 0, 85), engine::Ease::In)}, "body");
    // Only monsters and the dragon are replaced by remains, 0.3 seconds after the fall is over. A
    // knight's clip has no such event, so the knight's object is not swapped by its death
    // animation.
    if (!knight) death->event(0.9f, "F_die_mesh");
    auto cheer = clip("2");
    cheer->add(engine::Property::Position,
               {keyframe(0, vec3(0), engine::Ease::Out),
                keyframe(0.15f, vec3(0, 0.3f, 0), engine::Ease::In), keyframe(0.3f, vec3(0))},
               "body");
    // The event on the last key asks for state 0 again. Without it "ani" would keep the value 2
    // and the fighter would not go back to idling by itself.
    cheer->event(0.3f, "F_ani", 0);
    c.states = {{"0", idle}, {"1", death}, {"2", cheer}};
    // A knight gets fifteen attacks, numbered 10 to 14, 20 to 24 and 30 to 34. The other fighters
    // have just number 10, so no other attack number has a state in their controller.
    std::vector<int> attacks;
    if (knight) {
        for (int b = 1; b <= 3; ++b)
            for (int s = 0; s <= 4; ++s)
                attacks.push_back(10 * b + s);
    } else {
        attacks.push_back(10);
    }
    for (int n : attacks) {
        // The attack's number doubles as the clip's name and the state's name, and the transitions
        // further down read it back from there.
        auto a = clip(std::to_string(n));
        // Knights lunge forward along their own z and swing; the hit comes at the lunge's end.
        const float turn = knight ? -60.0f - 15.0f * static_cast<float>(n % 10) : 0;
        // The lunge is 0.5 for a knight but 8 for a monster, because monsters are built from parts
        // tens of units in size while a knight's gear measures fractions of one unit.
        a->add(engine::Property::Position,
               {keyframe(0, vec3(0), engine::Ease::Out),
                keyframe(0.18f, vec3(0, 0, knight ? 0.5f : 8), engine::Ease::In),
                keyframe(0.4f, vec3(0))},
               "body");
        // The last digit sets how far the arm swings: attack 10 turns it by -60 degrees, 23 by -60
        // - 45 = -105 and 34 by -120. The track needs an object "arm" under "body", which the
        // monsters built here do not have.
        if (knight)
            a->add(
                engine::Property::Rotation,
                {keyframe(0, vec3(0)), keyframe(0.18f, vec3(turn, 0, 0)), keyframe(0.4f, vec3(0))},
                "body/arm");
        // The event shares its time with the lunge's furthest key. If one is moved the other must
        // follow, or the blow will land before or after the knight reaches its target.
        if (knight) a->event(0.18f, "F_attack");
        a->event(0.4f, "F_ani", 0);
        c.states.push_back({a->name, a});
    }
    // Each state is entered when "ani" equals its name read as a number. State names must
    // therefore be numeric, since std::stoi throws on anything else.
    for (const auto& st : c.states) {
        const int value = std::stoi(st.name);
        c.transitions.push_back(
            {"", st.name, "ani", engine::AnimatorTransition::Test::Equals, value, {}});
    }
    c.default_state = "0";
    return c;
}

// Wraps one clip as a controller with a single state named after the clip. It has no parameters or
// transitions, so nothing in it leads away from that state.
engine::AnimatorController one_state(std::shared_ptr<const engine::Clip> c) {
    engine::AnimatorController ctl;
    ctl.states.push_back({c->name, c});
    return ctl;
}

void add_controllers(engine::Catalog& c) {
    engine::register_controller(c, kKnightController, fighter_controller(true));
    engine::register_controller(c, kMonsterController, fighter_controller(false));
    // The monster's spot comes in to the knight and goes back out, over and over.
    auto swing = clip("swing", true);
    // The track moves a child named "1", not the object that carries the animator, so the prepared
    // object must have a child of that name. It is nearest at 1.1 seconds, halfway through the 2.2
    // second loop.
    swing->add(engine::Property::Position,
               {keyframe(0, vec3(kSwingFar, 0, 0), engine::Ease::InOut),
                keyframe(1.1f, vec3(kSwingNear, 0, 0), engine::Ease::InOut),
                keyframe(2.2f, vec3(kSwingFar, 0, 0))},
               "1");
    engine::register_controller(c, kSwingController, one_state(swing));
    // A ring's countdown: the caller reads its progress as the ring's fill.
    auto ring = clip("ring");
    // The last key sits at kRingSeconds, which makes the clip exactly as long as the countdown.
    // The slight shrinking is only what is seen of it; changing the key's time would change how
    // long the player has.
    ring->add(engine::Property::Scale, {keyframe(0, vec3(1)), keyframe(kRingSeconds, vec3(0.85f))});
    engine::register_controller(c, kRingController, one_state(ring));
    auto card = clip("card");
    // The card swells a little, then its width closes to 0 while its height stays at 1.15, as if
    // it were turned edge on. It ends invisible, so whatever shows the face has to take over at
    // 0.45 seconds.
    card->add(engine::Property::Scale, {keyframe(0, vec3(1)), keyframe(0.2f, vec3(1.15f, 1.15f, 1)),
                                        keyframe(0.45f, vec3(0, 1.15f, 1))});
    engine::register_controller(c, kCardController, one_state(card));
    auto pop = clip("pop");
    pop->add(engine::Property::Scale,
             {keyframe(0, vec3(0.3f), engine::Ease::Out), keyframe(0.35f, vec3(1))});
    engine::register_controller(c, kPopController, one_state(pop));
    auto fade = clip("fade");
    // The extra key at 1.2 seconds holds the full size while the alpha track below fades the
    // picture out between 0.9 and 1.2 seconds.
    fade->add(engine::Property::Scale, {keyframe(0, vec3(0.6f), engine::Ease::Out),
                                        keyframe(0.25f, vec3(1)), keyframe(1.2f, vec3(1))});
    fade->add(engine::Property::Alpha,
              {keyframe(0, 1.0f), keyframe(0.9f, 1.0f), keyframe(1.2f, 0.0f)});
    engine::register_controller(c, kFadeController, one_state(fade));
    auto out = clip("out");
    // The alpha stops at 0.35 instead of 0, so the object "im_back" stays faintly visible when the
    // clip is over.
    out->add(engine::Property::Alpha, {keyframe(0, 1.0f), keyframe(0.8f, 0.35f)}, "im_back");
    engine::register_controller(c, kPanelOutController, one_state(out));
    auto rise = clip("rise");
    // Both tracks move the child "text", which the damage template creates under that name. The
    // text climbs 40 units and stays opaque for the first 0.6 seconds.
    rise->add(engine::Property::Position,
              {keyframe(0, vec3(0), engine::Ease::Out), keyframe(1, vec3(0, 40, 0))}, "text");
    rise->add(engine::Property::Alpha, {keyframe(0, 1.0f), keyframe(0.6f, 1.0f), keyframe(1, 0.0f)},
              "text");
    engine::register_controller(c, "animation/18/rise", one_state(rise));
}

// The plain metal colour, used for equipment of value 0 and for the blade on the knight's icon.
const vec4 kSteel{0.75f, 0.78f, 0.84f, 1};

/// A fighter's own parts under "body"; "arm" holds what it swings.
engine::Object& body(engine::Object& root) {
    // The name matters: the fighter clips address "body", so pieces hung directly on the root
    // would not bob, fall or lunge with the rest.
    return root.scene().create("body", &root);
}

// Adds what every fighter built here shares: the animator with its controller, and the fighter
// component with its defence, remains and sounds. It must run before attack_effect, which looks
// that component up on the root.
void finish_fighter(engine::Object& root, bool knight, float defence) {
    auto& res = root.device().resources();
    auto& a = root.add_component<engine::Animator>();
    a.controller =
        res.load<engine::AnimatorController>(knight ? kKnightController : kMonsterController);
    auto& f = root.add_component<c_game_18_player>();
    f.defensepower = defence;
    f.g_death = kRemainsTemplate;
    f.a_death = {res.load<engine::AudioClip>("wav/18/death0"),
                 res.load<engine::AudioClip>("wav/18/death1")};
    f.a_attack = {res.load<engine::AudioClip>("wav/18/swing0"),
                  res.load<engine::AudioClip>("wav/18/swing1")};
    f.a_levelup = res.load<engine::AudioClip>("wav/18/levelup");
}

/// The monster's breath or claws: a burst that its c_particleTime runs for a while.
void attack_effect(engine::Object& root, vec3 at, vec4 colour) {
    // The effect is a child of the root and not of "body", so it stays in place while the body
    // lunges or falls.
    engine::Object& fx = root.scene().create("p_attack", &root);
    fx.transform().set_local_position(at);
    engine::ParticleDescription d;
    d.looping = true;
    // At 40 particles a second, each living 0.3 to 0.5 seconds, about 16 are in the air at once
    // while the effect runs.
    d.rate = 40;
    d.lifetime = {0.3f, 0.5f};
    d.speed = {60, 120};
    d.size = {6, 12};
    d.color = colour;
    d.cone_angle = 35;
    d.color_over_life = {{0, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
    auto& ps = fx.add_component<engine::ParticleSystem>(d);
    // The system is looping, so it is stopped here. Otherwise a new monster would breathe from the
    // moment it appears instead of only during its attack.
    ps.stop();
    fx.add_component<shell::c_particleTime>();
    // The fighter reaches its effect through this reference, so a fighter built without this call
    // simply has none.
    root.get_component<c_game_18_player>()->p_attack = &ps;
}

// Builds monster kind 0 to 3 out of simple shapes. The kind indexes both the colour table and the
// switch, and it has to stay in that range because the table holds just four colours.
void build_monster(engine::Object& root, int kind) {
    engine::Object& b = body(root);
    const vec4 colours[4] = {{0.35f, 0.8f, 0.4f, 1},
                             {0.45f, 0.3f, 0.6f, 1},
                             {0.9f, 0.88f, 0.8f, 1},
                             {0.55f, 0.45f, 0.35f, 1}};
    const vec4 c = colours[kind];
    switch (kind) {
        case 0:
            part(b, "blob", "mesh/sphere", {0, 10, 0}, {30, 22, 30}, c);
            break;
        case 1:
            part(b, "blob", "mesh/sphere", {0, 24, 0}, {16, 16, 16}, c);
            part(b, "wing_l", "mesh/box", {0, 26, 14}, {4, 12, 22}, c * 0.8f);
            part(b, "wing_r", "mesh/box", {0, 26, -14}, {4, 12, 22}, c * 0.8f);
            break;
        case 2:
            part(b, "trunk", "mesh/capsule", {0, 18, 0}, {10, 14, 10}, c);
            part(b, "skull", "mesh/sphere", {0, 38, 0}, {12, 12, 12}, c);
            break;
        default:
            part(b, "trunk", "mesh/box", {0, 18, 0}, {22, 30, 22}, c);
            part(b, "head", "mesh/box", {0, 38, 0}, {14, 10, 14}, c * 0.9f);
            break;
    }
    // The eye sits on the negative x side, which is therefore the monster's front; the attack
    // effect is placed on the same side. The low blob of kind 0 has its eye at 14 and the taller
    // kinds at 34.
    part(b, "eye", "mesh/sphere", {-9, kind == 0 ? 14.0f : 34.0f, 0}, {4, 4, 4},
         vec4(0.9f, 0.1f, 0.1f, 1));
    finish_fighter(root, false, 0);
    attack_effect(root, {-10, 25, 0}, {1, 0.6f, 0.3f, 1});
}

// The dragon faces negative x like the monsters: neck, head, eye and breath lie further and
// further out on that side. It differs from them in battle by the defence passed to
// finish_fighter.
void build_dragon(engine::Object& root) {
    engine::Object& b = body(root);
    const vec4 red{0.75f, 0.12f, 0.1f, 1};
    part(b, "trunk", "mesh/capsule", {0, 20, 0}, {22, 14, 16}, red);
    part(b, "neck", "mesh/capsule", {-12, 36, 0}, {8, 10, 8}, red);
    part(b, "head", "mesh/box", {-18, 46, 0}, {14, 8, 10}, red * 0.9f);
    part(b, "wing_l", "mesh/box", {4, 34, 16}, {18, 2, 22}, vec4(0.45f, 0.08f, 0.1f, 1));
    part(b, "wing_r", "mesh/box", {4, 34, -16}, {18, 2, 22}, vec4(0.45f, 0.08f, 0.1f, 1));
    part(b, "eye", "mesh/sphere", {-24, 48, 0}, {3, 3, 3}, vec4(1, 0.9f, 0.2f, 1));
    finish_fighter(root, false, kDragonDefence);
    attack_effect(root, {-26, 44, 0}, {1, 0.45f, 0.1f, 1});
}

/// Equipment on a knight by slot: 0 the sword, 1 the shield, 2 the helmet, 3 the breastplate.
vec4 tier_colour(int value) {
    // The colour runs from brown at 0 to gold at 20. A value of 10 gives the midpoint, about (0.8,
    // 0.65, 0.275).
    const float t = static_cast<float>(value) / 20;
    return glm::mix(vec4(0.6f, 0.45f, 0.3f, 1), vec4(1, 0.85f, 0.25f, 1), t);
}

// Makes the model of one item. The single piece is named "m" for all slots, so the code that swaps
// gear can treat them alike.
void build_equipment(engine::Object& root, int slot, int value) {
    const vec4 c = value == 0 ? kSteel : tier_colour(value);
    // Each point of value adds 2 percent, up to 1.4 times at value 20, where the sword is 0.5 *
    // 1.4 = 0.7 long. Only some dimensions grow, so thickness stays the same.
    const float grow = 1 + static_cast<float>(value) * 0.02f;
    switch (slot) {
        case 0:
            part(root, "m", "mesh/box", {0, 0.25f, 0}, vec3(0.05f, 0.5f * grow, 0.08f), c);
            break;
        case 1:
            part(root, "m", "mesh/cylinder", {0, 0, 0}, vec3(0.3f * grow, 0.02f, 0.3f * grow), c);
            break;
        case 2:
            part(root, "m", "mesh/sphere", {0, 0, 0}, vec3(0.26f * grow), c);
            break;
        default:
            part(root, "m", "mesh/box", {0, 0, 0}, vec3(0.32f * grow, 0.3f, 0.22f), c);
            break;
    }
}

void add_fighters(engine::Catalog& c) {
    // The kind is captured by value because the builder is kept in the catalog and used after the
    // loop has ended.
    for (int k = 0; k < 4; ++k)
        c.add_template(kMonsters[k], [k](engine::Object& root) { build_monster(root, k); });
    c.add_template(kDragon, build_dragon);
    // Registers 4 * 20 = 80 models. The item_name that forms the path here also forms the sprite's
    // path in add_pictures, so an item's model and picture are found by the same name.
    for (int slot = 0; slot < 4; ++slot)
        for (int v = 1; v <= 20; ++v)
            c.add_template("prefab/18/weapon/knight/" + item_name(slot, v),
                           [slot, v](engine::Object& root) { build_equipment(root, slot, v); });
    // An empty model, so that a knight without bought gear can be given a valid path like any
    // other item and shows nothing.
    c.add_template("prefab/18/weapon/knight/start", [](engine::Object&) {});
    c.add_template(kRemainsTemplate, [](engine::Object& root) {
        part(root, "bones", "mesh/box", {0, 3, 0}, {40, 6, 20}, vec4(0.85f, 0.83f, 0.76f, 1));
        // The remains remove themselves, so whoever leaves them behind need not keep track of
        // them.
        root.add_component<shell::c_autodestroy>().in_n = 600;
    });
    c.add_template(kHpTemplate, [](engine::Object& root) {
        // The bar is 1 long and moved forward by half its length, so one end rests on the root's
        // origin. Scaling the root along z then shortens the bar towards that end instead of
        // towards its middle.
        engine::Object& cube = part(root, "Cube", "mesh/box", {0, 0, 0.5f}, {0.1f, 0.1f, 1},
                                    vec4(0.2f, 0.85f, 0.3f, 1));
        // Unlit, so that the bar keeps the same green whatever the light around it.
        cube.get_component<engine::MeshRenderer>()->material().lit = false;
    });
    c.add_template(kDamageTemplate, [](engine::Object& root) {
        // The text starts empty and is filled in by whoever shows the damage. It is a child named
        // "text" because the rise clip moves that child, which leaves the root free to be placed
        // anywhere.
        engine::Object& t = root.scene().create("text", &root);
        auto& tm = t.add_component<engine::TextMesh>();
        tm.character_size = 30;
        root.add_component<engine::Animator>().controller =
            root.device().resources().load<engine::AnimatorController>("animation/18/rise");
    });
}

// Registers a one-shot burst of count particles, with an optional word shown beside it. Sizes and
// speeds are upper limits: particles start between 0.6 and 1 times the size and 0.5 and 1 times
// the speed.
void add_effect(engine::Catalog& c, const std::string& name, vec4 colour, float size, float speed,
                int count, const char* label = nullptr) {
    // The builder copies its captures, but for the label it copies only the pointer. Labels must
    // outlive the catalog, as string literals do; a pointer into a temporary string would dangle
    // by the time the effect is made.
    c.add_template("particle/" + name, [=](engine::Object& root) {
        engine::ParticleDescription d;
        d.looping = false;
        d.rate = 0;
        // With a rate of 0 the burst at time 0 is the only source of particles, so the effect is
        // over once the last of them has faded.
        d.bursts = {{0, count}};
        d.lifetime = {0.3f, 0.5f};
        d.speed = {speed * 0.5f, speed};
        d.size = {size * 0.6f, size};
        d.color = colour;
        d.cone_angle = 180;
        d.color_over_life = {{0, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
        d.size_over_life = {{0, 1.0f}, {1, 0.2f}};
        root.add_component<engine::ParticleSystem>(d);
        root.add_component<shell::c_autodestroy>().in_n = 30;
        if (label) {
            auto& tm = root.scene().create("text", &root).add_component<engine::TextMesh>();
            tm.text = label;
            tm.character_size = 12;
            tm.color = colour;
        }
    });
}

void add_effects(engine::Catalog& c) {
    add_effect(c, "heart0/heart0", {1, 0.35f, 0.5f, 1}, 12, 80, 16);
    add_effect(c, "heart0/heart_full", {1, 0.85f, 0.3f, 1}, 14, 60, 10);
    add_effect(c, "levelup/levelup", {0.5f, 0.9f, 1, 1}, 14, 120, 30);
    add_effect(c, "hit0/hit0", {1, 1, 1, 1}, 2, 12, 10);
    add_effect(c, "hit1/hit1", {1, 0.4f, 0.2f, 1}, 12, 120, 14);
    add_effect(c, "hit3/hit3", {1, 0.9f, 0.3f, 1}, 8, 60, 14);
    // This effect and the next look the same and differ only in the language of the word, Korean
    // here and English below. The caller picks one by its path.
    add_effect(c, "critical/p_critical_k", {1, 0.25f, 0.2f, 1}, 6, 40, 12, "치명타!");
    add_effect(c, "critical/p_critical_e", {1, 0.25f, 0.2f, 1}, 6, 40, 12, "CRITICAL!");
}

std::shared_ptr<const engine::Sprite> sprite(const std::string& path, const assets::Raster& r) {
    return assets::make_sprite(path, *r.image());
}

// Draws an item's shop picture in the colour its model has, since both use tier_colour. Each slot
// has its own outline: a sword, a shield, a helmet and a breastplate.
assets::Raster item_picture(int slot, int value) {
    assets::Raster r(96, 96);
    r.rounded_rect({2, 2}, {94, 94}, 12, vec4(0.2f, 0.18f, 0.24f, 1));
    const vec4 c = tier_colour(value);
    switch (slot) {
        case 0:
            r.line({24, 24}, {72, 72}, 9, c);
            r.line({20, 40}, {40, 20}, 7, vec4(0.5f, 0.35f, 0.2f, 1));
            break;
        case 1:
            r.circle({48, 48}, 32, c);
            r.circle({48, 48}, 14, vec4(0.3f, 0.25f, 0.2f, 1));
            break;
        case 2:
            r.circle({48, 44}, 28, c);
            r.rounded_rect({18, 40}, {78, 48}, 3, vec4(0.2f, 0.18f, 0.24f, 1));
            break;
        default:
            r.rounded_rect({22, 18}, {74, 78}, 10, c);
            r.line({48, 22}, {48, 74}, 4, vec4(0.3f, 0.25f, 0.2f, 1));
            break;
    }
    // Pips for the tier: one for every four points of value.
    for (int k = 0; k < (value + 3) / 4; ++k)
        r.circle({14.0f + 14.0f * static_cast<float>(k), 86}, 4, vec4(1, 1, 1, 1));
    return r;
}

assets::Raster monster_picture(int kind) {
    assets::Raster r(128, 128);
    r.rounded_rect({2, 2}, {126, 126}, 16, vec4(0.16f, 0.2f, 0.18f, 1));
    // The first four colours repeat those in build_monster so that picture and model match, and a
    // change to one table needs the same change in the other. The fifth is the dragon's red.
    const vec4 colours[5] = {{0.35f, 0.8f, 0.4f, 1},
                             {0.45f, 0.3f, 0.6f, 1},
                             {0.9f, 0.88f, 0.8f, 1},
                             {0.55f, 0.45f, 0.35f, 1},
                             {0.75f, 0.12f, 0.1f, 1}};
    r.circle({64, 60}, kind == 4 ? 46.0f : 36.0f, colours[kind]);
    r.circle({50, 72}, 7, vec4(1));
    r.circle({78, 72}, 7, vec4(1));
    r.circle({50, 72}, 3, vec4(0.8f, 0.1f, 0.1f, 1));
    r.circle({78, 72}, 3, vec4(0.8f, 0.1f, 0.1f, 1));
    // The horns start inside the dragon's larger head circle and rise to y = 120, still within the
    // frame.
    if (kind == 4) {
        const vec2 horn_l[3] = {{34, 92}, {46, 96}, {30, 120}};
        const vec2 horn_r[3] = {{94, 92}, {82, 96}, {98, 120}};
        r.polygon(horn_l, vec4(1, 0.9f, 0.6f, 1));
        r.polygon(horn_r, vec4(1, 0.9f, 0.6f, 1));
    }
    return r;
}

void add_pictures(engine::Catalog& c) {
    for (int slot = 0; slot < 4; ++slot)
        for (int v = 1; v <= 20; ++v) {
            // The path is built before the factory and copied into it, so the sprite carries the
            // same name it is registered under.
            const std::string path = item_sprite_path(item_name(slot, v));
            c.add_resource<engine::Sprite>(path,
                                           [=] { return sprite(path, item_picture(slot, v)); });
        }
    for (int sq = 0; sq < kSquares; ++sq) {
        // The dragon's square is tested first and gets kind 4. For the others a negative kind
        // means that no monster lives there, and that square gets no picture, so callers should
        // ask only for squares with a monster.
        const int kind = sq == kDragonSquare ? 4 : monster_kind_of(sq);
        if (kind < 0) continue;
        const std::string path = monster_picture_path(sq);
        c.add_resource<engine::Sprite>(path, [=] { return sprite(path, monster_picture(kind)); });
    }
    c.add_resource<engine::Sprite>(kKnightIcon, [] {
        assets::Raster r(192, 192);
        r.circle({96, 96}, 90, vec4(0.25f, 0.3f, 0.55f, 1));
        const vec2 blade[4] = {{90, 40}, {102, 40}, {102, 150}, {90, 150}};
        r.polygon(blade, kSteel);
        r.rounded_rect({60, 62}, {132, 74}, 4, vec4(0.85f, 0.7f, 0.25f, 1));
        return sprite(kKnightIcon, r);
    });
    c.add_resource<engine::Sprite>("texture/ui/screen_edge", [] {
        assets::Raster r(96, 96);
        r.ring({48, 48}, 40, 4, vec4(1, 1, 1, 0.5f));
        return sprite("texture/ui/screen_edge", r);
    });
    c.add_resource<engine::Sprite>(kCoinSprite, [] {
        assets::Raster r(32, 32);
        r.circle({16, 16}, 15, vec4(0.95f, 0.75f, 0.15f, 1));
        r.ring({16, 16}, 10, 2, vec4(0.75f, 0.5f, 0.1f, 1));
        return sprite(kCoinSprite, r);
    });
    c.add_resource<engine::Sprite>(kPotionSprite, [] {
        assets::Raster r(64, 64);
        r.circle({32, 26}, 20, vec4(0.9f, 0.15f, 0.25f, 1));
        r.rounded_rect({26, 40}, {38, 58}, 3, vec4(0.8f, 0.85f, 0.9f, 1));
        return sprite(kPotionSprite, r);
    });
    c.add_resource<engine::Sprite>(kPassSprite, [] {
        assets::Raster r(96, 64);
        r.rounded_rect({2, 2}, {94, 62}, 8, vec4(0.95f, 0.85f, 0.5f, 1));
        r.circle({70, 32}, 14, vec4(0.8f, 0.2f, 0.2f, 1));
        r.line({12, 20}, {50, 20}, 4, vec4(0.4f, 0.3f, 0.2f, 1));
        r.line({12, 36}, {50, 36}, 4, vec4(0.4f, 0.3f, 0.2f, 1));
        return sprite(kPassSprite, r);
    });
    c.add_resource<engine::Sprite>(kRingSprite, [] {
        assets::Raster r(128, 128);
        r.ring({64, 64}, 56, 12, vec4(1));
        return sprite(kRingSprite, r);
    });
    c.add_resource<engine::Sprite>(kCardBackSprite, [] {
        assets::Raster r(128, 180);
        r.rounded_rect({2, 2}, {126, 178}, 12, vec4(0.55f, 0.12f, 0.14f, 1));
        r.ring({64, 90}, 36, 6, vec4(0.95f, 0.8f, 0.3f, 1));
        r.circle({64, 90}, 12, vec4(0.95f, 0.8f, 0.3f, 1));
        return sprite(kCardBackSprite, r);
    });
}

// A blow is a burst of noise for the impact mixed with a square-wave tone for its body. The noise
// is shaped to fade sooner, over 0.8 of the length, and the seed gives each blow its own noise.
engine::AudioClip hit(float f, float seconds, std::uint32_t seed) {
    return engine::mix(
        {engine::envelope(engine::noise_burst(seconds, 0.6f, seed), 0.002f, seconds * 0.8f, 10),
         engine::envelope(engine::tone(f, seconds, 0.4f, engine::Wave::Square), 0.002f, seconds,
                          12)});
}

void add_sounds(engine::Catalog& c) {
    // Names are given here without the "wav/" that finish_fighter puts in front when it loads
    // them.
    engine::register_clip(c, "18/mal_move", [] { return hit(520, 0.08f, 3); });
    engine::register_clip(c, "18/get_coin", [] {
        return engine::sequence({engine::envelope(engine::tone(1320, 0.06f, 0.4f), 0.002f, 0.05f),
                                 engine::envelope(engine::tone(1760, 0.12f, 0.4f), 0.002f, 0.1f)});
    });
    // The three hits rise in pitch, 180, 240 and 300, and use seeds 20 to 22, so that repeated
    // blows do not sound alike.
    for (int k = 0; k < 3; ++k)
        engine::register_clip(c, "18/hit" + std::to_string(k), [k] {
            return hit(180.0f + 60.0f * static_cast<float>(k), 0.25f, 20 + k);
        });
    // Two variants each of the cheer, the swing and the death cry. finish_fighter loads swing and
    // death by the numbers 0 and 1, so lowering this count would leave it asking for clips that
    // are not registered.
    for (int k = 0; k < 2; ++k) {
        engine::register_clip(c, "18/aja" + std::to_string(k), [k] {
            return engine::envelope(engine::chord({440.0f + 110 * k, 660.0f + 110 * k}, 0.4f),
                                    0.01f, 0.3f);
        });
        engine::register_clip(c, "18/swing" + std::to_string(k), [k] {
            return engine::envelope(engine::noise_burst(0.18f, 0.4f, 30 + k), 0.05f, 0.12f, 6);
        });
        engine::register_clip(c, "18/death" + std::to_string(k), [k] {
            return engine::envelope(engine::tone(160.0f - 30 * k, 0.6f, 0.5f, engine::Wave::Saw),
                                    0.01f, 0.5f, 3);
        });
    }
    engine::register_clip(c, "18/levelup", [] {
        return engine::sequence({engine::envelope(engine::tone(660, 0.1f), 0.005f, 0.08f),
                                 engine::envelope(engine::tone(880, 0.1f), 0.005f, 0.08f),
                                 engine::envelope(engine::tone(1320, 0.25f), 0.005f, 0.2f)});
    });
}

}  // namespace

// Registration and lookup both go through this function, which keeps the paths equal: item "1_05"
// gives "texture/18/item/1_05".
std::string item_sprite_path(const std::string& name) {
    return "texture/18/item/" + name;
}

// Pictures are keyed by square and not by monster kind, so two squares with the same kind have
// separate paths with equal drawings.
std::string monster_picture_path(int square) {
    return "texture/18/pan/m" + std::to_string(square);
}

void add_knight_assets(engine::Catalog& c) {
    // The lambda returns a pointer to a mutable mesh; naming the std::function type converts it to
    // the pointer to const that the catalog hands out.
    c.add_resource<engine::Mesh>(kSquareMesh,
                                 std::function<std::shared_ptr<const engine::Mesh>()>(
                                     [] { return std::make_shared<engine::Mesh>(square_mesh()); }));
    // The groups refer to each other by path: fighters load controllers and sounds while they are
    // being built. All of them must therefore be registered before the first fighter is created.
    add_controllers(c);
    add_fighters(c);
    add_effects(c);
    add_pictures(c);
    add_sounds(c);
}

}  // namespace games::dice_knight
