#pragma once
#include <array>
#include <vector>

#include "engine/core/object.hpp"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace shell {
struct c_text;
}

namespace network {

/// The fixed chat lines a player can send; their ids "0".."21" name the list's line objects.
inline constexpr int kChatSampleLines = 22;
/// Lines of the chat bubble, line 0 on top.
inline constexpr int kChatBubbleLines = 4;

/// The chat's objects in the network overlay. The bubble and the sample list are built
/// collapsed (vertical scale 0) and the chat button hidden, so a scene without a chat bubble
/// component shows none of them.
struct ChatOverlay {
    engine::Object* button = nullptr;  ///< "bu_chat": opens and closes the sample list.
    engine::Object* bubble = nullptr;  ///< "g_chat": the bubble; a press collapses it.
    std::array<engine::ui::Text*, kChatBubbleLines> lines{};  ///< "te_chat0".., 0 on top.
    engine::Object* sample_list = nullptr;            ///< "g_chat_sample_list" under "g_hide".
    std::vector<engine::ui::Text*> samples;           ///< Its pressable lines "0".."21".
    std::vector<engine::ui::Button*> sample_buttons;  ///< The buttons of those lines.
    engine::ui::Toggle* toggle = nullptr;  ///< "Toggle" in the list: the chat-view toggle.
};

/// A chat bubble component that takes its objects and button bindings from the overlay.
class chat_overlay_binding {
  public:
    virtual ~chat_overlay_binding() = default;
    /// Points the component at the overlay's chat objects and binds their buttons; once.
    virtual void bind_overlay(const ChatOverlay& overlay) = 0;
};

/// Builds the chat button and the bubble under the parent and the sample list with its
/// toggle under "g_hide". Texts come from the localisation when given.
/// Moves the chat button and its sample list to the top right corner, the list opening
/// downward, for scenes whose bottom right corner holds a player's panel. `network` is the
/// object that holds the overlay ("g_network").
void move_chat_to_the_top(engine::Object& network);

ChatOverlay build_chat_overlay(engine::Object& parent, engine::Object& hide,
                               const shell::c_text* ct);

}  // namespace network
