/*
 * Builds the chat widgets as plain scene objects and hands back pointers to them in a ChatOverlay;
 * what a press does is bound elsewhere. The bubble and the button go under one parent and the
 * sample list under another, and the constants below fix the layout at compile time. A separate
 * step can later move the button and the list to another corner; it finds them by name, so the
 * names given while building must match its lookups.
 */
#include "network/play/chat_overlay.hpp"

#include <string>

#include "engine/ui/builders.hpp"
#include "engine/ui/rect_transform.hpp"
#include "network/play/overlay_widgets.hpp"

namespace network {

namespace ui = engine::ui;

namespace {

using overlay::add_label;
using overlay::kPanel;
using overlay::label;

constexpr glm::vec4 kBubble{0.98f, 0.97f, 0.94f, 0.92f};
constexpr glm::vec4 kBubbleInk{0.10f, 0.10f, 0.12f, 1};
constexpr glm::vec4 kButton{0.36f, 0.68f, 0.96f, 1};
/// The collapsed scale of the bubble and the list: they open and close vertically.
constexpr glm::vec3 kCollapsed{1, 0, 1};
constexpr glm::vec2 kTopLeft{0, 1};
constexpr glm::vec2 kBottomRight{1, 0};
constexpr float kMargin = 16;

// The sample list: the toggle on top, then the lines in two columns, read down each column.
constexpr int kSampleRows = (kChatSampleLines + 1) / 2;
constexpr glm::vec2 kSampleSize{306, 38};
constexpr float kSampleFont = 20;
constexpr float kToggleHeight = 44;
// Works out to 660 by 502: two 306-wide columns with three margins of 16, and 16 + 44 + 8 + 11 *
// 38 + 16 in height. The 8 is the gap under the toggle, which sample_centre repeats.
constexpr glm::vec2 kListSize{2 * kSampleSize.x + 3 * kMargin,
                              kMargin + kToggleHeight + 8 + kSampleRows* kSampleSize.y + kMargin};

// The bubble: four lines under the turn-time gauge at the top left, clear of the list.
constexpr float kBubbleLineHeight = 34;
constexpr float kBubbleFont = 20;
constexpr glm::vec2 kBubbleSize{580, kChatBubbleLines* kBubbleLineHeight + 16};

constexpr glm::vec2 kButtonSize{120, 72};

// With the pivot on the same corner as the anchor, an offset is the gap between the two corners,
// whatever the object's size. The object must already have a RectTransform.
void set_pivot(engine::Object& o, glm::vec2 pivot) {
    o.get_component<ui::RectTransform>()->pivot = pivot;
}

engine::Object& build_button(engine::Object& parent) {
    ui::Button& b =
        ui::add_button(parent, "bu_chat", "...", {kBottomRight, {-kMargin, kMargin}, kButtonSize});
    engine::Object& o = b.object();
    o.get_component<ui::Image>()->color = kButton;
    set_pivot(o, kBottomRight);
    o.set_active(false);
    return o;
}

void build_bubble(engine::Object& parent, ChatOverlay& out) {
    engine::Object& bubble =
        ui::add_image(parent, "g_chat", {kTopLeft, {kMargin, -64}, kBubbleSize}, kBubble).object();
    set_pivot(bubble, kTopLeft);
    bubble.add_component<ui::Button>();
    for (int i = 0; i < kChatBubbleLines; ++i) {
        const float y = -8 - kBubbleLineHeight * (static_cast<float>(i) + 0.5f);
        ui::Text& t = ui::add_text(
            bubble, "te_chat" + std::to_string(i), "",
            {kTopLeft, {kBubbleSize.x / 2, y}, {kBubbleSize.x - 24, kBubbleLineHeight}},
            kBubbleFont, engine::TextAlign::MiddleLeft);
        t.color = kBubbleInk;
        t.wrap = false;
        out.lines[static_cast<std::size_t>(i)] = &t;
    }
    bubble.transform().set_local_scale(kCollapsed);
    out.bubble = &bubble;
}

glm::vec2 sample_centre(int i) {
    const int column = i / kSampleRows, row = i % kSampleRows;
    return {kMargin + kSampleSize.x / 2 + static_cast<float>(column) * (kSampleSize.x + kMargin),
            -(kMargin + kToggleHeight + 8) - kSampleSize.y * (static_cast<float>(row) + 0.5f)};
}

void build_sample_list(engine::Object& hide, const shell::c_text* ct, ChatOverlay& out) {
    // Above the chat button, growing upward from its corner.
    engine::Object& list =
        ui::add_image(hide, "g_chat_sample_list",
                      {kBottomRight, {-kMargin, kMargin + kButtonSize.y + 12}, kListSize}, kPanel)
            .object();
    set_pivot(list, kBottomRight);
    ui::Toggle& toggle = ui::add_toggle(
        list, "Toggle", label(ct, "채팅보기"),
        {kTopLeft, {kMargin + 150, -kMargin - kToggleHeight / 2}, {300, kToggleHeight}});
    toggle.object().find_child("Label")->get_component<ui::Text>()->color = overlay::kWhite;
    out.toggle = &toggle;
    for (int i = 0; i < kChatSampleLines; ++i) {
        const std::string id = std::to_string(i);
        // The line's object carries its text and its button: the press sends the text under
        // the object's name, the line id.
        ui::Text& t =
            add_label(list, id, label(ct, "chat" + id), {kTopLeft, sample_centre(i), kSampleSize},
                      kSampleFont, engine::TextAlign::MiddleLeft);
        t.wrap = false;
        // The button sits on the text's own object, so the text itself has to receive the pointer.
        t.raycast_target = true;
        // Both vectors grow together, so the same index in each belongs to the same line id.
        out.samples.push_back(&t);
        out.sample_buttons.push_back(&t.object().add_component<ui::Button>());
    }
    list.transform().set_local_scale(kCollapsed);
    out.sample_list = &list;
}

}  // namespace

ChatOverlay build_chat_overlay(engine::Object& parent, engine::Object& hide,
                               const shell::c_text* ct) {
    ChatOverlay out;
    build_bubble(parent, out);
    out.button = &build_button(parent);
    build_sample_list(hide, ct, out);
    return out;
}

void move_chat_to_the_top(engine::Object& network) {
    constexpr glm::vec2 kTopRight{1, 1};
    engine::Object* button = network.find_child("bu_chat");
    engine::Object* list = network.find_child("g_hide/g_chat_sample_list");
    // Both are looked up before either is changed, so a scene lacking one of them keeps its
    // layout.
    if (!button || !list) return;
    auto* b = button->get_component<engine::ui::RectTransform>();
    auto* l = list->get_component<engine::ui::RectTransform>();
    if (!b || !l) return;
    b->pivot = kTopRight;
    b->anchor_at(kTopRight, {-kMargin, -kMargin}, b->size());
    l->pivot = kTopRight;
    // The list's top hangs one margin below the button: with a height of 72 the offset is -32 - 72
    // = -104. The current sizes are passed back in, so only the position changes.
    l->anchor_at(kTopRight, {-kMargin, -kMargin * 2 - b->size().y}, l->size());
}

}  // namespace network
