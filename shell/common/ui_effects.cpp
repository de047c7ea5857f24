/*
 * Plays short pop effects on clones of interface elements, so the elements themselves stay
 * unchanged. IE_effect_ui polls its clone's animator once a frame and destroys the clone at the
 * end. F_ui_effect only switches on what the clone already carries, so make_poppable has to
 * prepare the element first.
 */
#include "shell/common/ui_effects.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/device.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "shell/common/c_autodestroy.hpp"

namespace shell {

namespace {
engine::Animator& animator_of(engine::Object& o) {
    auto* a = o.get_component<engine::Animator>();
    return a ? *a : o.add_component<engine::Animator>();
}
}  // namespace

engine::Routine IE_effect_ui(engine::Object& tm) {
    engine::Scene& scene = tm.scene();
    auto controller =
        scene.device().resources().load<engine::AnimatorController>(kItemLifeController);
    engine::Object& copy = scene.clone(tm);
    engine::Animator& animator = animator_of(copy);
    animator.controller = controller;
    animator.set_enabled(true);
    if (!controller) {
        // Without its animation the copy would stand over the element for good.
        scene.destroy(copy);
        co_return;
    }
    // The clone can disappear while the routine is suspended, so after each wait it is reached
    // through this Ref and not through the references above.
    engine::Ref<engine::Animator> watched(&animator);
    while (true) {
        co_await engine::next_frame();
        engine::Animator* a = watched.get();
        if (!a) co_return;  // removed with its scene or by the game
        if (a->normalized_time() >= 1) {
            scene.destroy(a->object());
            co_return;
        }
    }
}

engine::Object& F_ui_effect(engine::Object& oo) {
    engine::Object& copy = oo.scene().clone(oo);
    copy.transform().set_position(oo.transform().position());
    if (auto* a = copy.get_component<engine::Animator>()) a->set_enabled(true);
    if (auto* d = copy.get_component<c_autodestroy>()) d->set_enabled(true);
    return copy;
}

void make_poppable(engine::Object& o) {
    auto& a = o.add_component<engine::Animator>();
    a.controller = o.device().resources().load<engine::AnimatorController>(kItemLifeController);
    a.set_enabled(false);
    // Both components are off so that the element neither plays nor counts down; a clone needs
    // F_ui_effect to switch them on.
    o.add_component<c_autodestroy>().set_enabled(false);
}

}  // namespace shell
