#include "engine/ui/ui_system.hpp"

#include "engine/core/device.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/modal.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

namespace {

/// Calls a pointer callback on every enabled component of an object, on a copy of the list
/// since handlers may add or remove components.
template <class F>
void deliver(Object& target, const char* what, F&& call) {
    auto components = target.components();
    for (auto& c : components)
        if (c->is_active_and_enabled()) target.scene().guard(*c, what, [&] { call(*c); });
}

template <class F>
void deliver_drag(Object& target, const char* what, F&& call) {
    auto components = target.components();
    for (auto& c : components)
        if (auto* d = dynamic_cast<DragHandler*>(c.get()); d && c->is_active_and_enabled())
            target.scene().guard(*c, what, [&] { call(*d); });
}

/// Whether the object lies in a shown modal panel (is one or below one).
bool in_modal(const Object& o) {
    for (const Object* up = &o; up; up = up->parent())
        if (auto* m = up->get_component<Modal>(); m && m->enabled()) return true;
    return false;
}

bool catches_pointers(const Object& o) {
    for (auto* g : o.get_components<Graphic>())
        if (g->enabled() && g->raycast_target) return true;
    return false;
}

}  // namespace

const UiNode* hit_node(const std::vector<UiNode>& nodes, glm::vec2 point) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->raycasts && catches_pointers(*it->object) && node_contains(*it, point)) return &*it;
    return nullptr;
}

Object* pointer_receiver(Object& hit) {
    for (Object* o = &hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->alive() && !dynamic_cast<PassiveComponent*>(c.get())) return o;
    return &hit;
}

Object* drag_receiver(Object& hit) {
    for (Object* o = &hit; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<DragHandler*>(c.get()) && c->is_active_and_enabled()) return o;
    return nullptr;
}

const std::vector<UiNode>& UiSystem::nodes(Scene& scene) {
    if (!nodes_) nodes_ = layout_scene(scene, scene.device().screen_size());
    return *nodes_;
}

Object* UiSystem::widget_at(Scene& scene, glm::vec2 point) const {
    auto all = layout_scene(scene, scene.device().screen_size());
    const UiNode* n = hit_node(all, point);
    return n ? n->object : nullptr;
}

Object* UiSystem::pick_world(Scene& scene, glm::vec2 point) const {
    if (!picker_) return nullptr;
    Camera* cam = Camera::main(scene);
    if (!cam || !cam->is_active_and_enabled()) return nullptr;
    return picker_(scene, cam->screen_point_to_ray(point, scene.device().screen_size()));
}

const UiNode* UiSystem::widget_hit(Scene& scene, glm::vec2 point) {
    if (!modal_) return hit_node(nodes(scene), point);
    const auto& all = nodes(scene);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->raycasts && in_modal(*it->object) && catches_pointers(*it->object) &&
            node_contains(*it, point))
            return &*it;
    return nullptr;
}

UiSystem::Target UiSystem::target_at(Scene& scene, glm::vec2 point, int button) {
    if (const UiNode* n = widget_hit(scene, point))
        return {pointer_receiver(*n->object), n->object, false};
    // The right button is the back key; only the left button and fingers reach 3D objects,
    // and none while a modal panel is shown.
    if (button != 0 || modal_) return {};
    Object* o = pick_world(scene, point);
    return {o, o, true};
}

PointerEvent UiSystem::event_of(const Pointer& p, glm::vec2 at, Object* hit) const {
    PointerEvent e;
    e.pointer_id = p.id;
    e.position = at;
    e.press_position = p.press;
    e.delta = at - p.last;
    e.button = p.button;
    e.pressed = p.pressed;
    e.hit = Ref<Object>(hit);
    return e;
}

bool UiSystem::covered(const Scene& scene) const {
    for (const auto& s : scene.device().systems())
        if (auto* layer = dynamic_cast<const ScreenLayer*>(s.get()); layer && layer != this)
            if (layer->captures_pointers()) return true;
    return false;
}

bool UiSystem::modal_shown(const Scene& scene) const {
    return scene.first_in_play<Modal>() != nullptr;
}

void UiSystem::early(Scene& scene) {
    // Under a layer that takes the presses (a video), the interface gets none; held pointers
    // are dropped so nothing fires when the layer goes.
    if (covered(scene)) {
        pointers_.clear();
        return;
    }
    modal_ = modal_shown(scene);
    nodes_.reset();
    handle_touches(scene);
    handle_mouse(scene);
    nodes_.reset();
}

