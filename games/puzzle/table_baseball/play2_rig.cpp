// Table baseball's pieces rebuilt for every pitch: the ball, the batter rig with its bat and
// bat trigger, the runner figures; and bat contact.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/table_baseball/batter_data.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"
#include "games/puzzle/table_baseball/text_print.hpp"

namespace games::table_baseball {

namespace {

constexpr glm::vec3 kBallStart{0, 10, 0};
/// The rig's spin limit, radians per second.
constexpr float kRigMaxSpin = 100;
// The same angles as the rest pose in touchbegan_att; if they differed, the figure would jump when
// a swing pull begins.
constexpr float kRightRest = 260, kLeftRest = 300;

// Looks for the digit anywhere in the name, so "bat7" matches and "bat3" does not.
bool names_bat_with_holder(const std::string& name) {
    return name.find_first_of("789") != std::string::npos;
}

}  // namespace

// Multiplies the scale the object already has by that of "objects", so a second call on the same
// object would scale it twice. Without an "objects" in the scene the scale stays as it is.
engine::Object* play2_play::f_scale_byobjects(engine::Object& t) {
    if (engine::Object* objects = scene().find("objects"))
        t.transform().set_local_scale(t.transform().local_scale() *
                                      objects->transform().local_scale());
    return &t;
}

// Switches the copy on whatever state the original is in, and scales it once. The original itself
// is left unchanged.
engine::Object* play2_play::copy_of(const engine::Object& original, glm::vec3 at, glm::quat rot) {
    engine::Object& copy = scene().clone(original, at, rot, nullptr);
    copy.set_active(true);
    return f_scale_byobjects(copy);
}

bool play2_play::f_is_live_ball(const engine::Collider& other) const {
    return !lastbutton && ball && &other.object() == ball.get();
}

// The hit and swing flags are cleared here, so whatever judges the finished pitch by them has to
// run first. The batting side and its place in the order must also be settled by then, since
// newbatter reads them.
void play2_play::f_reset() {
    time_n = time_n_reset;
    if (t_time) t_time->text.clear();
    bathit = false;
    batswing = false;
    newball();
    newbatter();
}

void play2_play::newball() {
    if (engine::Object* old = ball.get()) scene().destroy(*old);
    // Cleared at once, because the destroyed ball can still touch zones until the frame ends and
    // f_is_live_ball must reject it.
    ball = nullptr;
    // A pull begun in an earlier pitch does not carry over.
    pull_ = {};
    deffentouch = false;
    const engine::Object* source = ball_source.get();
    if (!source) return;
    engine::Object* copy = copy_of(*source, kBallStart, source->transform().rotation());
    if (auto* body = copy->get_component<engine::Rigidbody>()) body->set_kinematic(false);
    ball = copy;
}

// Builds the rig as a tree: root, then the figure, then the bat (with or without a holder) and the
// bat trigger. Turning the root therefore swings everything. If a template or marker is missing,
// it returns with no rig at all.
void play2_play::newbatter() {
    if (engine::Object* old = batterroot.get()) scene().destroy(*old);
    // Emptied before the early return below, so that a failed rebuild leaves no handle to the old
    // rig.
    batterroot = batter = bat = bat_coll = bat_rot = nullptr;
    const int team = p1turn ? team1 : team2;
    batternumber = p1turn ? batternumber1p : batternumber2p;
    // After an out the coming batter is named on the batting side's half.
    if (c_text && c_batter_text && c_text->text_1p &&
        c_text->text_1p->text.find(c_text->fl("OUT!")) != std::string::npos)
        c_batter_text->f_textbatter(p1turn ? 1 : 2, batternumber);
    batterright = batter_data::c_batterright(team, batternumber);
    const engine::Object* model =
        c_batter_data ? c_batter_data->selectbat(team, batternumber) : nullptr;
    const engine::Object* figure = crews[static_cast<std::size_t>(team)].get();
    if (!batterroot_ || !Batterroot_p || !Bat_p || !Bat_coll_p || !bat_coll_ || !model || !figure)
        return;
    const glm::vec3 at = Batterroot_p->transform().position();
    engine::Object* root = copy_of(*batterroot_, at, batterroot_->transform().rotation());
    if (auto* body = root->get_component<engine::Rigidbody>())
        body->set_max_angular_velocity(kRigMaxSpin);
    engine::Object* man = copy_of(*figure, at, figure->transform().rotation());
    engine::Object* stick =
        copy_of(*model, Bat_p->transform().position(), model->transform().rotation());
    engine::Object* trigger =
        copy_of(*bat_coll_, Bat_coll_p->transform().position(), bat_coll_->transform().rotation());
    // Bats 7 to 9 hang from a holder placed between them and the figure; the others hang from the
    // figure directly. Without a holder template they too go straight on the figure.
    if (names_bat_with_holder(stick->name()) && bat_rot_) {
        engine::Object* holder =
            copy_of(*bat_rot_, Bat_p->transform().position(), model->transform().rotation());
        stick->set_parent(holder);
        holder->set_parent(man);
        bat_rot = holder;
    } else {
        stick->set_parent(man);
    }
    trigger->set_parent(man);
    man->set_parent(root);
    // Moved after the parts are attached, so they cross the plate with the root. A left-hander is
    // mirrored in x: a marker at x 5 puts him at -5.
    root->transform().set_position(batterright ? at : glm::vec3(-at.x, at.y, at.z));
    man->transform().set_local_euler_angles({-90, 0, batterright ? kRightRest : kLeftRest});
    batterroot = root;
    batter = man;
    bat = stick;
    bat_coll = trigger;
    // The computer has to wind up again for the new figure: ai() adds 10 degrees to ai_r per frame
    // until the figure is ready.
    if (gametype == 1) {
        ai_batter_ready = false;
        ai_r = 0;
    }
    batswing = false;
}

// Rebuilds the figures from the runner array, so call it after the bases have changed. Slot b of
// the array stands on the scene object "p_runner" plus b, and the figure comes from the side now
// at bat.
void play2_play::showrunner() {
    for (auto& r : l_runner)
        if (engine::Object* o = r.get()) scene().destroy(*o);
    l_runner.clear();
    const int team = p1turn ? team1 : team2;
    const engine::Object* figure = runners[static_cast<std::size_t>(team)].get();
    if (!figure) return;
    for (int b = 0; b < 3; ++b) {
        if (runner[static_cast<std::size_t>(b)] == 0) continue;
        const engine::Object* base = scene().find("p_runner" + std::to_string(b));
        if (!base) continue;
        l_runner.emplace_back(
            copy_of(*figure, base->transform().position(), figure->transform().rotation()));
    }
}

// Marks the ball as hit before anything can return early, since f_ball, f_foul, f_caloldball and
// watch_ball all judge the pitch by that flag.
void play2_play::f_bathit() {
    if (auto* s = a_hit.get()) s->play();
    bathit = true;
    engine::Object* b = ball.get();
    engine::Object* trigger = bat_coll.get();
    auto* body = b ? b->get_component<engine::Rigidbody>() : nullptr;
    if (!body || !trigger) return;
    if (swingpower != 0) {
        body->set_kinematic(true);
        body->set_kinematic(false);
    }
    // A ball that meets a bat nobody swung is bunted.
    if (!batswing) swingpower = static_cast<float>(random().range(300, 400));
    // A left-handed swing stores a negative power, and this sign cancels it for the sideways push.
    // A 100 pixel pull gives 1000 right-handed and -1000 left-handed: the forward forces are 2000
    // and -2000, while the sideways factor is 1000 for both.
    const float hand = batterright ? 1.0f : -1.0f;
    body->add_force(trigger->transform().forward() * (swingpower * 2));
    body->add_force(trigger->transform().right() *
                    (swingpower * hand * static_cast<float>(random().range(0, 20))));
}

}  // namespace games::table_baseball
