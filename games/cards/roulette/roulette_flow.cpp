// The game's flow: set-up, the turns with their info line, the input loop with the drum's drag,
// choosing a hole and placing the knife, the developer keys and the game's own sound, effect
// and ray pick.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/roulette/c_game_0_roulette.hpp"
#include "games/cards/roulette/roulette_assets.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::roulette {

namespace {

/// A drag over the whole screen width turns the drum this many degrees.
constexpr float kDragDegrees = 100;
/// The knife's tints: green, blue, white, red.
const glm::vec4 kTints[4] = {
    {0.6f, 1, 0.6f, 1}, {0.6f, 0.6f, 1, 1}, {1, 1, 1, 1}, {1, 0.6f, 0.6f, 1}};
/// Where the effects that the frame spawns at the origin show: in front of the drum.
const glm::vec3 kFront{0, 120, -300};

}  // namespace

// Finds the scene's objects, resets the holes and draws a losing hole, then either starts play
// here or leaves that to the network layer. When F_network_scene_start returns true, the first
// turn and the input loop are not started here; f_begin makes the same two calls.
void c_game_0_roulette::start() {
    frame.flower_on_win = true;
    // The setting is forced into 2..4 seats, so a stored 7 plays as 4.
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    ct = object().get_component<shell::c_text>();
    g_roulette = scene().find("g_roulette");
    g_roulette_pirate = scene().find("g_roulette_pirate");
    g_ok = scene().find("g_ok");
    if (engine::Object* t = scene().find("te_info")) te_info = t->get_component<engine::ui::Text>();
    if (engine::Object* t = scene().find("te_result")) {
        te_result = t->get_component<engine::ui::Text>();
        t->set_active(false);
    }
    if (g_ok) g_ok->set_active(false);
    if (te_info) te_info->color.w = 0;
    bo_holes.assign(kHoles, false);
    t_holes.clear();
    // A hole that isn't found still gets a null entry, so that index n always belongs to the hole
    // named n.
    for (int i = 0; i < kHoles; ++i)
        t_holes.emplace_back(g_roulette ? g_roulette->find_child(std::to_string(i)) : nullptr);
    // Drawn before the network start because f_begin sends this value when this device holds seat
    // 0.
    in_theone = random().range(0, kHoles);
    // At least 1, since f_pan divides by it.
    in_wid = std::max(1, device().screen_size().x);
    if (F_network_scene_start(cn.get(), entry)) return;
    F_turn();
    start_routine(IE_update());
}

void c_game_0_roulette::update() {
    read_developer_keys();
}

// Moves to the next seat, wrapping after the last: with entry 4, seat 3 is followed by 0. A
// network game passes over seats with an empty nickname, and the bound of entry tries ends the
// search even if all are empty. The info line, gauge and computer start only afterwards, since
// they depend on the new turn.
void c_game_0_roulette::F_turn() {
    const auto& nicks = cn ? cn->st_nicks : std::vector<std::string>{};
    for (int tried = 0; tried < entry; ++tried) {
        turn = turn + 1 >= entry ? 0 : turn + 1;
        const bool blank =
            turn < static_cast<int>(nicks.size()) && nicks[static_cast<std::size_t>(turn)].empty();
        if (!f_network() || !blank) break;
    }
    if (cn) cn->turn = turn;
    start_routine(IE_set_info());
    if (f_network()) F_start_time_gage();
    if (f_ai_turn()) start_routine(IE_ai("select_hole"));
}

// Runs once a frame and carries the phases on: "selecthole" reads input, "shoot" waits for the
// knife's clip, "fear" waits for the pirate's. It stops for good at "death" or "end".
engine::Routine c_game_0_roulette::IE_update() {
    while (phase != "end" && phase != "death") {
        const bool takes = f_takes_input();
        // Between pressing OK and the shot's message, bo_shoot_sent keeps the player from choosing
        // another hole.
        if (takes && phase == "selecthole" && !bo_shoot_sent) read_input();
        // IE_shoot waits for the same clip. Whichever comes second does nothing, because f_shooted
        // clears g_knife and f_play_fear or f_death changes the phase.
        if (takes && phase == "shoot" && g_knife) {
            auto* anim = g_knife->get_component<engine::Animation>();
            if (!anim || !anim->is_playing("shoot")) f_shooted();
        }
        // Not tied to the player on turn, so each device ends its own fear clip. A missing
        // Animation counts as finished, otherwise the phase would never end.
        if (phase == "fear" && g_roulette_pirate) {
            auto* anim = g_roulette_pirate->get_component<engine::Animation>();
            if (!anim || !anim->is_playing()) f_death();
        }
        co_await engine::next_frame();
    }
}

