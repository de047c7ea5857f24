// The game's flow: set-up, the turn start with its message, bars and red blocks, the message's
// fade, the duck's fall test and the end, and the game's own sound and effect.
#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock.hpp"
#include "games/cards/arctic_duck/c_game_2_iceblock_each.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::arctic_duck {

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0.2f, 0.2f, 1};

engine::ui::Text* text_of(engine::Scene& s, const char* name) {
    engine::Object* o = s.find(name);
    return o ? o->get_component<engine::ui::Text>() : nullptr;
}

engine::Animator* animator_of(engine::Object* o) {
    return o ? o->get_component<engine::Animator>() : nullptr;
}

}  // namespace

void c_game_2_iceblock::start() {
    frame.gamestart_after_begin = true;
    ct = object().get_component<shell::c_text>();
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    if (auto* t = text_of(scene(), "te_time")) t->text = f_text("시간");
    if (auto* t = text_of(scene(), "te_power")) t->text = f_text("파워");
    te_info = text_of(scene(), "te_info");
    if (te_info) te_info->color.w = 0;
    g_pivot = scene().find("g_pivot");
    g_duck = scene().find("g_duck");
    g_power = scene().find("im_power");
    g_time = scene().find("im_time");
    a_power = animator_of(g_power.get());
    a_time = animator_of(g_time.get());
    if (a_power) a_power->set_enabled(false);
    if (a_time) a_time->set_enabled(false);
    in_wid = std::max(1, device().screen_size().x);
    ice = scene().find("ice");
    l_ices.clear();
    if (ice)
        for (engine::Object* child : ice->children())
            l_ices.emplace_back(child);
    if (F_network_scene_start(cn.get(), entry)) return;
    F_turn();
}

void c_game_2_iceblock::update() {
    if (bo_end) return;
    read_input();
    f_fade_info();
    f_wake_duck();
    f_fall_test();
}

void c_game_2_iceblock::f_wake_duck() {
    // The blocks are static colliders moved by hand: a duck asleep on one would hang in the
    // air when it sinks.
    auto* body = g_duck ? g_duck->get_component<engine::Rigidbody>() : nullptr;
    if (body && !body->is_kinematic() && body->is_sleeping()) body->wake_up();
}

void c_game_2_iceblock::F_turn() {
    if (bo_end) return;
    phase = "s";
    bo_touch = false;
    bo_end_sent = bo_start_sent = bo_time_passed = bo_last_word = bo_reds_in = false;
    turn = turn + 1 == entry ? 0 : turn + 1;
    // The frame's helpers read the seat on turn from the network-play object too.
    if (cn) cn->turn = turn;
    f_set_info(turn);
    f_reset_value();
    f_set_touchable();
    phase = "select";
    if (!f_one_device()) F_start_time_gage();
    if (f_ai_turn()) start_routine(IE_ai("select"));
}

std::string c_game_2_iceblock::f_who(int tn) {
    if (f_one_device()) return std::to_string(tn + 1);
    return f_seat_name(tn);
}

void c_game_2_iceblock::f_set_info(int tn) {
    if (!te_info) return;
    const std::string tail = bo_end ? f_text("패배") : f_text("Touch a Block and Add Power!");
    te_info->text = f_who(tn) + " " + f_text("player") + "\n" + tail;
    te_info->color = kWhite;
}

void c_game_2_iceblock::f_reset_value() {
    // Switching a bar off and on starts its animation over; it runs only once enabled.
    for (engine::Object* bar : {g_power.get(), g_time.get()}) {
        if (!bar) continue;
        bar->set_active(false);
        bar->set_active(true);
    }
    if (a_power) a_power->set_enabled(false);
    if (a_time) a_time->set_enabled(false);
    if (g_power) g_power->transform().set_local_scale({0, 1, 1});
    if (g_time) g_time->transform().set_local_scale({1, 1, 1});
    g_touched = nullptr;
    for (const auto& b : l_ices) {
        c_game_2_iceblock_each* e = f_block(b.get());
        if (e && !e->f_gone() && b->transform().position().y < kSinkDepth)
            e->start_routine(e->IE_pos(2));
    }
    if (f_two_devices()) f_set_duck_kinematic(true);
}

void c_game_2_iceblock::f_set_touchable() {
    const int n = static_cast<int>(l_ices.size());
    std::vector<int> indices;
    // Drawn with repeats: a turn may have fewer red blocks than a third.
    if (n > 2)
        for (int k = 0; k < n / 3; ++k)
            indices.push_back(random().range(0, n));
    if (!f_two_devices()) {
        f_set_touchable_act(indices);
        return;
    }
    if (playerindex != 0) return;
    network::relay::MessageBuilder m("f_set_touchable_act");
    for (int i : indices)
        m.add_int(i);
    if (auto text = m.build()) f_send(*text);
}

void c_game_2_iceblock::f_set_touchable_act(const std::vector<int>& indices) {
    bo_reds_in = true;
    for (const auto& b : l_ices) {
        c_game_2_iceblock_each* e = f_block(b.get());
        if (!e) continue;
        // A block that sank away stays out of play.
        e->b_touchable = !e->f_gone();
        f_colour(*b, kWhite);
    }
    for (int i : indices) {
        engine::Object* b = l_ices[static_cast<std::size_t>(i)].get();
        c_game_2_iceblock_each* e = f_block(b);
        if (!e) continue;
        e->b_touchable = false;
        f_colour(*b, kRed);
    }
}

