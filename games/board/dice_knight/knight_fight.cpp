// The fights: the stage and the camera, the monster's swings, the ring buttons and chains,
// hit quality, damage and health, the result with its rewards or penalty, and gold transfers.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/dice_knight/c_game_18_diceknight.hpp"
#include "games/board/dice_knight/c_game_18_pan.hpp"
#include "games/board/dice_knight/c_game_18_player.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/common/c_common_function.hpp"
#include "shell/common/c_particleTime.hpp"

namespace games::dice_knight {

namespace {

void show(engine::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Gives null for an empty button as well as for a button without a ring; the helpers here accept
// that null.
engine::Object* ring_of(const engine::Ref<engine::Object>& button) {
    return button ? button->find_child("ring") : nullptr;
}

engine::Animator* animator_of(engine::Object* o) {
    return o ? o->get_component<engine::Animator>() : nullptr;
}

void set_text(engine::Object* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->get_component<engine::ui::Text>()) t->text = text;
}

// Targets for move_camera. The loops that use them stop slightly short, at a height of 88 for the
// rig's 90 and 1130 for the camera's 1133, so a change here needs a matching change there.
const glm::vec3 kFightCamera{-1000, 400, -1145};
const glm::vec3 kFightRig{-1000, 90, 0};
const glm::vec3 kBoardCamera{-1000, 1133, -1421};
const glm::vec3 kBoardRig{-1000, 0, 0};
/// The monster's spot swings the monster in below this x and takes it back out above the other.
constexpr float kSwingIn = 90;
// The gap between the two limits keeps one approach from hitting twice: x = 80 strikes, 120
// changes nothing, and 200 arms the next blow.
constexpr float kRearm = 190;

}  // namespace

// Moves the absolute value of t from st to ta, so the sign never reverses the direction; the
// negative gold of a lost fight relies on this. Either side may be kBank, which has no player to
// update. The result is true when the player on turn pays and is left with nothing or less: paying
// 100 out of 100 gives true.
bool c_game_18_diceknight::F_move_coin(int st, int ta, int t) {
    const int a = std::abs(t);
    if (a_get_coin) cf->F_sound(a_get_coin);
    engine::Ref<engine::Object> effect;
    // The effect is looked up by both ends: g_coins is indexed by the payer, and the child's name
    // is the receiver's number.
    if (st >= 0 && st <= kBank && g_coins[static_cast<std::size_t>(st)])
        effect = g_coins[static_cast<std::size_t>(st)]->find_child(std::to_string(ta));
    // Small sums scale the effect's argument, so 30 coins give 1.5; above 50 it is fixed at 2.
    if (effect)
        if (auto* pt = effect->get_component<shell::c_particleTime>())
            start_routine(pt->IE_particle(a > 50 ? 2.0f : static_cast<float>(a) / 20));
    // Worked out before the coin routines start, as they may already change the balance this
    // reads.
    const bool out = st == turn && cp && cp->coin - a <= 0;
    if (st != kBank && players[static_cast<std::size_t>(st)])
        start_routine(players[static_cast<std::size_t>(st)]->IE_change_coin(-a, effect));
    if (ta != kBank && players[static_cast<std::size_t>(ta)])
        start_routine(players[static_cast<std::size_t>(ta)]->IE_change_coin(a, effect));
    return out;
}

// Puts the fight objects at rest: buttons and coin effects hidden, rings and the stage animator
// stopped.
void c_game_18_diceknight::set_up_fight() {
    for (auto& b : g_fight_buttons) {
        show(b.get(), false);
        if (auto* a = animator_of(ring_of(b))) a->set_enabled(false);
    }
    for (auto& g : g_coins)
        if (g)
            for (engine::Object* c : g->children())
                c->set_active(false);
    if (auto* a = animator_of(g_fight_position.get())) a->set_enabled(false);
}

// Clones the health bar under the given parent. Its z scale of 100 stands for full health, because
// F_health writes the percentage there. The caller keeps the pointer in g_hp, and F_close_fight
// destroys the clone.
engine::Object* c_game_18_diceknight::F_set_hp(engine::Object& parent) {
    engine::Object& hp = scene().clone(*g_hp, &parent);
    hp.set_active(true);
    hp.transform().set_local_position({150, 10, -50});
    hp.transform().set_local_scale(glm::vec3(100));
    hp.transform().set_local_euler_angles(glm::vec3(1));
    return &hp;
}

// Sets up both fighters, brings the camera in and then runs the fight frame by frame until phase
// becomes "FightEnd" or "GameEnd". The rewards and the way back to the board are left to
// IE_fight_result, which F_health starts.
engine::Routine c_game_18_diceknight::IE_fight() {
    restart(g_fight_position.get());
    engine::Object* spot0 = g_fight_position->find_child("0");
    engine::Object* spot1 = g_fight_position->find_child("1");
    cp = players[static_cast<std::size_t>(turn)];
    player = &cp->object();
    player->transform().set_local_scale(glm::vec3(150));
    player->transform().set_position(spot0->transform().position());
    player->transform().set_rotation(spot0->transform().rotation());
    // As a child of the spot the knight follows the stage animation; F_health detaches him again
    // when the fight is decided.
    player->set_parent(spot0);
    cp->g_hp = F_set_hp(*spot0);
    show(cp->g_arrow.get(), false);
    show(cp->g_level.get(), true);
    // Passing the knight on both sides deals no damage; it only paints the new bar with his
    // present health.
    F_health(*cp, *cp);

    engine::Object* m = scene().instantiate(pan->monster, spot1->transform().position(),
                                            glm::quat(1, 0, 0, 0), spot1);
    mon = m;
    m->transform().set_local_scale({-3, 3.4f, 3});
    cm = m->get_component<c_game_18_player>();
    engine::Object& label = scene().clone(*g_level, m);
    label.set_active(true);
    label.transform().set_local_position({0, 50, 0});
    label.transform().set_local_euler_angles({0, 180, 0});
    label.transform().set_local_scale(glm::vec3(6));
    cm->g_level = &label;
    if (cm->p_attack) cm->p_attack->object().set_active(false);
    if (engine::Object* dmg = scene().instantiate("prefab/18/damage", m)) {
        dmg->set_name("damage");
        dmg->transform().set_local_position({0, 60, 0});
    }
    cm->F_set_damage_text();
    cm->g_hp = F_set_hp(*spot1);
    // Has to come before the comparison below, which reads cm->level to turn the label red when
    // the monster outranks the knight.
    cm->F_check_value(pan->level());
    if (cp->level < cm->level)
        if (auto* t = label.get_component<engine::TextMesh>()) t->color = {1, 0.2f, 0.2f, 1};
    // On square "21" the board's own g_dragon is hidden while the fight runs; a defeat shows it
    // again.
    if (pan->object().name() == "21") show(g_dragon.get(), false);

    while (g_cam->transform().position().y < 88) {
        move_camera(kFightCamera, kFightRig);
        co_await engine::next_frame();
    }
    if (auto* a = animator_of(g_fight_position.get())) a->set_enabled(true);
    F_reset_fight_button(false);
    // Set only once the camera has arrived, because phase "0" is what lets presses and monster
    // swings through.
    phase = "0";
    bo_armed = true;
    while (phase != "FightEnd" && phase != "GameEnd") {
        monster_swing();
        check_ring_expiry();
        co_await engine::next_frame();
    }
}

// Strikes once per approach, judged by the local x of spot 1, which the stage animation moves. The
// damage comes last because it can end the fight.
void c_game_18_diceknight::monster_swing() {
    if (!cm || !cp || !takes_presses(phase)) return;
    const float x = g_fight_position->find_child("1")->transform().local_position().x;
    if (x < kSwingIn && bo_armed) {
        cm->F_ani(10);
        cm->run_attack_effect(0.5f);
        bo_armed = false;
        cf->F_camshake(1.5f, 7);
        cf->F_particle("hit1/hit1", mon->transform().position() + glm::vec3(-100, 100, 0), 2.5f);
        F_damage(*cm, *cp, 1);
    } else if (x > kRearm) {
        bo_armed = true;
    }
}

// Draws the running rings and fails the chain on timeout. Every enabled ring is drawn, a quarter
// of the time gone giving a fill of 0.75, but a_ring alone decides the expiry.
void c_game_18_diceknight::check_ring_expiry() {
    // Only a running countdown runs out; a stopped ring never does.
    if (!a_ring || !a_ring->enabled() || !a_ring->object().active_in_hierarchy()) return;
    for (auto& b : g_fight_buttons)
        if (engine::Object* r = ring_of(b))
            if (auto* a = animator_of(r); a && a->enabled())
                if (auto* img = r->get_component<engine::ui::Image>())
                    img->fill_amount = 1 - std::min(1.0f, a->normalized_time());
    if (a_ring->normalized_time() >= 1 && takes_presses(phase)) {
        // Stopping the ring makes the check at the top return on the next frame, so one expiry
        // starts one failure routine.
        a_ring->set_enabled(false);
        h_fail = start_routine(IE_fight_button_fail());
    }
}

// Shows the opening buttons again with full rings, as many as the knight has skills and at most
// four; skill 2 gives buttons 0 and 1. With chain set their rings start running, and a_ring ends
// up as the last one shown.
void c_game_18_diceknight::F_reset_fight_button(bool chain) {
    show(g_fight_button.get(), true);
    for (auto& b : g_fight_buttons) {
        show(b.get(), false);
        engine::Object* r = ring_of(b);
        show(r, true);
        if (auto* img = r ? r->get_component<engine::ui::Image>() : nullptr) img->fill_amount = 1;
        if (auto* a = animator_of(r)) a->set_enabled(false);
        show(b->find_child("text_skill"), true);
    }
    for (int i = 0; i < std::min(cp ? cp->skill : 1, 4); ++i) {
        auto& b = g_fight_buttons[static_cast<std::size_t>(i)];
        show(b.get(), true);
        if (chain)
            if (auto* a = animator_of(ring_of(b))) {
                a->set_enabled(true);
                a_ring = a;
            }
    }
}

// Button n opens a chain by writing its number plus one and a zero, so n = 2 gives "30". Later
// presses leave phase alone, and its first digit keeps naming the opening button. The same code,
// as a number, selects the animation.
void c_game_18_diceknight::F_press_fight_button(int n) {
    // Presses count only while the fight takes them: no chain open, or a chain code.
    if (!takes_presses(phase) || n < 0 || n > 3) return;
    engine::Object* r = ring_of(g_fight_buttons[static_cast<std::size_t>(n)]);
    // A hidden ring marks a button that is not the one lit for this step, so pressing it breaks
    // the chain.
    if (!r || !r->active_self()) {
        h_fail = start_routine(IE_fight_button_fail());
        return;
    }
    if (phase == "0") phase = std::to_string(n + 1) + "0";
    cp->F_ani(std::stoi(phase));
    // The countdown stops with the press, so it cannot expire while the attack is still playing.
    if (auto* a = animator_of(r)) a->set_enabled(false);
}

// Phase goes back to "0" first, so that a blow already under way finds no chain in F_attack and
// misses.
engine::Routine c_game_18_diceknight::IE_fight_button_fail() {
    phase = "0";
    engine::Object& info = a_fight_info->object();
    info.set_active(true);
    F_reset_fight_button(false);
    set_text(info.find_child("Text"), f_text("콤보실패"));
    a_fight_info->set_enabled(true);
    engine::Ref<engine::Animator> a = a_fight_info;
    while (a && a->normalized_time() < 1)
        co_await engine::next_frame();
    // If the fight has ended meanwhile, the label is left alone, since IE_fight_result uses the
    // same object for its own text.
    if (a && takes_presses(phase)) a->object().set_active(false);
}

// Lands one blow: rates it by the distance between the fighters, moves the chain one step on,
// lights the next button and deals the damage. From "30" the steps run "31", "32" and so on; the
// fifth closes the chain and returns phase to "0".
void c_game_18_diceknight::F_attack() {
    // The hit of an attack counts only inside a chain: after a failed chain it is a miss.
    const auto chain = chain_of(phase);
    if (!chain || !cp || !cm) return;
    float q =
        hit_quality(glm::distance(player->transform().position(), mon->transform().position()));
    cf->F_camshake(q * 3, 7);
    const glm::vec3 at = player->transform().position() + glm::vec3(120, 100, 0);
    cf->F_particle("hit0/hit0", at, 15);
    if (q > 0.6f) cf->F_particle("hit3/hit3", at, 4);
    if (q > kCriticalQuality) {
        cf->F_sound(a_hits);
        const bool korean = settings().get_string("lang") == "Korean";
        cf->F_particle(korean ? "critical/p_critical_k" : "critical/p_critical_e", at, 4);
        q *= 1.5f;
    }
    const int next = chain->step + 1;
    phase = std::to_string(chain->button) + std::to_string(next);
    if (next >= 5) {
        F_reset_fight_button(true);
        phase = "0";
    } else {
        // Button 1 joins after every blow and button 2 from the third on, whatever the knight's
        // skill. This also guarantees that the list below has an entry to pick from.
        show(g_fight_buttons[1].get(), true);
        if (next >= 3) {
            show(g_fight_buttons[2].get(), true);
            show(g_fight_buttons[2]->find_child("text_skill"), false);
        }
        std::vector<engine::Object*> shown;
        for (auto& b : g_fight_buttons) {
            // All rings of the visible buttons are put out first, then one picked at random is
            // lit; F_press_fight_button accepts only that one.
            if (!b->active_self()) continue;
            engine::Object* r = ring_of(b);
            show(r, false);
            if (auto* a = animator_of(r)) a->set_enabled(false);
            show(b->find_child("text_skill"), false);
            shown.push_back(r);
        }
        engine::Object* lit =
            shown[static_cast<std::size_t>(random().range(0, static_cast<int>(shown.size())))];
        show(lit, true);
        if (auto* img = lit->get_component<engine::ui::Image>()) img->fill_amount = 1;
        if (auto* a = animator_of(lit)) {
            a_ring = a;
            a->set_enabled(true);
        }
    }
    // Each step adds 0.2 to the power: q = 0.8 after any critical bonus, on the third blow, gives
    // 1.2. The call stays last because a fatal hit sets "FightEnd", which a later write to phase
    // would undo.
    F_damage(*cp, *cm, q + static_cast<float>(next - 1) * 0.2f);
}

// Damage is a share of the target's full health: attack 0.5 against defence 0.3 with a roll of
// 0.05, full health 200 and power 1 takes 50. Defence can cancel the attack value but not the
// roll, so a weak attacker still does a little.
void c_game_18_diceknight::F_damage(c_game_18_player& ca, c_game_18_player& cd, float power) {
    const float raw =
        (random().range(0.0f, 0.1f) + std::max(0.0f, ca.attackpower - cd.defensepower)) *
        static_cast<float>(cd.health_full) * power;
    // The fraction is dropped, so a raw value below 1 takes no health.
    const int d = static_cast<int>(raw);
    if (cd.g_damage) {
        engine::Object& label = scene().clone(*cd.g_damage, cd.g_damage->transform().position(),
                                              cd.g_damage->transform().rotation());
        auto& gone = label.add_component<shell::c_autodestroy>();
        gone.in_n = 60;
        gone.in_n2 = 60;
        // Detached so that the number no longer moves or disappears with the fighter it came from.
        label.set_parent(nullptr);
        if (auto* t = label.get_component<engine::TextMesh>()) {
            if (raw > 0) {
                t->text = "-" + std::to_string(d);
                t->color =
                    cd.is_knight() ? glm::vec4(1, 0.2f, 0.15f, 1) : glm::vec4(0.3f, 0.55f, 1, 1);
            } else {
                t->text = "+" + std::to_string(d);
                t->color = {0.25f, 0.9f, 0.3f, 1};
            }
        }
        restart(&label);
        if (auto* a = label.get_component<engine::Animator>()) a->set_enabled(true);
    }
    if (raw > 0) {
        cd.health -= d;
        F_health(ca, cd);
    }
}

// Redraws the bars of cd and, when its health is used up, settles the fight with ca as the winner.
// With 30 of 120 left x is 25, giving a bar scale of 25 and an interface bar of 0.25; negative
// health is drawn as zero.
void c_game_18_diceknight::F_health(c_game_18_player& ca, c_game_18_player& cd) {
    const float x = static_cast<float>(cd.health) / static_cast<float>(cd.health_full) * 100;
    const HealthColour colour = health_colour(x / 100);
    if (cd.g_hp) {
        cd.g_hp->transform().set_local_scale({100, 100, std::max(0.0f, x)});
        if (engine::Object* cube = cd.g_hp->find_child("Cube"))
            if (auto* r = cube->get_component<engine::MeshRenderer>())
                r->material().color = health_rgba(colour);
    }
    if (cd.is_knight() && cd.g_ui_hp) {
        cd.g_ui_hp->transform().set_local_scale({std::max(0.0f, x / 100), 1, 1});
        if (auto* img = cd.g_ui_hp->get_component<engine::ui::Image>())
            img->color = health_rgba(colour);
    }
    // At red the knight either drinks at once, if he has a potion and bo_autolife is set, or is
    // shown the g_use object.
    if (colour == HealthColour::Red && cd.is_knight()) {
        if (cd.item_health > 0 && cp && cp->bo_autolife) {
            F_press_health(turn);
        } else {
            show(cd.g_use.get(), true);
        }
    }
    // The phase check keeps a fight that is already decided from being settled a second time.
    if (x > 0 || phase == "FightEnd" || phase == "GameEnd") return;
    // A fatal hit ends the fight even when it made the knight drink.
    if (cd.g_hp) cd.g_hp->transform().set_local_scale({100, 100, 0});
    if (cd.is_knight() && cd.g_ui_hp) cd.g_ui_hp->transform().set_local_scale({0, 1, 1});
    // Both fighters leave the stage first, because hiding g_fight_position below would hide its
    // children too.
    if (mon) mon->set_parent(nullptr);
    if (player) player->set_parent(nullptr);
    cd.F_ani(1);
    cf->F_sound(cd.a_death);
    bool win = false;
    if (cd.is_knight()) {
        ca.F_ani(2);
    } else {
        ca.F_ani(2);
        // Beating the monster on square "21" goes to F_end instead of the result panel.
        if (pan && pan->object().name() == "21") {
            F_end();
            return;
        }
        win = true;
    }
    start_routine(IE_fight_result(win, 1.5));
    show(g_fight_button.get(), false);
    show(g_fight_position.get(), false);
    // Ends the loop in IE_fight.
    phase = "FightEnd";
}

// Ignores every seat except the one on turn.
void c_game_18_diceknight::F_press_health(int n) {
    if (n != turn || !cp) return;
    cp->F_press_health();
}

// Shows the outcome, waits for the player's confirmation, then books it, clears the stage and
// returns the camera to the board before passing the turn. Nothing is paid or awarded before the
// confirmation.
engine::Routine c_game_18_diceknight::IE_fight_result(bool win, double waittime) {
    co_await engine::wait_real_seconds(waittime);
    engine::Ref<c_game_18_player> knight = cp;
    show(knight->g_use.get(), false);
    engine::Object& info = a_fight_info->object();
    restart(&info);
    a_fight_info->set_enabled(false);
    if (auto* img = info.get_component<engine::ui::Image>()) img->color = {0, 0, 0, 1};
    if (engine::Object* t = info.find_child("Text"))
        if (auto* txt = t->get_component<engine::ui::Text>()) txt->color = glm::vec4(1);
    const int level = cm ? cm->level : 1;
    auto& r = random();
    // Rewards grow with the monster's level: level 3 and a roll of 25 make 75 gold.
    int gold = level * r.range(20, 30);
    int experience = level * r.range(160, 200);
    int potions = r.range(1, 3);
    std::string message;
    if (win) {
        message = f_text("현 지역을 소유하게 되었습니다.");
        set_text(info.find_child("Text"), f_text("승리"));
    } else {
        if (knight->g_ui_hp) knight->g_ui_hp->transform().set_local_scale(glm::vec3(0));
        set_text(info.find_child("Text"), f_text("패배"));
        const int p = defeat_penalty(knight->coin);
        // Negative for the display only; F_move_coin takes the absolute value and the direction
        // from its seats.
        gold = -p;
        experience /= 2;
        potions = 0;
        message = std::to_string(p) + " " + f_text("코인을 사용하여 부활하시겠습니까?");
    }
    g_fight_result->set_active(true);
    set_text(g_fight_result->find_child("0"), f_text("코인") + " : " + std::to_string(gold));
    set_text(g_fight_result->find_child("1"),
             f_text("경험치") + " : " + std::to_string(experience));
    if (engine::Object* two = g_fight_result->find_child("2"))
        if (auto* t = two->get_component_in_children<engine::ui::Text>())
            t->text = " : " + std::to_string(potions);
    set_text(g_fight_result->find_child("3"), message);
    engine::Ref<engine::Animator> panel = g_fight_result->get_component<engine::Animator>();
    if (panel) panel->set_enabled(true);
    while (panel && panel->normalized_time() < 1)
        co_await engine::next_frame();
    // F_press_fight_result writes this phase.
    co_await engine::wait_until([this] { return phase == "PressFightResult"; });
    if (win) {
        // Cleared before the experience routine starts, because the loop further down waits for it
        // to become true again. The defeat branch sets it directly and so does not wait.
        knight->bo_gain_exp = false;
        knight->start_routine(knight->IE_change_exp(experience));
        F_move_coin(kBank, turn, gold);
        if (pan) {
            pan->owner = turn;
            // The square ends up one level above the stronger of the two: monster 3 and knight 5
            // give 6.
            pan->set_level(std::max(level + 1, knight->level + 1));
            if (auto* mr = pan->object().get_component<engine::MeshRenderer>();
                mr && mr->materials.size() >= 3 && ms[static_cast<std::size_t>(turn)])
                mr->materials[2] = *ms[static_cast<std::size_t>(turn)];
        }
    } else {
        F_move_coin(turn, kBank, gold);
        co_await engine::wait_real_seconds(1.5);
        knight->bo_gain_exp = true;
        knight->F_add_health(1000000);
        // Asks only for what is missing up to three, so a knight with one potion gets two.
        if (knight->item_health < 3) knight->F_set_health_text(3 - knight->item_health);
        if (pan && pan->object().name() == "21" && g_dragon) {
            g_dragon->set_active(true);
            if (auto* d = g_dragon->get_component<c_game_18_player>()) d->run_attack_effect(1);
        }
    }
    knight->F_set_health_text(potions);
    knight->F_ani(2);
    cf->F_sound(a_ajas);
    // Must run while cp and cm are still set, since it reaches the health bars through them.
    F_close_fight();
    while (knight && !knight->bo_gain_exp)
        co_await engine::next_frame();
    if (cm && cm->g_death_inst) scene().destroy(*cm->g_death_inst);
    if (mon) scene().destroy(*mon);
    mon = nullptr;
    cm = nullptr;
    // F_close_fight destroyed the bar but left this pointer, so it is cleared here.
    knight->g_hp = nullptr;
    knight->object().transform().set_local_scale(glm::vec3(70));
    // Puts the knight back on his seat's own place on the square, at board size.
    if (pan)
        if (engine::Object* spot = pan->t_malpos[static_cast<std::size_t>(turn)].get()) {
            knight->object().transform().set_position(spot->transform().position());
            knight->object().transform().set_rotation(spot->transform().rotation());
        }
    while (cam->transform().position().y < 1130) {
        move_camera(kBoardCamera, kBoardRig);
        co_await engine::next_frame();
    }
    F_next_turn();
}

void c_game_18_diceknight::F_press_fight_result() {
    phase = "PressFightResult";
}

// Hides the panels and destroys both health bars. The g_hp pointers are not reset, so they must
// not be used afterwards.
void c_game_18_diceknight::F_close_fight() {
    show(g_fight_result.get(), false);
    show(g_fight_button.get(), false);
    if (a_fight_info) a_fight_info->object().set_active(false);
    if (cp && cp->g_hp) scene().destroy(*cp->g_hp);
    if (cm && cm->g_hp) scene().destroy(*cm->g_hp);
}

void c_game_18_diceknight::F_show_te_gain_skill(int lvl) {
    if (!g_gain_skill) return;
    set_text(g_gain_skill.get(), "Skill" + std::to_string(lvl) + f_text("획득"));
    restart(g_gain_skill.get());
}

// Turns the label to the camera and rescales it to a constant height on screen. It projects the
// label's position and a point one line higher, then corrects by the ratio: 60 pixels halve the
// scale, 15 double it.
void c_game_18_diceknight::face_the_camera(engine::Object* label) {
    // The height of the label's line on the screen, in pixels.
    constexpr float kLevelPixels = 30;
    engine::Camera* camera = cam.get();
    auto* t = label ? label->get_component<engine::TextMesh>() : nullptr;
    if (!camera || !t || !label->active_in_hierarchy()) return;
    label->transform().set_rotation(camera->transform().rotation());
    const glm::vec3 at = label->transform().position();
    const float line = t->character_size * label->transform().lossy_scale().y;
    const glm::ivec2 screen = device().screen_size();
    const glm::vec3 top =
        camera->world_to_screen_point(at + camera->transform().up() * line, screen);
    const float pixels =
        glm::distance(glm::vec2(camera->world_to_screen_point(at, screen)), glm::vec2(top));
    // A line of almost no height is left as it is, since dividing by it would blow the scale up.
    if (pixels > 0.5f)
        label->transform().set_local_scale(label->transform().local_scale() *
                                           (kLevelPixels / pixels));
}

}  // namespace games::dice_knight
