// The game's flow: the layout for the player count, the deal, the turns with their hint,
// dialling and confirming a digit, the end, the pads' buttons and the developer keys.
#include <algorithm>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bomb/bomb_assets.hpp"
#include "games/cards/bomb/bomb_rules.hpp"
#include "games/cards/bomb/c_game_7_bomb.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"
#include "network/relay/numbers.hpp"
#include "shell/common/chance.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::bomb {

namespace {

/// The wait before the deal, in seconds of real time.
constexpr double kDealPause = 1;
/// How far in front of the camera the fire burns.
constexpr float kFireDepth = 10;
/// Where a side edge's winning pad stands at the end, above the middle.
constexpr float kSidePadEndY = 80;
const glm::vec4 kInkOnWhite{0.12f, 0.1f, 0.1f, 1};
const glm::vec4 kInkOnBlack{0.97f, 0.96f, 0.92f, 1};

// A null object is let through quietly, so callers can pass the result of a lookup straight in
// without testing it first.
void show(engine::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Only the object that holds the text is switched. The tile picture is its sibling under the slot,
// so it stays on screen while the number is hidden.
void show(const engine::Ref<engine::ui::Text>& t, bool on) {
    if (t) t->object().set_active(on);
}

// Goes up from the number to its slot and down again to "im_num". The result is null if the text
// has no parent or the slot has no such child or image, and both callers test for that.
engine::ui::Image* tile_of(const engine::ui::Text& text) {
    engine::Object* slot = text.object().parent();
    engine::Object* im = slot ? slot->find_child("im_num") : nullptr;
    return im ? im->get_component<engine::ui::Image>() : nullptr;
}

/// Colours a tile: a black one gets the black picture and a white number on it.
void colour_tile(engine::ui::Text& text, bool black) {
    // The sprite set here is also the record of the tile's colour: f_black reads it back later, so
    // picture and ink must change together.
    if (engine::ui::Image* im = tile_of(text)) im->set_sprite(black ? kBlackTile : kWhiteTile);
    text.color = black ? kInkOnBlack : kInkOnWhite;
}

}  // namespace

c_game_7_bomb::c_game_7_bomb() {
    frame.gamestart_after_begin = true;
}

// f_layout has to run before anything else uses the pads, because it sets g_parent, c_gs and
// g_hints. When F_network_scene_start returns true, neither the seat names nor the deal routine
// are started from here.
void c_game_7_bomb::start() {
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    if (engine::Camera* cam = engine::Camera::main(scene()))
        ct = cam->object().get_component<shell::c_text>();
    f_layout();
    if (F_network_scene_start(cn.get(), entry)) return;
    // Face to face, each pad names its seat as the end's banner will.
    for (int seat = 0; seat < entry; ++seat)
        if (engine::Object* t =
                g_parent ? g_parent->find_child("g_" + std::to_string(seat) + "/te_nick") : nullptr)
            t->get_component<engine::ui::Text>()->text = shell::seat_label(*this, seat);
    start_routine(IE_ready());
}

int c_game_7_bomb::f_length() const {
    return f_code_length(entry);
}

int c_game_7_bomb::f_hints() const {
    return f_hint_count(entry);
}

// The scene holds both layouts. This keeps the one for the player count, destroys the other and
// gathers what is left: with three players "g_0123" stays without its "g_3", and "g_01" goes. The
// lists get an entry even when a lookup fails, so an index in c_gs and g_points is always the seat
// and one in g_hints the hint slot.
void c_game_7_bomb::f_layout() {
    engine::Object* wide = object().find_child("g_01");
    engine::Object* side = object().find_child("g_0123");
    g_hint = object().find_child("g_num_hints");
    g_parent = wide;
    if (entry >= 3) {
        if (wide) scene().destroy(*wide);
        if (entry == 3 && side)
            if (engine::Object* last = side->find_child("g_3")) scene().destroy(*last);
        g_parent = side;
        for (int j = f_hints(); j < kHintSlots && g_hint; ++j)
            if (engine::Object* slot = g_hint->find_child("g_num" + std::to_string(j)))
                scene().destroy(*slot);
    } else if (side) {
        scene().destroy(*side);
    }
    g_hints.clear();
    for (int j = 0; j < f_hints(); ++j) {
        engine::Object* te =
            g_hint ? g_hint->find_child("g_num" + std::to_string(j) + "/te_num") : nullptr;
        g_hints.emplace_back(te ? te->get_component<engine::ui::Text>() : nullptr);
    }
    c_gs.clear();
    g_points.clear();
    const std::string layout = g_parent ? g_parent->name() : std::string("g_01");
    for (int k = 0; k < entry; ++k) {
        engine::Object* pad = g_parent ? g_parent->find_child("g_" + std::to_string(k)) : nullptr;
        c_gs.emplace_back(pad ? pad->get_component<c_game_7_bomb_g>() : nullptr);
        // The points are looked up in the whole scene by the layout's name plus the seat, such as
        // "g_0123_2" for seat 2, and f_end needs them after the pads themselves are destroyed.
        g_points.emplace_back(scene().find(layout + "_" + std::to_string(k)));
    }
    // The labels in the player's language.
    if (g_hint)
        if (engine::Object* t = g_hint->find_child("te_title"))
            t->get_component<engine::ui::Text>()->text = f_text("힌트");
    for (auto& pad : c_gs)
        if (engine::Object* t = pad ? pad->object().find_child("bu_ok/Text") : nullptr)
            t->get_component<engine::ui::Text>()->text = f_text("확인");
}

// A seat out of range gives null, just as a pad that was not found does, so every caller must test
// the result.
c_game_7_bomb_g* c_game_7_bomb::f_pad(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(c_gs.size())) return nullptr;
    return c_gs[static_cast<std::size_t>(seat)].get();
}

