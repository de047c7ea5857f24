// A laboratory panel: its set-up, taps, pours, turns, pour pictures, target and score.
#include "games/puzzle/laboratory/c_game_11_lab_g.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/laboratory/c_game_11_lab.hpp"
#include "games/puzzle/laboratory/lab_assets.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/ui_effects.hpp"

namespace games::laboratory {

namespace {

const glm::vec4 kClear{0, 0, 0, 0};
// All four components are 1, so a mark shown in this colour fades out in one second.
const glm::vec4 kWhite{1};
/// The mark's alpha at the start: it shows 2.5 s before it has faded out.
const glm::vec4 kReadyColour{1, 1, 1, 2.5f};

// A null parent and a missing path both give null, so start can look up children of a group that
// was not found.
template <class T>
T* component_at(engine::Object* parent, const std::string& path) {
    engine::Object* o = parent ? parent->find_child(path) : nullptr;
    return o ? o->get_component<T>() : nullptr;
}

// Only the alpha changes; the picture keeps its colour.
void make_clear(engine::ui::Image* im) {
    if (im) im->color.w = 0;
}

/// The digit at index 4 of a name ("tube2", "ball3"), or -1.
int fifth_digit(const engine::Object* o) {
    // The length must be exactly 5, so "tube10" gives -1 and not 1.
    if (!o || o->name().size() != 5) return -1;
    const char c = o->name()[4];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Ball values are 0 to 3, one digit each, so two equal strings mean equal contents slot by slot.
std::string digits_of(const Content& values) {
    std::string s;
    for (int v : values)
        s += std::to_string(v);
    return s;
}

}  // namespace

// Tube 0 starts as {1, 1, 0, 0, 0} and tube 2 as {3, 3, 0, 0, 0}. Together the tubes hold two
// balls each of 1, 2 and 3, the same six as in kTargetBalls; changing one without the other makes
// targets impossible to reach.
Slots start_slots(int k) {
    return {k + 1, k + 1, 0, 0, 0};
}

// The member-wise copy leaves both tube pointers aimed at the source's c_tubes. They are moved to
// the tube with the same index in the copy; null stays null because index_of gives -1 for it.
std::shared_ptr<engine::Component> c_game_11_lab_g::clone() const {
    auto copy = std::make_shared<c_game_11_lab_g>(*this);
    auto rebase = [&](const c_tube* t) {
        const int i = index_of(t);
        return i < 0 ? nullptr : &copy->c_tubes[static_cast<std::size_t>(i)];
    };
    copy->c_tube_rotation = rebase(c_tube_rotation);
    copy->c_tube_selected = rebase(c_tube_selected);
    return copy;
}

// The tubes are bound to their objects before the closing F_reset fills them. A missing part is
// logged or skipped, and the set-up goes on.
void c_game_11_lab_g::start() {
    engine::Object& panel = object();
    g_player_info = panel.find_child("player_info");
    im_player_info = component_at<engine::ui::Image>(&panel, "player_info");
    if (im_player_info) im_player_info->color = kReadyColour;
    engine::Object* group = panel.find_child("group");
    for (int k = 0; k < kTubes; ++k) {
        const std::string digit = std::to_string(k);
        engine::Object* root = group ? group->find_child("tube" + digit) : nullptr;
        if (!root || !c_tubes[static_cast<std::size_t>(k)].F_set(*root))
            log().error("laboratory panel " + panel.name() + ": tube" + digit + " is incomplete");
        im_arrow[static_cast<std::size_t>(k)] =
            component_at<engine::ui::Image>(group, "arrow" + digit);
    }
    te_score = component_at<engine::ui::Text>(group, "text_score");
    // The player's name in the player's language, as the end text counts players.
    if (auto* name = component_at<engine::ui::Text>(group, "text_player"))
        name->text = shell::seat_label(*this, number());
    g_uifx = group ? group->find_child("sample/sample_uifx") : nullptr;
    make_clear(component_at<engine::ui::Image>(group, "sample/sample_uifx"));
    for (const char* hori : kPourPictures)
        make_clear(component_at<engine::ui::Image>(group, hori));
    if (engine::Object* canvas = scene().find("Canvas"))
        c_game = canvas->get_component<c_game_11_lab>();
    // Adding 0 writes the score text without changing the score.
    F_score(0);
    // The start content shows under the ready mark.
    F_reset();
}

// A turn and a pour picture run on their own clocks here: the turn ends by the angle covered, the
// picture after kPourSeconds.
void c_game_11_lab_g::update() {
    fade_mark();
    if (c_tube_rotation) F_turn_step();
    if (fl_hori_time > 0 && time().time() - fl_hori_time > kPourSeconds) F_end_hori();
}

// Alpha falls by 1 per second, so a start value of 2.5 lasts 2.5 s. The first fade to the end sets
// bo_ready, which the controller waits for before round one; later marks set it again without
// effect.
void c_game_11_lab_g::fade_mark() {
    engine::ui::Image* im = im_player_info.get();
    if (!im) return;
    im->color.w -= time().delta_time();
    if (im->color.w < 0) {
        im->color = kClear;
        bo_ready = true;
    }
}

// Replaces the ready picture with a round mark and restarts the fade from alpha 1.
void c_game_11_lab_g::show_mark(const char* sprite) {
    if (engine::ui::Image* im = im_player_info.get()) {
        im->set_sprite(sprite);
        im->color = kWhite;
    }
}

// fl_hori_time is 0 when no pour picture is up, so taps are refused while one shows. A turning
// tube does not block the panel; the press handlers exclude just that tube.
bool c_game_11_lab_g::F_playing() const {
    return c_game && c_game->phase == "play" && fl_hori_time == 0;
}

// Compares addresses, so null or a tube of another panel gives -1.
int c_game_11_lab_g::index_of(const c_tube* t) const {
    for (int k = 0; k < kTubes; ++k)
        if (t == &c_tubes[static_cast<std::size_t>(k)]) return k;
    return -1;
}

// One tap on a ball slot can pour into its tube, drop the selection or make a new one, tested in
// that order. Pouring comes before the test for an empty slot, so a tap on an empty place in an
// open tube pours too.
void c_game_11_lab_g::F_press_ball(engine::Object* o) {
    if (!F_playing() || !o) return;
    // The tube is read from the grandparent's name: "tube2", its axis, then "ball3" gives tube 2,
    // slot 3.
    engine::Object* axis = o->parent();
    const int t = fifth_digit(axis ? axis->parent() : nullptr);
    const int k = fifth_digit(o);
    if (t < 0 || t >= kTubes || k < 0 || k >= kSlots) {
        log().warn("laboratory: " + o->name() + " is no ball slot of a tube");
        return;
    }
    c_tube& tube = c_tubes[static_cast<std::size_t>(t)];
    engine::ui::Image* ball = tube.im_balls[static_cast<std::size_t>(k)].get();
    // Names repeat from panel to panel, so the object itself is compared as well.
    if (!ball || &ball->object() != o) {
        log().warn("laboratory: " + o->name() + " is not a ball of panel " + object().name());
        return;
    }
    // A turning tube neither gives nor takes until its turn ends.
    if (&tube == c_tube_rotation) return;
    engine::ui::Image* arrow = im_arrow[static_cast<std::size_t>(t)].get();
    // The arrow's picture is the state: F_reset_arrow shows the down arrow only on tubes that may
    // receive the selection.
    if (g_select_ball && arrow && arrow->sprite_name() == kArrowDownName) {
        F_pour(t);
        return;
    }
    if (ball->color.w == 0) return;
    if (g_select_ball.get() == o) {
        F_fill();
        F_reset_arrow(true);
        g_select_ball = nullptr;
        c_tube_selected = nullptr;
        return;
    }
    // A ball of an upside-down tube cannot be taken: any selection keeps its tube.
    if (tube.bo_rotate) return;
    // Set before F_reset_arrow(false), which shows no arrow on the selected tube.
    c_tube_selected = &tube;
    g_select_ball = o;
    F_fill();
    tube.F_select(k);
    F_reset_arrow(false);
}

// A down arrow pours the selection into tube n; a rotate arrow starts a turn, provided nothing is
// selected and no other tube is turning.
void c_game_11_lab_g::F_press_arrow(int n) {
    if (!F_playing()) return;
    if (n < 0 || n >= kTubes) {
        log().warn("laboratory: no tube " + std::to_string(n));
        return;
    }
    engine::ui::Image* arrow = im_arrow[static_cast<std::size_t>(n)].get();
    const std::string shown = arrow ? arrow->sprite_name() : std::string();
    if (&c_tubes[static_cast<std::size_t>(n)] == c_tube_rotation) return;
    if (shown == kArrowDownName && g_select_ball && c_tube_selected) {
        F_pour(n);
    } else if (shown == kArrowRotateName && !g_select_ball && !c_tube_rotation) {
        F_start_turn(n);
    }
}

// Moves the selected balls one by one. If the upper two of {1, 1, 2, 0, 0} are selected and tube n
// holds {3, 3, 0, 0, 0}, the 2 goes to slot 2 and the 1 to slot 3, which leaves {1, 0, 0, 0, 0}
// and {3, 3, 2, 1, 0}.
void c_game_11_lab_g::F_pour(int n) {
    // Kept in a local because c_tube_selected is cleared below, and the pour picture still needs
    // the tube after F_check_sample.
    c_tube* from = c_tube_selected;
    c_tube& to = c_tubes[static_cast<std::size_t>(n)];
    if (!from || from == &to) return;
    const auto selected = static_cast<int>(from->im_selected_balls.size());
    // The sound goes by the number selected, "tick1" to "tick" + kSlots, even if fewer balls fit.
    if (c_game) c_game->F_sound("tick" + std::to_string(std::clamp(selected, 1, kSlots)));
    // The topmost selected ball goes first, into the lowest empty slot.
    for (auto it = from->im_selected_balls.rbegin(); it != from->im_selected_balls.rend(); ++it) {
        // Image and value share an index in im_balls and in_balls, so the place of the image gives
        // the value to move.
        const auto slot = std::find(from->im_balls.begin(), from->im_balls.end(), *it);
        const auto hole = std::find(to.in_balls.begin(), to.in_balls.end(), 0);
        // With the target tube full, the remaining balls stay where they are.
        if (slot == from->im_balls.end() || hole == to.in_balls.end()) break;
        int& value = from->in_balls[static_cast<std::size_t>(slot - from->im_balls.begin())];
        *hole = value;
        value = 0;
    }
    from->F_fill();
    to.F_fill();
    F_reset_arrow(true);
    g_select_ball = nullptr;
    c_tube_selected = nullptr;
    // A match here wins the round, and the controller may reset this panel and start the next
    // round before the call returns.
    F_check_sample();
    // The pour picture: the poured-from tube tilted over tube n, from its side.
    const int b = n < index_of(from) ? 1 : 0;
    engine::Object* group = object().find_child("group");
    // The last digit is 1 when the target lies before the source: from tube 2 into tube 0 it is
    // "hori_tube_01", from tube 0 into tube 2 "hori_tube_20".
    im_hori = component_at<engine::ui::Image>(group,
                                              "hori_tube_" + std::to_string(n) + std::to_string(b));
    if (im_hori) im_hori->color = kWhite;
    if (from->t_root) from->t_root->set_active(false);
    // No selection this time: it remembers the hidden tube so that F_end_hori can show it again.
    c_tube_selected = from;
    // 0 means that no picture is up, so a pour at time 0 is stored as a tiny positive time.
    fl_hori_time = std::max(time().time(), 1e-6);
}

// Brings the hidden tube back and lets taps through again. It runs when the time is up, or early
// from F_reset.
void c_game_11_lab_g::F_end_hori() {
    if (c_tube_selected && c_tube_selected->t_root) c_tube_selected->t_root->set_active(true);
    make_clear(im_hori.get());
    c_tube_selected = nullptr;
    im_hori = nullptr;
    fl_hori_time = 0;
}

// From here update calls F_turn_step each frame until c_tube_rotation is null again.
void c_game_11_lab_g::F_start_turn(int n) {
    c_tube_rotation = &c_tubes[static_cast<std::size_t>(n)];
    fl_tube_rotation = c_tube_rotation->angle();
    fl_tube_turned = 0;
}

void c_game_11_lab_g::F_turn_step() {
    c_tube& tube = *c_tube_rotation;
    const float step = time().delta_time() * kTurnSpeed;
    if (tube.t_root) tube.t_root->transform().rotate({0, 0, step});
    // Progress is summed from the steps instead of being read back from the transform.
    fl_tube_turned += step;
    // The last step may overshoot, say 178 + 5 = 183; F_end_turn then sets the exact angle.
    if (fl_tube_turned > 180) F_end_turn();
}

void c_game_11_lab_g::F_end_turn() {
    c_tube& tube = *c_tube_rotation;
    tube.bo_rotate = !tube.bo_rotate;
    // The root is set before the axis. The axis hangs below the root, so turning the root
    // afterwards would tilt the balls again.
    if (tube.t_root)
        tube.t_root->transform().set_local_euler_angles({0, 0, tube.bo_rotate ? 180.0f : 0.0f});
    // The balls are drawn upright again.
    if (tube.t_axis) tube.t_axis->transform().set_euler_angles(tube.v_axis);
    tube.F_reverse();
    tube.F_fill();
    // Cleared before F_reset_arrow, which would otherwise still treat this tube as closed.
    c_tube_rotation = nullptr;
    fl_tube_turned = 0;
    // A selection made meanwhile may now go into this tube too, unless it stands upside down.
    if (g_select_ball) F_reset_arrow(false);
    // A turn changes the order of the balls, so it can complete the target just as a pour can.
    F_check_sample();
}

void c_game_11_lab_g::F_reset() {
    // Has to come before c_tube_selected is cleared, or the tube hidden by the pour picture would
    // stay hidden.
    if (fl_hori_time > 0) F_end_hori();
    g_select_ball = nullptr;
    c_tube_selected = nullptr;
    c_tube_rotation = nullptr;
    fl_tube_turned = 0;
    for (int k = 0; k < kTubes; ++k)
        c_tubes[static_cast<std::size_t>(k)].F_reset(start_slots(k));
    F_reset_arrow(true);
}

void c_game_11_lab_g::F_fill() {
    for (auto& t : c_tubes)
        t.F_fill();
}

// With rotate set, every arrow offers a turn. Otherwise the arrows show where the selection may
// go: nothing on the selected, the turning or an upside-down tube, the down arrow on the rest.
void c_game_11_lab_g::F_reset_arrow(bool rotate) {
    for (std::size_t k = 0; k < kTubes; ++k) {
        engine::ui::Image* arrow = im_arrow[k].get();
        if (!arrow) continue;
        const c_tube& t = c_tubes[k];
        const bool closed = t.bo_rotate || &t == c_tube_selected || &t == c_tube_rotation;
        arrow->set_sprite(rotate   ? kArrowRotateSprite
                          : closed ? shell::kEmptySprite
                                   : kArrowDownSprite);
    }
}

// Slot i of tube k lands at k * kSlots + i, the same layout as the controller's target.
Content c_game_11_lab_g::content() const {
    Content out{};
    for (std::size_t k = 0; k < kTubes; ++k)
        std::copy(c_tubes[k].in_balls.begin(), c_tubes[k].in_balls.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(k * kSlots));
    return out;
}

void c_game_11_lab_g::F_check_sample() {
    // Only a round in play is won; after its end or the game's end nothing scores.
    if (!c_game || c_game->phase != "play") return;
    // Every slot has to agree, so the right balls in the wrong order or tube do not win.
    if (digits_of(content()) == digits_of(in_samples)) c_game->F_win_sample(number());
}

// The panel's object name is its player index, "0" for the first; a name that is not a single
// digit gives -1.
int c_game_11_lab_g::number() const {
    const std::string& name = object().name();
    return name.size() == 1 && name[0] >= '0' && name[0] <= '9' ? name[0] - '0' : -1;
}

// Stores the target for F_check_sample and draws it. Value 0 is an empty slot and is drawn clear;
// other values index the ball colours of tube 0.
void c_game_11_lab_g::F_sample(const Content& l, int sample) {
    in_samples = l;
    engine::Object* group = object().find_child("group");
    const auto& colours = c_tubes[0].c_balls;
    for (int i = 0; i < kValues; ++i)
        if (auto* im = component_at<engine::ui::Image>(group, "sample/" + std::to_string(i))) {
            const int v = l[static_cast<std::size_t>(i)];
            im->color = v > 0 && v < kColours ? colours[static_cast<std::size_t>(v)] : kClear;
        }
    // Round 3 reads "3/10".
    if (auto* t = component_at<engine::ui::Text>(group, "text_sample"))
        t->text = std::to_string(sample) + "/" + std::to_string(c_game_11_lab::kRounds);
    if (g_uifx) F_ui_effect(*g_uifx);
}

void c_game_11_lab_g::F_score(int n) {
    in_score += n;
    if (te_score) te_score->text = std::to_string(in_score);
}

void c_game_11_lab_g::F_ui_effect(engine::Object& oo) {
    // The qualifier is needed: without it the call would find this member and recurse.
    shell::F_ui_effect(oo);
}

}  // namespace games::laboratory
