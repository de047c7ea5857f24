#pragma once
#include <array>
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/chat_link.hpp"
#include "network/play/chat_overlay.hpp"
#include "shell/back/network_seams.hpp"

namespace network {

/// Seconds the bubble stays open after the last line shown.
inline constexpr float kChatShowSeconds = 4;
/// Scale units per second of the bubble's and the list's opening and closing.
inline constexpr float kChatScaleSpeed = 4;

/// The chat bubble on "g_network": the chat button opens a list of fixed lines, a pressed
/// line goes to every device as the relay key "chat", and each device shows the lines in a
/// bubble of four, newest on top, that collapses a few seconds after the last one.
class c_chat : public engine::Behaviour<c_chat>,
               public chat_link,
               public shell::ChatSampleList,
               public chat_overlay_binding {
  public:
    engine::Ref<engine::Object> g_chat;              ///< The bubble.
    engine::Ref<engine::Object> bu_chat;             ///< The chat button.
    engine::Ref<engine::Object> g_chat_sample_list;  ///< The sample lines (under "g_hide").
    engine::Ref<c_game_networkplay> cn;              ///< The sibling network-play object.
    glm::vec3 v0{1, 0, 1};                           ///< Collapsed scale of bubble and list.
    std::string st_chat_before;                      ///< The last text shown.
    engine::Ref<engine::ui::Toggle> t_chat;          ///< Chat view: while off, lines are dropped.
    std::array<engine::Ref<engine::ui::Text>, kChatBubbleLines> t_chat_strings;  ///< 0 on top.
    float fl_chat_time = 0;  ///< Seconds left before the bubble collapses.

    void start() override;
    void update() override;

    /// Shows "nm: st" as the newest line, unless st repeats the last text shown.
    void F_show_chat(const std::string& nm, const std::string& st) override;
    /// The chat button: opens the sample list when closed, closes it when open.
    void F_press_chat() override;
    /// A sample line pressed: closes the list and sends the line with its id.
    void F_press_chat_sample_list(engine::ui::Text* t);
    /// The bubble pressed: collapses it.
    void F_press_chat_list();

    void bind_overlay(const ChatOverlay& overlay) override;

  private:
    /// Shows the chat button once the game has begun.
    engine::Routine IE_start();
    /// Moves the object's vertical scale to tg at the scale speed.
    engine::Routine IE_animation_scale(engine::Ref<engine::Object> obj, float tg);
    /// Starts the scale animation, replacing the one running on the object.
    void animate_scale(engine::Object* obj, float tg);
    bool game_started() const { return cn && cn->bo_network_gamestart; }

    std::map<const engine::Object*, engine::RoutineHandle> scale_animations_;
};

}  // namespace network