engine::Routine c_game_7_bomb::IE_ready() {
    co_await engine::wait_real_seconds(kDealPause);
    // Tested after the wait, not before it: if a deal was laid in the meantime, a second one would
    // replace the codes under the players.
    if (bo_dealt) co_return;
    const std::vector<int> nums = shell::f_random_no_overlap(random(), kTiles);
    const int rr = random().range(0, 2);
    if (!f_network()) {
        f_ready_number(nums, rr);
        co_return;
    }
    // In network play the deal is only sent from here, not laid. The message carries the numbers
    // in their shuffled order, with rr as the last value.
    network::relay::MessageBuilder m("f_ready_number");
    for (int n : nums)
        m.add_int(n);
    m.add_int(rr);
    if (auto text = m.build()) f_send(*text);
}

void c_game_7_bomb::f_ready_number(const std::vector<int>& nums, int rr) {
    const dealt_tiles d = f_lay_deal(nums, rr, entry);
    for (int seat = 0; seat < entry; ++seat) {
        c_game_7_bomb_g* pad = f_pad(seat);
        if (!pad) continue;
        const auto& code = d.codes[static_cast<std::size_t>(seat)];
        // The right digits are kept in in_codes, which f_enter compares with. The texts cannot
        // serve for that, since they are covered below and then overwritten by dialling.
        pad->in_codes.assign(code.size(), 0);
        for (int k = 0; k < pad->f_length() && k < static_cast<int>(code.size()); ++k) {
            const auto& t = code[static_cast<std::size_t>(k)];
            pad->in_codes[static_cast<std::size_t>(k)] = t.value;
            if (engine::ui::Text* te = pad->f_num(k)) {
                te->text = std::to_string(t.value);
                colour_tile(*te, t.black);
            }
        }
    }
    for (std::size_t j = 0; j < g_hints.size() && j < d.hints.size(); ++j)
        if (engine::ui::Text* te = g_hints[j].get()) {
            te->text = std::to_string(d.hints[j].value);
            colour_tile(*te, d.hints[j].black);
        }
    // Every digit is covered again, but the tile pictures keep their colours, so black or white
    // still shows on each slot.
    for (auto& pad : c_gs)
        if (pad)
            for (int k = 0; k < pad->f_length(); ++k)
                if (engine::ui::Text* te = pad->f_num(k)) te->text = "?";
    // The hints keep their numbers and are only hidden. F_turn uncovers them one by one.
    for (auto& te : g_hints)
        show(te, false);
    for (int seat = 0; seat < entry; ++seat)
        f_set_player(seat);
    bo_dealt = true;
    // A step of 0 leaves the turn where it is but does all that a turn brings: the glow, the first
    // hint and, if the computer is on turn, its routine.
    F_turn(0);
}

