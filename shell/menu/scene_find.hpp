#pragma once
#include <string>
#include <string_view>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace shell {

/// The first object with the name anywhere in the scene, hidden ones included, or nullptr:
/// the menu relabels and fills panels whether they are shown or not.
engine::Object* find_in_scene(const engine::Scene& scene, std::string_view name);
/// The first descendant of root with the name, hidden ones included, or nullptr.
engine::Object* find_below(const engine::Object& root, std::string_view name);

/// Sets the text an object shows: its own text widget, else that of its child "Text" (a
/// button's label). Nothing when neither exists.
void set_label(engine::Object* o, const std::string& text);
/// The text an object shows, found the same way; "" when it shows none.
std::string label_of(const engine::Object* o);

/// Shows or hides an object; nothing for nullptr.
void set_shown(engine::Object* o, bool shown);

}  // namespace shell
