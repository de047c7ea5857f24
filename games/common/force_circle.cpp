// The growing circle that shows how hard a throw will be.
#include "games/common/force_circle.hpp"

#include <memory>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip.hpp"
#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace games::common {

namespace {

// These scales apply to a circle of 160 units, which therefore grows from 64 to 320 units across
// in one second.
constexpr float kStartScale = 0.4f;
constexpr float kFullScale = 2.0f;
constexpr float kGrowSeconds = 1.0f;

engine::AnimatorController growth() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "grow";
    // All three axes share the same value at both keys, which lets force_circle_power read x
    // alone.
    c->add(engine::Property::Scale, {engine::keyframe(0, glm::vec3(kStartScale)),
                                     engine::keyframe(kGrowSeconds, glm::vec3(kFullScale))});
    return engine::AnimatorController::of_clip(c);
}

void build_circle(engine::Object& root) {
    root.set_tag(kForceCircleTag);
    auto& rt = root.add_component<engine::ui::RectTransform>();
    // Only a starting place; show_force_circle moves the circle to the finger afterwards.
    rt.anchor_at({0, 0}, {0, 0}, {160, 160});
    auto& img = root.add_component<engine::ui::Image>();
    img.set_sprite("texture/circle");
    img.color = glm::vec4(1, 0.85f, 0.25f, 0.55f);
    // The circle shows the finger's place; it never takes the finger from what lies below.
    img.raycast_target = false;
    root.add_component<engine::Animator>().controller =
        root.device().resources().load<engine::AnimatorController>(kForceCircleController);
}

}  // namespace

// The template's builder loads the controller by path, so both are registered together.
void add_force_circle(engine::Catalog& catalog) {
    engine::register_controller(catalog, kForceCircleController, growth());
    catalog.add_template(kForceCircleTemplate, build_circle);
}

// Returns nullptr when the scene has no "Canvas" or the template gives no object. The circle is
// not tracked here, so removing it is up to the caller.
engine::Object* show_force_circle(engine::Scene& scene, glm::vec2 screen_point) {
    engine::Object* canvas = scene.find("Canvas");
    engine::Object* circle = canvas ? scene.instantiate(kForceCircleTemplate, canvas) : nullptr;
    if (!circle) return nullptr;
    if (auto* rt = circle->get_component<engine::ui::RectTransform>())
        rt->set_screen_position(screen_point);
    return circle;
}

// The throw's strength is the animated scale at this moment, from 0.4 at the start to 2.0 when
// full grown. The fallback covers a null circle, such as show_force_circle returns on failure.
float force_circle_power(const engine::Object* circle, float fallback) {
    return circle ? circle->transform().local_scale().x : fallback;
}

}  // namespace games::common