// Shows the pad as far as it is solved. With in_current_slot at 2, numbers 0, 1 and 2 are visible
// and only slot 2 has its buttons. Once in_current_slot equals the length, no slot matches and all
// buttons are gone.
void c_game_7_bomb::f_set_player(int n) {
    c_game_7_bomb_g* pad = f_pad(n);
    if (!pad) return;
    for (int k = 0; k < pad->f_length(); ++k) {
        const bool current = k == pad->in_current_slot;
        show(pad->f_button(k, true), current);
        show(pad->f_button(k, false), current);
        if (engine::ui::Text* te = pad->f_num(k))
            te->object().set_active(k <= pad->in_current_slot);
    }
}

// Passes the turn on and uncovers one more hint while any are left. A wrong digit comes through
// here and a right one does not, so hints appear only at the deal and after the turn is passed.
// The wrap goes to seat 0: with four players, 3 + 1 becomes 0.
void c_game_7_bomb::F_turn(int plus) {
    turn += plus;
    if (turn >= entry) turn = 0;
    if (cn) cn->turn = turn;
    for (int seat = 0; seat < entry; ++seat)
        if (c_game_7_bomb_g* pad = f_pad(seat)) show(pad->g_edge.get(), seat == turn);
    if (!f_network() && !f_ai_game()) {
        // The hint panel turns to the player on turn.
        float z = turn == 1 ? 180.0f : 0.0f;
        // In the larger layouts the pads stand at the side edges, so seats 0 and 3 share one
        // quarter turn and seats 1 and 2 the opposite one.
        if (entry >= 3) z = turn == 0 || turn == 3 ? -90.0f : 90.0f;
        if (g_hint) g_hint->transform().set_local_euler_angles({0, 0, z});
    } else {
        F_start_time_gage();
    }
    if (in_current_hint < f_hints()) {
        const auto& te = g_hints[static_cast<std::size_t>(in_current_hint)];
        show(te, true);
        // The computer learns a hint only once it is visible, and before its own turn is started
        // below.
        if (te) F_add_ai_num(*te);
        ++in_current_hint;
    }
    if (f_ai_game() && turn == cn->aiturn) start_routine(IE_ai("turn_ai"));
}

// Dials the current slot of the pad on turn and returns the value with its colour as one code. The
// size of the code is one more than the digit, which IE_ai undoes with abs(code) - 1, so a shown 4
// has size 5. That leaves 0 free to mean that there was nothing to dial.
int c_game_7_bomb::f_num_change(int plus) {
    c_game_7_bomb_g* pad = f_pad(turn);
    engine::ui::Text* te = pad ? pad->f_num(pad->in_current_slot) : nullptr;
    if (!te) return 0;
    const int shown = f_dial_step(te->text, plus);
    te->text = std::to_string(shown);
    return f_signed_code(shown, f_black(*te));
}