// Mouse and first touch feed the same three handlers. If one tap arrives as both, the second
// f_pan_end finds bo_touch already false and returns.
void c_game_0_roulette::read_input() {
    engine::Input& in = input();
    if (in.get_mouse_button_down(0)) {
        f_pan_start(in.mouse_position());
    } else if (in.get_mouse_button_up(0)) {
        f_pan_end(in.mouse_position());
    } else if (bo_touch && in.get_mouse_button(0)) {
        f_pan(in.mouse_position());
    }
    if (in.touch_count() == 0) return;
    const engine::Touch& t = in.touch(0);
    switch (t.phase) {
        case engine::TouchPhase::Began:
            f_pan_start(t.position);
            break;
        case engine::TouchPhase::Moved:
            f_pan(t.position);
            break;
        case engine::TouchPhase::Ended:
            f_pan_end(t.position);
            break;
        default:
            break;
    }
}

void c_game_0_roulette::f_pan_start(glm::vec2 v) {
    bo_touch = true;
    v2_pan_ori = v;
}

void c_game_0_roulette::f_pan(glm::vec2 v) {
    if (!bo_touch || !g_roulette) return;
    // The step since the last call, as v2_pan_ori follows the pointer: 20 pixels on a screen 1000
    // wide give 2 degrees.
    const float a = (v.x - v2_pan_ori.x) / static_cast<float>(in_wid) * kDragDegrees;
    // Marks the gesture as a drag, so that letting go chooses no hole.
    if (std::abs(a) > 1) bo_pan = true;
    engine::Transform& tr = g_roulette->transform();
    tr.set_local_rotation(glm::angleAxis(glm::radians(-a), glm::vec3(0, 1, 0)) *
                          tr.local_rotation());
    v2_pan_ori = v;
    if (!f_network() || f_ai_game() || a == 0) return;
    bo_rot_unsent = true;
    const auto now = static_cast<float>(time().realtime());
    // Limits how often angles are sent. A step held back leaves bo_rot_unsent set, and f_pan_end
    // sends the final position.
    if (now - fl_time > fl_time_next) f_send_rotation();
}

void c_game_0_roulette::f_pan_end(glm::vec2 v) {
    if (!bo_touch) return;
    if (!bo_pan) {
        if (engine::Object* g = f_raycast(v)) f_touch_hole(*g);
    }
    // The drum's last angles, so that the other drum stops where this one did.
    if (bo_rot_unsent) f_send_rotation();
    bo_touch = false;
    bo_pan = false;
}

// Sends the drum's whole angles, not the step, so the receiver can set them outright and a skipped
// message leaves no lasting error.
void c_game_0_roulette::f_send_rotation() {
    if (!g_roulette) return;
    fl_time = static_cast<float>(time().realtime());
    bo_rot_unsent = false;
    const glm::vec3 e = g_roulette->transform().local_euler_angles();
    network::relay::MessageBuilder m("roulette_rot");
    m.add_real(e.x);
    m.add_real(e.y);
    m.add_real(e.z);
    if (auto text = m.build()) f_send(*text);
}

engine::Object* c_game_0_roulette::f_raycast(glm::vec2 v) {
    return engine::Physics::pick(scene(), v);
}

int c_game_0_roulette::f_hole_number(const engine::Object& g) {
    auto n = network::relay::read_int(g.name());
    // Converting back to text admits only the exact spelling: "7" is a hole, "07" is not.
    if (!n || *n < 0 || *n >= kHoles || std::to_string(*n) != g.name()) return -1;
    return *n;
}

void c_game_0_roulette::f_touch_hole(engine::Object& g) {
    const int n = f_hole_number(g);
    // Only the drum's own holes: the barrel between them, or anything else, chooses nothing.
    if (n < 0 || t_holes[static_cast<std::size_t>(n)].get() != &g) return;
    // A used hole withdraws OK until a free one is tapped.
    if (bo_holes[static_cast<std::size_t>(n)]) {
        if (g_ok) g_ok->set_active(false);
        return;
    }
    if (g_ok && !f_ai_turn()) g_ok->set_active(true);
    // Nothing is placed here: f_receive_game checks the message, for example "selecthole:9^9", and
    // calls f_select. Both fields must match.
    f_send("selecthole:" + std::to_string(n) + "^" + g.name());
}

// Indexes t_holes unchecked, so n must already lie in 0..23, as f_receive_game ensures.
void c_game_0_roulette::f_select(int n) {
    in_selectedhole = n;
    if (engine::Object* hole = t_holes[static_cast<std::size_t>(n)].get()) f_create_knife(*hole);
}