void c_game_2_iceblock::f_colour(engine::Object& block, glm::vec4 colour) {
    if (auto* r = block.get_component<engine::MeshRenderer>()) r->material().color = colour;
}

void c_game_2_iceblock::f_fade_info() {
    if (!te_info || te_info->color.w <= 0) return;
    te_info->color.w = std::min(te_info->color.w - 0.5f * time().delta_time(), 1.0f);
}

void c_game_2_iceblock::f_fall_test() {
    if (phase == "death" || !g_duck) return;
    if (!(g_duck->transform().position().y < 0)) return;
    if (!f_two_devices()) {
        f_end(turn);
        return;
    }
    // Only the device that simulates the duck sees it fall, and says so once.
    if (!f_simulates() || bo_fall_sent) return;
    bo_fall_sent = true;
    // The duck stops where it fell, and the other device's ends there too.
    f_set_duck_kinematic(true);
    f_send_duck("duck_move");
    f_send("f_end:" + std::to_string(turn));
}

void c_game_2_iceblock::f_end(int tn) {
    if (bo_end) return;
    f_sound("glass4");
    f_sound("s_music_unmyung");
    f_set_duck_kinematic(true);
    bo_end = true;
    phase = "death";
    if (cn) cn->F_stop_time_gage();
    // The bars stop where they stood: nothing is timed any more.
    if (a_time) a_time->set_enabled(false);
    if (a_power) a_power->set_enabled(false);
    f_shake(10, 50);
    if (g_pivot) f_particle("p_skel", g_pivot->transform().position(), 2);
    f_set_info(tn);
    F_decided(f_rules_winner(tn));
}

int c_game_2_iceblock::f_rules_winner(int loser) const {
    return entry == 2 ? 1 - loser : (loser + 1) % entry;
}

bool c_game_2_iceblock::f_show_result(int /*winner_seat*/) {
    // Three or four on one device: the message names the one loser; the others all won.
    return entry > 2 && bo_end && f_one_device();
}

void c_game_2_iceblock::f_set_duck_kinematic(bool k) {
    if (!g_duck) return;
    if (auto* body = g_duck->get_component<engine::Rigidbody>()) body->set_kinematic(k);
}

void c_game_2_iceblock::f_shake(int n, int t) {
    if (auto* cam = object().get_component<shell::c_game_cam>()) cam->f_shake(n, t);
}

void c_game_2_iceblock::f_sound(const std::string& name) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, name));
}

void c_game_2_iceblock::f_particle(const std::string& name, glm::vec3 position, float scale) {
    shell::spawn_effect(scene(), name, position, scale);
}

void c_game_2_iceblock::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot,
                                   float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

c_game_2_iceblock_each* c_game_2_iceblock::f_block(const engine::Object* o) {
    return o ? o->get_component<c_game_2_iceblock_each>() : nullptr;
}

float c_game_2_iceblock::f_power() const {
    return g_power ? g_power->transform().local_scale().x : 0;
}

std::vector<float> c_game_2_iceblock::f_heights() const {
    std::vector<float> out;
    for (const auto& b : l_ices)
        out.push_back(b ? b->transform().local_position().y : 0);
    return out;
}

duck_pose c_game_2_iceblock::f_duck_pose() const {
    if (!g_duck) return {};
    return {g_duck->transform().local_position(), g_duck->transform().local_euler_angles()};
}

void c_game_2_iceblock::f_set_duck_pose(const duck_pose& p) {
    if (!g_duck) return;
    g_duck->transform().set_local_position(p.position);
    g_duck->transform().set_local_euler_angles(p.euler);
}

bool c_game_2_iceblock::f_one_device() const {
    // A computer game plays one seat for the computer: the network-play object says so.
    return !cn || (!cn->bo_network && !cn->bo_ai);
}

bool c_game_2_iceblock::f_two_devices() const {
    return cn && cn->bo_network && !cn->bo_ai;
}

bool c_game_2_iceblock::f_ai_game() const {
    return cn && cn->bo_ai;
}

bool c_game_2_iceblock::f_ai_turn() const {
    return f_ai_game() && turn == cn->aiturn;
}

bool c_game_2_iceblock::f_simulates() const {
    // Against the computer, and on one device, this device plays every seat's push.
    return !f_two_devices() || turn == playerindex;
}

bool c_game_2_iceblock::f_takes_input() const {
    if (f_one_device()) return true;
    if (!cn->bo_network_gamestart) return false;
    if (cn->bo_ai) return turn != cn->aiturn;
    return turn == playerindex;
}

void c_game_2_iceblock::f_send(const std::string& text) {
    if (f_two_devices()) {
        cn->F_press_send_data(text);
        return;
    }
    // One device, or against the computer: the move applies at once, through the same
    // checks as a received one.
    const network::relay::Message m = network::relay::parse_message(text);
    if (!f_receive_game("", m)) log().warn("ignored \"" + text + "\"");
}

std::string c_game_2_iceblock::f_text(const std::string& key) const {
    return ct ? ct->f_text(key) : key;
}

}  // namespace games::arctic_duck