// Judges the dialled digit and returns true only for a right one. A wrong digit stays in its slot,
// so the pad's next turn dials on from there.
bool c_game_7_bomb::f_enter() {
    c_game_7_bomb_g* pad = f_pad(turn);
    const int slot = pad ? pad->in_current_slot : -1;
    engine::ui::Text* te = pad ? pad->f_num(slot) : nullptr;
    // te can only be set when pad is, so testing te first also covers the use of pad after it.
    if (!te || slot >= static_cast<int>(pad->in_codes.size())) return false;
    const int code = pad->in_codes[static_cast<std::size_t>(slot)];
    // Compared as text, so a slot that still shows "?" matches no digit: confirming it undialled
    // counts as wrong and costs the turn.
    if (te->text != std::to_string(code)) {
        F_sound("error");
        pad->f_ox("x");
        F_turn(1);
        return false;
    }
    F_sound("fx_end");
    pad->f_ox("o");
    ++pad->in_current_slot;
    // The solved pad's last buttons go too: nothing is left to dial on it.
    f_set_player(turn);
    if (pad->in_current_slot == pad->f_length()) {
        // The turn has not moved since the last digit, and f_end relies on that: it takes the seat
        // in turn as the winner.
        f_end();
        return true;
    }
    // A solved digit is visible to everyone, so the computer may rule that tile out from now on.
    F_add_ai_num(*te);
    if (f_network() || f_ai_game()) F_start_time_gage();
    if (f_ai_game() && turn == cn->aiturn) {
        // The computer's next digit is not looked for below this one: after a 4 it dials past 0 to
        // 3 without confirming them. The routine that called f_enter ends after the call, so a new
        // one carries on.
        in_ai_last = code;
        start_routine(IE_ai("turn_ai"));
    }
    return true;
}

// Runs once; bo_ended stops a second call from destroying pads and reporting the winner again.
void c_game_7_bomb::f_end() {
    if (bo_ended) return;
    bo_ended = true;
    F_sound("s_exp11");
    if (g_hint) scene().destroy(*g_hint);
    // The place of the fire and the seat that loses its pad are separate, because in network and
    // computer games they can differ. The pad goes even when its point or the camera is missing.
    auto burn = [this](int point, int seat) {
        if (c_game_7_bomb_g* pad = f_pad(seat)) scene().destroy(pad->object());
        if (point < 0 || point >= static_cast<int>(g_points.size())) return;
        engine::Object* at = g_points[static_cast<std::size_t>(point)].get();
        auto* rt = at ? at->get_component<engine::ui::RectTransform>() : nullptr;
        engine::Camera* cam = engine::Camera::main(scene());
        if (!rt || !cam) return;
        // The point on the screen, in the world the camera shows, at the canvas's scale.
        const glm::ivec2 screen = device().screen_size();
        const glm::vec3 pos =
            cam->screen_to_world_point(glm::vec3(rt->screen_position(), kFireDepth), screen);
        float scale = 1;
        // Canvas scale is pixels per canvas unit, and twice the orthographic size over the screen
        // height is world units per pixel. Their product sizes the flames like the canvas: scale
        // 1, size 360 and height 720 give 1 * 2 * 360 / 720 = 1. Without a canvas or a screen
        // height it stays 1, which also avoids dividing by zero.
        if (auto* canvas = object().get_component<engine::ui::Canvas>(); canvas && screen.y > 0)
            scale = canvas->scale_for(screen) * 2 * cam->orthographic_size /
                    static_cast<float>(screen.y);
        F_particle(kFireEffect, pos, at->transform().euler_angles(), scale);
    };
    if (f_network() || f_ai_game()) {
        // Seat 0's point is this device's own place on the screen, seat 1's the other's.
        burn(turn == playerindex ? 1 : 0, 1 - turn);
    } else {
        for (int seat = 0; seat < entry; ++seat)
            if (seat != turn) burn(seat, seat);
    }
    // Nothing is left to dial on the pad that stays.
    if (c_game_7_bomb_g* pad = f_pad(turn))
        for (int k = 0; k < pad->f_length(); ++k) {
            show(pad->f_button(k, true), false);
            show(pad->f_button(k, false), false);
        }
    // The winner's pad moves to the middle, where the hints were, clear of the end's banner
    // and the way back in the lower middle; a pad turned to a side edge stands taller.
    if (c_game_7_bomb_g* pad = f_pad(turn))
        if (auto* rt = pad->object().get_component<engine::ui::RectTransform>())
            rt->set_anchored_position({0, entry == 2 ? 0.0f : kSidePadEndY});
    // The frame names the winner and shows the way back.
    F_decided(turn);
}

