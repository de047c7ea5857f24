#pragma once
#include <string>
#include <string_view>

#include "engine/ui/cloneable.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A one-line text field. A press focuses it; while focused it takes the characters typed each
/// frame, Backspace removes the last one, and Return or the loss of focus ends the edit and
/// calls the end-of-edit handlers with the text. Its placeholder shows while it is empty.
class InputField : public Cloneable<InputField, Selectable> {
  public:
    enum class ContentType { Standard, IntegerNumber };

    InputField() = default;
    InputField(const InputField& o);

    /// The text widget that shows the field's text.
    ChildRef<Text> text_component;
    /// The text widget shown while the field is empty.
    ChildRef<Text> placeholder;
    /// The most code points the field holds; 0 for no limit.
    int character_limit = 0;
    ContentType content_type = ContentType::Standard;
    /// After every change by typing, with the new text.
    UiEvent<const std::string&> on_value_changed;
    /// When an edit ends, with the text.
    UiEvent<const std::string&> on_end_edit;

    const std::string& text() const { return text_; }
    /// Sets the text from code (cut to the limit); no handler is called.
    void set_text(std::string_view text);
    bool is_focused() const { return focused_; }
    /// Focuses the field from code.
    void activate();
    /// Ends the edit from code (calls the end-of-edit handlers when it was focused).
    void deactivate();

    void start() override { show_text(); }
    void update() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_deselect() override { deactivate(); }
    void on_disable() override;

  private:
    bool accepts(std::string_view point) const;
    /// Appends what fits and is allowed; true when the text changed.
    bool append(std::string_view typed);
    void show_text();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
