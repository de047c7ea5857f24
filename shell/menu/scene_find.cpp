/*
 * Finds objects by name and changes what they show, tolerating absent ones. The lookups return
 * nullptr for an unknown name and the helpers accept nullptr, so calls can be nested without
 * checks in between. Setting and reading a label go through one shared search for the text widget,
 * so they agree on which text belongs to an object.
 */
#include "shell/menu/scene_find.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"

namespace shell {

namespace {
// The object's own widget wins over the child's. A button from add_button has its label in the
// child "Text", so passing the button reaches the label.
engine::ui::Text* text_widget(const engine::Object* o) {
    if (!o) return nullptr;
    if (auto* t = o->get_component<engine::ui::Text>()) return t;
    engine::Object* child = o->find_child("Text");
    return child ? child->get_component<engine::ui::Text>() : nullptr;
}
}  // namespace

// Searches depth first, testing a child before its descendants; root itself is not compared. A
// match deep inside the first child is returned before a direct second child of the same name, so
// names should be unique below root.
engine::Object* find_below(const engine::Object& root, std::string_view name) {
    for (engine::Object* c : root.children()) {
        if (c->name() == name) return c;
        if (engine::Object* found = find_below(*c, name)) return found;
    }
    return nullptr;
}

// With duplicate names the order of all_objects decides which one is returned.
engine::Object* find_in_scene(const engine::Scene& scene, std::string_view name) {
    for (engine::Object* o : scene.all_objects())
        if (o->name() == name) return o;
    return nullptr;
}

void set_label(engine::Object* o, const std::string& text) {
    if (auto* t = text_widget(o)) t->text = text;
}

// An empty result can mean an empty label, no text widget or a null object; the caller can't tell
// these apart.
std::string label_of(const engine::Object* o) {
    auto* t = text_widget(o);
    return t ? t->text : std::string();
}

void set_shown(engine::Object* o, bool shown) {
    if (o) o->set_active(shown);
}

}  // namespace shell