void c_game_7_bomb::f_press_up(int p) {
    f_press(p, "f_num_change:1", false);
}

void c_game_7_bomb::f_press_down(int p) {
    f_press(p, "f_num_change:-1", false);
}

void c_game_7_bomb::f_press_ok(int p) {
    f_press(p, "f_enter:", true);
}

// One message text serves both ways of playing: in network play it is sent and nothing changes
// here, otherwise the press is carried out at once.
void c_game_7_bomb::f_press(int p, const std::string& message, bool enter) {
    // Only the pad on turn dials: in network play the other's pad lies on the same screen.
    if (!f_playing() || p != turn) return;
    if (f_network()) {
        // One OK at a time: until it comes back, the turn may be about to pass.
        if (!f_my_turn() || bo_enter_sent) return;
        // The flag is known to be false at this point, so a dial leaves it false and further dials
        // may follow. An OK sets it, and while it is set the up and down buttons are held back
        // too.
        bo_enter_sent = enter;
        f_send(message);
        return;
    }
    // When the computer is on turn its pad passes the test on p above, so the player's touch on it
    // has to be refused here.
    if (f_ai_game() && p != playerindex) return;
    if (enter) {
        f_enter();
    } else {
        f_num_change(message == "f_num_change:1" ? 1 : -1);
    }
}

void c_game_7_bomb::update() {
    read_developer_keys();
}

void c_game_7_bomb::read_developer_keys() {
    const std::string& typed = input().input_string();
    // Only a frame with exactly one typed character counts.
    if (typed.size() != 1) return;
    if (typed[0] == 'a') {
        std::string line;
        // These are the signed codes, not plain digits, so each number's size is one above the
        // tile's value.
        for (int v : l_ai_nums)
            line += std::to_string(v) + " : ";
        log().info(line);
    } else if (typed[0] == 'q') {
        // It ends this device's game only: never one of two devices'.
        if (!f_dev_keys_allowed()) {
            log().warn("\"q\" does nothing in network play");
            return;
        }
        // The seat on turn becomes the winner, solved or not.
        if (f_playing()) f_end();
    }
}

void c_game_7_bomb::F_sound(const std::string& name) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, name));
}

void c_game_7_bomb::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

// The colour is read from the name of the picture, so kBlackTile and kBlackTileName must change
// together, or black tiles would count as white. A text without a tile counts as white as well.
bool c_game_7_bomb::f_black(const engine::ui::Text& text) {
    const engine::ui::Image* im = tile_of(text);
    return im && im->sprite_name() == kBlackTileName;
}

bool c_game_7_bomb::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_7_bomb::f_ai_game() const {
    return cn && cn->bo_ai;
}

// The seat is recognised by its nickname. An empty name never matches, so a seat without a name
// cannot dial, even if this device has no nickname yet.
bool c_game_7_bomb::f_my_turn() const {
    if (!cn || turn < 0 || turn >= static_cast<int>(cn->st_nicks.size())) return false;
    const std::string& on_turn = cn->st_nicks[static_cast<std::size_t>(turn)];
    return !on_turn.empty() && on_turn == cn->nickname;
}

void c_game_7_bomb::f_send(const std::string& text) {
    // Without cn the text is dropped without notice.
    if (cn) cn->F_press_send_data(text);
}

std::string c_game_7_bomb::f_text(const std::string& key) const {
    // Without the text component the key itself is shown, so labels are never left blank for want
    // of it.
    return ct ? ct->f_text(key) : key;
}

}  // namespace games::bomb
