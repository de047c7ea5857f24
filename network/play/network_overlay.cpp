/*
 * Builds the on-screen layer of a networked game in code and ties it to the network-play object.
 * The build step creates gauges, panels, log and chat under one parent and gathers plain pointers
 * to them in a NetworkOverlay. The connect step then hands these to the fields through which the
 * login, match and display routines show, hide and fill them. Some objects are found again later
 * by name, so a name changed here must also change where it is looked up.
 */
#include "network/play/network_overlay.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/clip.hpp"
#include "engine/ui/builders.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/play/overlay_widgets.hpp"
#include "shell/text/c_text.hpp"

namespace network {

namespace ui = engine::ui;

namespace {

using overlay::add_label;
using overlay::kCentre;
using overlay::kDim;
using overlay::kPanel;
using overlay::label;

const glm::vec4 kGaugeBack{0.15f, 0.15f, 0.15f, 0.85f};
const glm::vec4 kGaugeFill{0.96f, 0.74f, 0.18f, 1};

// Unlike the matching gauge and the panels, this bar is left active once built.
engine::Object& build_time_gage(engine::Object& parent, float turn_seconds) {
    ui::Image& back =
        ui::add_image(parent, "im_time_gage", {{0.5f, 1}, {0, -36}, {640, 28}}, kGaugeBack);
    engine::Object& gage = back.object();
    ui::Image& fill = ui::add_image(gage, "fill", {{0, 0.5f}, {0, 0}, {640, 28}}, kGaugeFill);
    // Pivot on the left edge: the fill shrinks toward it as the time runs out.
    fill.object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
    // The animator sits on the bar and not on the fill, because the clip reaches its target as the
    // child named "fill".
    gage.add_component<engine::Animator>().controller = time_gage_controller(turn_seconds);
    return gage;
}

void build_loading(engine::Object& parent, NetworkOverlay& out) {
    out.loading = &ui::add_filling_rect(parent, "g_loading").object();
    auto& dim = out.loading->add_component<ui::Image>();
    dim.color = kDim;
    // The dim screen takes no touches: the way back stays open while a match is sought.
    dim.raycast_target = false;
    add_label(*out.loading, "te_loading", "...", {kCentre, {0, 0}, {400, 80}}, 56);
    out.loading->set_active(false);
}

/// The matching gauge shows from the matching server's join until a match starts; the
/// quick-match toggle beneath it goes with it.
void build_matching_gage(engine::Object& parent, const shell::c_text* ct, float seconds,
                         NetworkOverlay& out) {
    ui::Image& back =
        ui::add_image(parent, "networkgage", {kCentre, {0, -124}, {480, 24}}, kGaugeBack);
    // This object is the parent of the fill, the plate and the toggle, so switching it on or off
    // moves them all together.
    out.matching_gage = &back.object();
    ui::Image& fill =
        ui::add_image(*out.matching_gage, "fill", {{0, 0.5f}, {0, 0}, {480, 24}}, kGaugeFill);
    fill.object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
    // The clip runs at the animator's speed: IE_match sets 0.75, so a gauge of 10 seconds takes
    // about 13.3 seconds to empty.
    out.matching_gage->add_component<engine::Animator>().controller = time_gage_controller(seconds);
    // A dark plate under the white caption: the games' boards behind it may be light.
    ui::add_image(*out.matching_gage, "im_quickmatch_plate", {kCentre, {0, -64}, {660, 56}}, kPanel)
        .raycast_target = false;
    ui::Toggle& toggle = ui::add_toggle(*out.matching_gage, "quickmatch", label(ct, "빠른 매칭"),
                                        {kCentre, {0, -64}, {640, 48}}, true);
    out.quick_match = &toggle.object();
    if (auto* caption = out.quick_match->find_child("Label"))
        caption->get_component<ui::Text>()->color = overlay::kWhite;
    out.matching_gage->set_active(false);
}

// Shared by the match and waiting panels. The panel is hidden before its caller adds the contents,
// so nothing shows until some routine activates it.
engine::Object& build_panel(engine::Object& parent, const char* name, glm::vec2 size) {
    engine::Object& panel = ui::add_image(parent, name, {kCentre, {0, 0}, size}, kPanel).object();
    panel.set_active(false);
    return panel;
}

void build_match(engine::Object& parent, const shell::c_text* ct, int rows, NetworkOverlay& out) {
    out.match = &build_panel(parent, "g_match", {560, 360});
    // set_panel_texts finds this caption by its name and rewrites it when the connection starts;
    // under another name the rewrite would be skipped without a word.
    add_label(*out.match, "te_matchin_success", label(ct, "매칭성공"),
              {{0.5f, 1}, {0, -44}, {520, 56}}, 40);
    out.match_list =
        &ui::add_rect(*out.match, "im_match", {kCentre, {0, -30}, {520, 240}}).object();
    // Rows step 56 units down from the top of the list: four rows sit at -30, -86, -142 and -198.
    // A fifth, at -254, would fall below the list's 240 units. The index in the name is the one
    // F_show_players_nickname uses to find the row.
    for (int i = 0; i < rows; ++i)
        add_label(*out.match_list, "te_player_nick" + std::to_string(i), "",
                  {{0.5f, 1}, {0, -30.0f - 56.0f * static_cast<float>(i)}, {500, 50}}, 32,
                  engine::TextAlign::MiddleLeft);
}

void build_test_log(engine::Object& parent, int lines, NetworkOverlay& out) {
    // Bottom left, clear of the gauge at the top and the panels in the middle.
    const glm::vec2 log_size{340, 400};
    out.test = &ui::add_rect(parent, "g_test", {{0, 0}, {180, 260}, log_size}).object();
    // The plate is a separate child because closing the log flattens only "g_test_log" and leaves
    // "g_test" as it is.
    out.test_log =
        &ui::add_image(*out.test, "g_test_log", {kCentre, {0, 0}, log_size}, kDim).object();
    // The lines share the plate's height: 12 lines get about 33.3 units each and the full text
    // size of 22, while 40 lines get 10 units and size 8.
    const float height = log_size.y / static_cast<float>(lines);
    // The names must run from "0" without a gap, since log_lines stops at the first number it
    // cannot find.
    for (int k = 0; k < lines; ++k)
        add_label(
            *out.test_log, std::to_string(k), "",
            {{0.5f, 1}, {0, -height * (static_cast<float>(k) + 0.5f)}, {log_size.x - 16, height}},
            std::min(22.0f, height * 0.8f), engine::TextAlign::MiddleLeft)
            .wrap = false;
}

}  // namespace

// Only the x scale goes to 0, so the bar keeps its height while it shortens. Both gauges use this
// clip, each with its own length.
std::shared_ptr<const engine::AnimatorController> time_gage_controller(float turn_seconds) {
    auto clip = std::make_shared<engine::Clip>();
    clip->name = "time_gage";
    clip->length = turn_seconds;
    clip->add(
        engine::Property::Scale,
        {engine::keyframe(0, glm::vec3(1)), engine::keyframe(turn_seconds, glm::vec3(0, 1, 1))},
        "fill");
    engine::AnimatorController c;
    c.states = {{"time_gage", std::move(clip), 1}};
    return std::make_shared<const engine::AnimatorController>(std::move(c));
}

NetworkOverlay build_network_overlay(engine::Object& parent, const shell::c_text* ct,
                                     const OverlayOptions& options) {
    NetworkOverlay out;
    out.time_gage = &build_time_gage(parent, options.turn_seconds);

    build_loading(parent, out);
    build_matching_gage(parent, ct, options.matching_seconds, out);

    build_match(parent, ct, options.player_rows, out);

    out.waiting = &build_panel(parent, "g_waiting", {560, 160});
    add_label(*out.waiting, "te_network_waiting", label(ct, "다른플레이어 기다리는중"),
              {kCentre, {0, 0}, {520, 120}}, 36);

    // Must exist before the chat is built, which takes it as the holder of the sample list.
    out.hide = &ui::add_filling_rect(parent, "g_hide").object();
    out.chat = build_chat_overlay(parent, *out.hide, ct);
    build_test_log(parent, options.log_lines, out);
    return out;
}

// The hide object and the log plate get no field here: the network-play code reaches them by name,
// through "g_hide/..." and "g_test_log".
void connect_overlay(c_game_networkplay& cn, const NetworkOverlay& overlay) {
    cn.im_time_gage = overlay.time_gage;
    cn.g_loading = overlay.loading;
    cn.g_match = overlay.match;
    cn.im_match = overlay.match_list;
    cn.g_waiting = overlay.waiting;
    cn.g_test = overlay.test;
    // The field takes the animator, not the object, because the matching routine reads its
    // progress and sets its speed. Without a gauge the field keeps its value.
    if (overlay.matching_gage)
        cn.networkgage = overlay.matching_gage->get_component<engine::Animator>();
    if (auto* toggle =
            overlay.quick_match ? overlay.quick_match->get_component<ui::Toggle>() : nullptr) {
        cn.quickmatch = toggle;
        // IE_match looks at the toggle just once, when the gauge runs out. This binding covers a
        // player who switches it on afterwards: the computer game then starts at once.
        toggle->on_value_changed.add(cn, &c_game_networkplay::F_check_quickmatch);
    }
    // The chat bubble on the same object, as the connection routine would find it.
    if (auto chat = LinkRef<chat_link>::on(cn.object())) cn.cc = chat;
    for (auto* binding : cn.object().get_components<chat_overlay_binding>())
        binding->bind_overlay(overlay.chat);
}

}  // namespace network