// Until the shot, the same knife is moved from hole to hole. f_shooted then lets go of it, so it
// stays in the drum and the next choice creates a new one.
void c_game_0_roulette::f_create_knife(engine::Object& g) {
    if (!g_knife) {
        g_knife = scene().instantiate(kKnife);
        if (!g_knife) return;
        if (engine::Object* k = g_knife->find_child("knife001"))
            if (auto* r = k->get_component<engine::MeshRenderer>())
                r->material().color = kTints[random().range(0, 4)];
    }
    // As the drum's child the knife turns with it. The world position and rotation are set after
    // the parent, so they hold under it.
    g_knife->set_parent(g_roulette.get());
    g_knife->transform().set_position(g.transform().position());
    g_knife->transform().set_rotation(g.transform().rotation());
}

engine::Routine c_game_0_roulette::IE_set_info() {
    if (!te_info) co_return;
    const bool death = phase == "death";
    const auto& nicks = cn ? cn->st_nicks : std::vector<std::string>{};
    const std::string nick = turn >= 0 && turn < static_cast<int>(nicks.size())
                                 ? nicks[static_cast<std::size_t>(turn)]
                                 : std::to_string(turn + 1);
    if (death) {
        te_info->text = (f_network() ? nick + "\n" : std::string()) + f_text("You defeat!");
    } else if (f_network()) {
        te_info->text = nick + "\n" + f_text("Select a hole!");
    } else {
        te_info->text = nick + " " + f_text("player") + "\n" + f_text("Select a hole!");
    }
    // Alpha doubles as a timer, losing 1 per second: from 2 the line is gone after two seconds,
    // from 10 after ten.
    te_info->color = glm::vec4(1, 1, 1, death ? 10 : 2);
    engine::Ref<engine::ui::Text> te = te_info;
    for (;;) {
        co_await engine::next_frame();
        // Tested after every wait, as the text may have gone between frames.
        if (!te) co_return;
        te->color.w -= time().delta_time();
        if (te->color.w <= 0) {
            te->color.w = 0;
            co_return;
        }
    }
}

void c_game_0_roulette::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed == "q") {
        // The turn would pass on this device only in a network game.
        if (!f_dev_keys_allowed()) {
            log().warn("\"q\" does nothing in network play");
            return;
        }
        if (f_playing()) F_turn();
    } else if (typed == "w") {
        if (cn) cn->F_press_send_data(cn->nickname + "가 전송함");
    } else if (typed == "e") {
        log().info("the one : " + std::to_string(in_theone));
    }
}

void c_game_0_roulette::F_sound(const std::string& name) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, name));
}

// A position of exactly zero means "no place given" and becomes kFront; f_particle takes its
// position literally.
void c_game_0_roulette::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot,
                                   float scale) {
    shell::spawn_effect(scene(), name, pos == glm::vec3(0) ? kFront : pos, rot, scale);
}

void c_game_0_roulette::f_particle(const std::string& name, glm::vec3 pos, float scale) {
    shell::spawn_effect(scene(), name, pos, scale);
}

// Turns the z axis with the drum and measures where it points, giving -180..180 degrees: a quarter
// turn about y moves it to (1, 0, 0), which reads as 90.
float c_game_0_roulette::f_drum_angle() const {
    if (!g_roulette) return 0;
    const glm::vec3 f = g_roulette->transform().local_rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// Still true during "shoot" and "fear", so callers that need a certain phase must check it
// themselves.
bool c_game_0_roulette::f_playing() const {
    return !f_decided() && phase != "death" && phase != "end";
}

bool c_game_0_roulette::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_0_roulette::f_ai_game() const {
    return cn && cn->bo_ai;
}

bool c_game_0_roulette::f_ai_turn() const {
    return f_ai_game() && turn == cn->aiturn;
}

// On one device everyone may play. Otherwise the game must have started and the nickname on turn
// must be this device's; the range test guards the index.
bool c_game_0_roulette::f_takes_input() const {
    if (!cn) return true;
    if (cn->bo_1device) return true;
    if (!cn->bo_network_gamestart || turn < 0 || turn >= static_cast<int>(cn->st_nicks.size()))
        return false;
    return cn->st_nicks[static_cast<std::size_t>(turn)] == cn->nickname;
}

void c_game_0_roulette::f_send(const std::string& text) {
    if (f_network()) {
        if (cn) cn->F_press_send_data(text);
        return;
    }
    // One device: the move applies at once, through the same checks as a received one.
    const network::relay::Message m = network::relay::parse_message(text);
    // Runs before f_send returns, so callers must set their state first: F_press_ok_act sets
    // bo_shoot_sent before sending, and f_shoot clears it within the call.
    if (!f_receive_game("", m)) log().warn("ignored \"" + text + "\"");
}

std::string c_game_0_roulette::f_text(const std::string& key) const {
    return ct ? ct->f_text(key) : key;
}

}  // namespace games::roulette