void UiSystem::handle_touches(Scene& scene) {
    Input& in = scene.device().input();
    // A copy: taking a touch changes the game's list, not this one.
    const std::vector<Touch> touches = in.ui_touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                if (modal_) in.capture_touch(t.id);
                press(scene, t.id, 0, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (auto it = pointers_.find(t.id); it != pointers_.end())
                    move(it->second, t.position);
                break;
            case TouchPhase::Ended:
                release(scene, t.id, t.position, false);
                break;
            case TouchPhase::Canceled:
                release(scene, t.id, t.position, true);
                break;
        }
    }
}

void UiSystem::handle_mouse(Scene& scene) {
    Input& in = scene.device().input();
    glm::vec2 at = in.mouse_position();
    // A touch screen echoes each finger as mouse events; while any finger is down the mouse
    // starts no press of its own, so one physical press is never delivered twice.
    bool finger_down = !in.ui_touches().empty();
    for (int b = 0; b < 3; ++b) {
        int id = mouse_pointer_id(b);
        auto it = pointers_.find(id);
        if (in.ui_mouse_button_down(b)) {
            if (modal_) in.capture_mouse_button(b);
            if (!finger_down) press(scene, id, b, at);
        } else if (in.ui_mouse_button_up(b)) {
            if (it != pointers_.end()) release(scene, id, at, false);
        } else if (it != pointers_.end()) {
            move(it->second, at);
        }
    }
}

void UiSystem::press(Scene& scene, int id, int button, glm::vec2 at) {
    if (pointers_.count(id)) release(scene, id, at, true);
    Target t = target_at(scene, at, button);
    Pointer p;
    p.id = id;
    p.button = button;
    p.press = p.last = at;
    p.pressed = Ref<Object>(t.receiver);
    p.world = t.world;
    if (!t.world && t.hit) p.drag_target = Ref<Object>(drag_receiver(*t.hit));
    pointers_[id] = p;
    // A press anywhere but on the selected widget takes the selection (an input field's
    // focus) away from it.
    if (Selectable* sel = selected_widget(scene); sel && &sel->object() != t.receiver)
        clear_selection(scene);
    if (!t.receiver) return;
    PointerEvent e = event_of(p, at, t.hit);
    deliver(*t.receiver, "on_pointer_down", [&](Component& c) { c.on_pointer_down(e); });
    nodes_.reset();
}

void UiSystem::move(Pointer& p, glm::vec2 at) {
    if (at == p.last) return;
    Object* drag = p.drag_target.get();
    if (!p.dragging && drag && glm::distance(at, p.press) >= drag_threshold) {
        p.dragging = true;
        // A drag that another object handles (a list under a button) takes the pointer away
        // from the pressed object: it gets its up now and no click.
        if (Object* pressed = p.pressed.get(); pressed && pressed != drag) {
            PointerEvent up = event_of(p, at, nullptr);
            deliver(*pressed, "on_pointer_up", [&](Component& c) { c.on_pointer_up(up); });
            p.pressed = nullptr;
            p.click_eligible = false;
        }
        PointerEvent e = event_of(p, at, nullptr);
        deliver_drag(*drag, "on_begin_drag", [&](DragHandler& d) { d.on_begin_drag(e); });
    }
    if (p.dragging && drag) {
        PointerEvent e = event_of(p, at, nullptr);
        deliver_drag(*drag, "on_drag", [&](DragHandler& d) { d.on_drag(e); });
        nodes_.reset();
    }
    p.last = at;
}

void UiSystem::release(Scene& scene, int id, glm::vec2 at, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    Target now = target_at(scene, at, p.button);
    PointerEvent e = event_of(p, at, now.hit);
    if (Object* pressed = p.pressed.get()) {
        deliver(*pressed, "on_pointer_up", [&](Component& c) { c.on_pointer_up(e); });
        bool over_it = now.receiver == pressed && now.world == p.world;
        if (!cancelled && p.click_eligible && over_it && pressed->alive())
            deliver(*pressed, "on_pointer_click", [&](Component& c) { c.on_pointer_click(e); });
    }
    if (Object* drag = p.drag_target.get(); drag && p.dragging)
        deliver_drag(*drag, "on_end_drag", [&](DragHandler& d) { d.on_end_drag(e); });
    nodes_.reset();
}

}  // namespace engine::ui
