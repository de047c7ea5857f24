/*
 * Holds the text of a field and edits it by whole code points, so a multi-byte character is never
 * split. Typing and set_text both go through append, which applies the content type and the limit,
 * and show_text then copies the result to the widgets. activate opens an edit, update reads the
 * keyboard only while it is open, and deactivate closes it and reports the final text.
 */
#include "engine/ui/input_field.hpp"

#include "engine/core/input.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/core/utf8.hpp"

namespace engine::ui {

// The child references are relocated against the source's object, so the source must be attached
// to one. focused_ is left out, so a clone starts without an open edit.
InputField::InputField(const InputField& o)
    : Cloneable<InputField, Selectable>(o),
      text_component(o.text_component.relocated(o.object())),
      placeholder(o.placeholder.relocated(o.object())),
      character_limit(o.character_limit),
      content_type(o.content_type),
      on_value_changed(o.on_value_changed),
      on_end_edit(o.on_end_edit),
      text_(o.text_) {}

bool InputField::accepts(std::string_view point) const {
    if (point.size() == 1 && static_cast<unsigned char>(point[0]) < 0x20) return false;
    if (content_type == ContentType::IntegerNumber) {
        // The answer depends on the text so far, so append must add each point before testing the
        // next: "-5-3" becomes "-53".
        if (point == "-") return text_.empty();
        return point.size() == 1 && point[0] >= '0' && point[0] <= '9';
    }
    return true;
}

bool InputField::append(std::string_view typed) {
    bool changed = false;
    std::size_t count = code_point_count(text_);
    for (std::string_view point : code_points(typed)) {
        if (character_limit > 0 && count >= static_cast<std::size_t>(character_limit)) break;
        // Refused points are skipped without counting towards the limit, while reaching the limit
        // stops the loop.
        if (!accepts(point)) continue;
        text_ += point;
        ++count;
        changed = true;
    }
    return changed;
}

void InputField::set_text(std::string_view text) {
    text_.clear();
    append(text);
    show_text();
}

void InputField::show_text() {
    if (Text* t = text_component.get(object())) t->text = text_;
    if (Text* p = placeholder.get(object())) p->set_enabled(text_.empty());
}

void InputField::activate() {
    if (focused_ || !is_interactable()) return;
    focused_ = true;
    select();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the selection is, because on_deselect calls deactivate again; that nested
    // call then returns at once and the handlers run once.
    focused_ = false;
    if (is_selected()) clear_selection(scene());
    // Handlers get a reference to this copy, so one that calls set_text does not alter the string
    // it was given.
    std::string final_text = text_;
    scene().guard(*this, "on_end_edit", [&] { on_end_edit.invoke(final_text); });
}

void InputField::on_disable() {
    Selectable::on_disable();
    deactivate();
}

void InputField::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    if (e.button == 0) activate();
}

void InputField::update() {
    if (!focused_) return;
    Input& in = input();
    bool changed = false;
    // Typed characters first, then the editing keys of the same frame.
    std::string typed;
    for (std::string_view point : code_points(in.input_string())) {
        if (point == "\b") {
            // Pending characters go in first so that the backspace removes the latest one: "ab\b"
            // leaves "a". append stands left of the || because it would be skipped once changed is
            // true.
            changed = append(typed) || changed;
            typed.clear();
            if (!text_.empty()) pop_code_point(text_), changed = true;
        } else if (point == "\n" || point == "\r") {
            break;
        } else {
            typed += point;
        }
    }
    changed = append(typed) || changed;
    if (in.get_key_down(Key::Backspace) && !text_.empty()) pop_code_point(text_), changed = true;
    if (changed) {
        show_text();
        std::string now = text_;
        scene().guard(*this, "on_value_changed", [&] { on_value_changed.invoke(now); });
    }
    bool ended = in.get_key_down(Key::Return) ||
                 in.input_string().find_first_of("\r\n") != std::string::npos;
    // The change has been reported by now, so on_value_changed runs before on_end_edit. If a
    // handler already ended the edit, this call does nothing.
    if (ended) deactivate();
}

}  // namespace engine::ui
