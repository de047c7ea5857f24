/*
 * Runs the chat bubble and the list of ready-made lines. bind_overlay stores the widgets and hooks
 * up the buttons, and start collapses both panels and hides the chat button until play begins. A
 * pressed sample becomes a relay message handed to the network-play object, while F_show_chat puts
 * text in the bubble and renews the countdown that update runs down. Opening and closing both go
 * through animate_scale, which keeps at most one animation per object.
 */
#include "network/chat/c_chat.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "network/chat/chat_line.hpp"
#include "network/relay/message.hpp"

namespace network {

void c_chat::bind_overlay(const ChatOverlay& overlay) {
    g_chat = overlay.bubble;
    bu_chat = overlay.button;
    g_chat_sample_list = overlay.sample_list;
    t_chat = overlay.toggle;
    for (std::size_t i = 0; i < t_chat_strings.size(); ++i)
        t_chat_strings[i] = overlay.lines[i];
    if (overlay.button)
        if (auto* b = overlay.button->get_component<engine::ui::Button>())
            b->on_click.add(*this, &c_chat::F_press_chat);
    if (overlay.bubble)
        if (auto* b = overlay.bubble->get_component<engine::ui::Button>())
            b->on_click.add(*this, &c_chat::F_press_chat_list);
    // Stops at the shorter of the two lists, so a button without a sample line gets no handler.
    for (std::size_t i = 0; i < overlay.sample_buttons.size() && i < overlay.samples.size(); ++i)
        overlay.sample_buttons[i]->on_click.add(*this, &c_chat::F_press_chat_sample_list,
                                                overlay.samples[i]);
}

void c_chat::start() {
    if (bu_chat) bu_chat->set_active(false);
    if (g_chat) g_chat->transform().set_local_scale(v0);
    if (g_chat_sample_list) g_chat_sample_list->transform().set_local_scale(v0);
    cn = object().get_component<c_game_networkplay>();
    start_routine(IE_start());
}

engine::Routine c_chat::IE_start() {
    // Without a sibling network-play object game_started stays false, and the button stays hidden.
    co_await engine::wait_until([this] { return game_started(); });
    if (bu_chat) bu_chat->set_active(true);
}

void c_chat::update() {
    if (!game_started()) return;
    if (fl_chat_time > 0) {
        fl_chat_time -= time().delta_time();
    } else if (g_chat && g_chat->transform().local_scale().y != 0) {
        animate_scale(g_chat.get(), 0);
    }
}

void c_chat::F_show_chat(const std::string& nm, const std::string& st) {
    // The same text twice in a row, from either side, shows once and keeps the old time.
    if (st == st_chat_before) return;
    if (!t_chat || t_chat->is_on()) {
        // Copies from the bottom up, so each line takes its upper neighbour's text before that one
        // is overwritten; from the top down, one text would fill every line.
        for (std::size_t i = t_chat_strings.size() - 1; i > 0; --i)
            if (t_chat_strings[i] && t_chat_strings[i - 1])
                t_chat_strings[i]->text = t_chat_strings[i - 1]->text;
        if (t_chat_strings[0]) t_chat_strings[0]->text = chat_line(nm, st);
        // Remembered only when shown: a text dropped while the view is off can still appear once
        // it is on again.
        st_chat_before = st;
        animate_scale(g_chat.get(), 1);
    }
    // Also with the view off: the bubble stays as long as lines keep coming.
    fl_chat_time = kChatShowSeconds;
}

void c_chat::F_press_chat() {
    if (!g_chat_sample_list) return;
    // One minus the height flips a settled list: 0 gives target 1, and 1 gives target 0.
    animate_scale(g_chat_sample_list.get(), 1 - g_chat_sample_list->transform().local_scale().y);
}

void c_chat::F_press_chat_sample_list(engine::ui::Text* t) {
    animate_scale(g_chat_sample_list.get(), 0);
    if (!t) return;
    auto message = relay::build_message("chat", {t->text, t->object().name()});
    if (!message) {
        log().warn("chat line \"" + t->text + "\" holds a relay separator; not sent");
        return;
    }
    if (cn) cn->F_press_send_data(*message);
}

void c_chat::F_press_chat_list() {
    animate_scale(g_chat.get(), 0);
}

void c_chat::animate_scale(engine::Object* obj, float tg) {
    if (!obj) return;
    // Two routines on one object would pull its height towards different targets, so the earlier
    // one is stopped first. Entries are not erased when an animation ends, so the handle may
    // belong to a finished routine.
    if (auto running = scale_animations_.find(obj); running != scale_animations_.end())
        stop_routine(running->second);
    scale_animations_[obj] = start_routine(IE_animation_scale(obj->ref(), tg));
}

// Reads the current height on every pass, so an animation that replaces another carries on from
// where it stood. The reference is tested again after each frame, which ends the loop if the
// object has gone.
engine::Routine c_chat::IE_animation_scale(engine::Ref<engine::Object> obj, float tg) {
    const glm::vec3 target{1, tg, 1};
    while (obj && obj->transform().local_scale().y != tg) {
        const float y = obj->transform().local_scale().y;
        const float step = kChatScaleSpeed * time().delta_time();
        // Clamping lands exactly on tg, which the loop condition and update's test against 0 rely
        // on. With a frame of 0.02 s the step is 0.08, so 0.95 moves to 1 and not to 1.03.
        const float moved = y < tg ? std::min(y + step, tg) : std::max(y - step, tg);
        obj->transform().set_local_scale({target.x, moved, target.z});
        co_await engine::next_frame();
    }
    if (obj) obj->transform().set_local_scale(target);
}

}  // namespace network
