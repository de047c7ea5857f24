// The bars' animations: the power bar swings up and down while a block is held, the time bar
// runs down while the floor settles.
#include "games/cards/arctic_duck/iceblock_assets.hpp"

#include <memory>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"

namespace games::arctic_duck {

namespace {

using engine::keyframe;
using glm::vec3;

engine::AnimatorController bar(const char* name, bool loop, std::vector<engine::Keyframe> keys) {
    auto clip = std::make_shared<engine::Clip>();
    clip->name = name;
    clip->loop = loop;
    clip->add(engine::Property::Scale, std::move(keys));
    return engine::AnimatorController::of_clip(clip);
}

}  // namespace

void add_arctic_duck_assets(engine::Catalog& catalog) {
    engine::register_controller(
        catalog, kPowerController,
        bar("power", true,
            {keyframe(0, vec3(0, 1, 1)), keyframe(1, vec3(1, 1, 1)), keyframe(2, vec3(0, 1, 1))}));
    engine::register_controller(
        catalog, kTimeController,
        bar("time", false, {keyframe(0, vec3(1, 1, 1)), keyframe(3, vec3(0, 1, 1))}));
}

}  // namespace games::arctic_duck
