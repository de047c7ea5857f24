// The fighter: gold with its counting display, health and potions, experience and levels,
// attack and defence from level and equipment, and the calls of its animations.
#include "games/board/dice_knight/c_game_18_player.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/dice_knight/c_game_18_diceknight.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "shell/common/c_common_function.hpp"
#include "shell/common/c_particleTime.hpp"

namespace games::dice_knight {

namespace {

// Unset handles are skipped, so optional objects can be passed without a test at the call.
void show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.get()) p->set_active(on);
}

/// Coin icons stand for a hundred gold each, up to the panel's row of icons.
constexpr std::size_t kMostCoinIcons = 42;

}  // namespace

// The tag alone separates knights from monsters, and with it who has a panel, potions and a level
// of its own in F_check_value.
bool c_game_18_player::is_knight() const {
    return object().compare_tag("Player");
}

void c_game_18_player::start() {
    if (engine::Object* canvas = scene().find("Canvas")) {
        cd = canvas->get_component<c_game_18_diceknight>();
        cf = canvas->get_component<shell::c_common_function>();
    }
    // Comes ahead of the knight test because monsters have an attack effect too.
    if (p_attack) run_attack_effect(3);
    if (!is_knight()) return;
    for (auto* o : {g_explosion.get(), g_use.get(), g_use_item.get(), g_item.get(), g_level.get()})
        if (o) o->set_active(false);
    // Refilled in the order of the child names "0", "1" and so on, so that icon i stands for the
    // hundred number i + 1.
    g_coins.clear();
    if (ui)
        if (engine::Object* gold = ui->find_child("g_gold"))
            for (std::size_t i = 0; i < gold->child_count(); ++i)
                g_coins.push_back(gold->find_child(std::to_string(i)));
    g_arrow = object().find_child("arrow");
    show(g_arrow, false);
    if (ui)
        if (engine::Object* m = ui->find_child("te_money"))
            te_money = m->get_component<engine::ui::Text>();
    if (g_ui_ex) g_ui_ex->transform().set_local_scale({0, 1, 1});
    F_show_coin(0);
    // Also fills health to the full amount for the level, so it belongs to set-up and not to a
    // mere refresh.
    F_check_value(level);
    F_set_damage_text();
    F_set_health_text(0);
    show(g_item_health_ani, false);
    bo_autolife = true;
}

bool c_game_18_player::on_message(std::string_view method, const engine::MessageArg& arg) {
    if (method == "F_attack") {
        F_attack();
    } else if (method == "F_ani") {
        // A message without an int argument counts as state 0, the one IE_move_mal waits for.
        F_ani(std::holds_alternative<int>(arg) ? std::get<int>(arg) : 0);
    } else if (method == "F_die_mesh") {
        F_die_mesh();
    } else {
        return false;
    }
    return true;
}

void c_game_18_player::run_attack_effect(float t) {
    if (!p_attack) return;
    if (auto* pt = p_attack->object().get_component<shell::c_particleTime>())
        start_routine(pt->IE_particle(t));
}

// Changes the gold at once, without counting or a check for ruin; add 0 just redraws. 350 gold
// shows 3 icons, and 5000 shows 42 because of the cap.
void c_game_18_player::F_show_coin(int add) {
    coin += add;
    for (auto& c : g_coins)
        show(c, false);
    // Keeps negative gold out of the cast below: -250 / 100 is -2, which would become a huge
    // unsigned count.
    if (coin >= 100)
        for (std::size_t i = 0;
             i < std::min(kMostCoinIcons, static_cast<std::size_t>(coin / 100)) &&
             i < g_coins.size();
             ++i)
            show(g_coins[i], true);
    if (te_money) te_money->text = std::to_string(coin);
}

// The new amount is in coin before the first wait, so other code reads the final gold while the
// display is still counting. Falling to exactly 0 puts a live knight out as well.
engine::Routine c_game_18_player::IE_change_coin(int add, engine::Ref<engine::Object> o) {
    if (coin + add <= 0 && bo_live) F_die();
    int shown = coin;
    coin += add;
    const int target = coin;
    const int steps = std::abs(add);
    for (int k = 0; k < steps; ++k) {
        shown += add > 0 ? 1 : -1;
        if (te_money) te_money->text = std::to_string(shown);
        if (target <= 0) {
            if (o)
                if (auto* ps = o->get_component<engine::ParticleSystem>()) ps->stop();
            break;
        }
        // Long counts are cut after 51 steps and the closing F_show_coin(0) writes the rest: 300
        // plus 200 runs from 301 to 351 and then jumps to 500.
        if (k >= 50) break;
        co_await engine::wait_real_seconds((1 - time().delta_time()) * 0.05);
    }
    F_show_coin(0);
}

void c_game_18_player::F_die() {
    if (cf) cf->F_sound("s_wow_suprise_0");
    show(g_explosion, true);
    if (ui) {
        if (auto* a = ui->get_component<engine::Animator>()) a->set_enabled(true);
        // An out knight's panel never looks like the one on turn.
        if (engine::Object* edge = ui->find_child("im_edge")) edge->set_active(false);
        f_show_state("OUT", {0.7f, 0.7f, 0.72f, 1});
    }
    // Must be cleared before F_check_end, which counts the seats still live to see whether the
    // game is over.
    bo_live = false;
    if (cd) cd->F_check_end();
    object().set_active(false);
}

void c_game_18_player::F_set_health_text(int add) {
    item_health += add;
    if (te_item_health) te_item_health->text = std::to_string(item_health);
}

engine::Object* c_game_18_player::fighter_scale_source() const {
    return &object();
}

void c_game_18_player::effect_here(const char* name, float factor) {
    if (!cf) return;
    // A fighter with an x scale of 70 gets the factor unchanged; at 140 a factor of 1.5 gives an
    // effect of size 3.
    const float scale = object().transform().local_scale().x / 70 * factor;
    cf->F_particle(name, object().transform().position(), scale);
}

void c_game_18_player::F_add_health(int add) {
    health += add;
    if (health >= health_full) {
        health = health_full;
        F_ani(2);
    }
    effect_here("heart0/heart0", 1.5f);
    F_health_ui();
}

// Draws the same ratio on the panel bar and on the bar at the fighter. It is held at 0 from below,
// since a negative scale would turn the bar inside out.
void c_game_18_player::F_health_ui() {
    const float r = static_cast<float>(health) / static_cast<float>(health_full);
    const HealthColour c = health_colour(r);
    if (g_ui_hp) {
        g_ui_hp->transform().set_local_scale({std::max(0.0f, r), 1, 1});
        if (auto* img = g_ui_hp->get_component<engine::ui::Image>()) img->color = health_rgba(c);
    }
    if (g_hp) {
        // This bar shrinks along z and its full length is 100, so half health gives a z scale of
        // 50.
        g_hp->transform().set_local_scale({100, 100, std::max(0.0f, r) * 100});
        if (engine::Object* cube = g_hp->find_child("Cube"))
            if (auto* mr = cube->get_component<engine::MeshRenderer>())
                mr->material().color = health_rgba(c);
    }
    if (c != HealthColour::Red) show(g_use, false);
}

// A potion is spent only when it can heal: none left, attack state 1 or full health end the call
// first. With 100 as full health a potion gives 33, so 90 becomes 123 and is capped at 100.
void c_game_18_player::F_press_health() {
    if (item_health <= 0 || ani == 1) return;
    if (health >= health_full) {
        effect_here("heart0/heart_full", 1.5f);
        return;
    }
    item_health -= 1;
    if (cf) cf->F_sound("btn_down_page");
    F_set_health_text(0);
    if (g_item_health_ani) {
        g_item_health_ani->set_active(false);
        g_item_health_ani->set_active(true);
    }
    F_add_health(health_full / 3);
}

void c_game_18_player::F_change_autolife(bool on) {
    bo_autolife = on;
}

// Recomputes the fighting values without touching health. A weapon of 4 at level 3 gives 0.1 +
// 0.15 = 0.25 attack; armour adding up to 6 gives 0.3 defence.
void c_game_18_player::F_check_value_add_armor() {
    attackpower = equips[0] * 0.025f + static_cast<float>(level) * 0.05f;
    defensepower = (equips[1] + equips[2] + equips[3]) / 20;
    if (te_level) te_level->text = std::to_string(level);
}

// A monster takes l as its level, while a knight keeps its own and uses l only for exp_next. In
// both cases health is refilled and experience goes back to 0.
void c_game_18_player::F_check_value(int l) {
    if (is_knight()) {
        F_check_value_add_armor();
    } else {
        level = l;
        attackpower = static_cast<float>(l) * 0.05f;
    }
    health_full = health = health_full_of(level);
    exp = 0;
    exp_next = exp_next_of(l);
    if (g_level)
        if (auto* t = g_level->get_component<engine::TextMesh>())
            t->text = "Level : " + std::to_string(level);
}

// Adds points one by one so that a level-up can fall in the middle. With the bar at 290 of 300, a
// gain of 30 levels up after 10 points and the other 20 count toward the next level.
engine::Routine c_game_18_player::IE_change_exp(int add) {
    bo_gain_exp = false;
    float pre = g_ui_ex ? g_ui_ex->transform().local_scale().x : 0;
    for (int k = 0; k < add; ++k) {
        exp += 1;
        const float r = static_cast<float>(exp) / static_cast<float>(exp_next);
        // Steps too small to see are skipped without a wait: at 300 per level one point is 0.0033,
        // so the bar moves on every second point.
        if (r - pre <= 0.005f) continue;
        pre = r;
        if (g_ui_ex) g_ui_ex->transform().set_local_scale({std::min(r, 1.0f), 1, 1});
        if (r >= 1) {
            F_level_up();
            co_await engine::wait_real_seconds(1);
            pre = 0;
        }
        co_await engine::wait_real_seconds((1 - time().delta_time()) * 0.015);
    }
    bo_gain_exp = true;
}

void c_game_18_player::F_level_up() {
    if (cf) cf->F_sound(a_levelup);
    effect_here("levelup/levelup", 1.2f);
    level += 1;
    if (level == 5) {
        skill = 2;
        if (cd) cd->F_show_te_gain_skill(2);
    } else if (level == 10) {
        skill = 3;
        if (cd) cd->F_show_te_gain_skill(3);
    }
    if (g_ui_ex) g_ui_ex->transform().set_local_scale({0, 1, 1});
    // Has to precede F_add_health, which needs the new level's health_full and then redraws the
    // bars.
    F_check_value(level);
    F_add_health(health_full);
}

void c_game_18_player::F_set_damage_text() {
    g_damage = object().find_child("damage");
    show(g_damage, false);
    if (g_damage)
        if (auto* a = g_damage->get_component<engine::Animator>()) a->set_enabled(false);
}

void c_game_18_player::F_ani(int n) {
    // Kept beside the animator's own value because the controller waits for ani to return to 0.
    ani = n;
    if (auto* a = object().get_component<engine::Animator>()) a->set_integer("ani", n);
}

void c_game_18_player::F_attack() {
    if (cf) cf->F_sound(a_attack);
    if (cd) cd->F_attack();
}

void c_game_18_player::F_die_mesh() {
    if (!g_death.empty())
        if (engine::Object* remains = scene().instantiate(g_death, object().transform().position(),
                                                          glm::quat(1, 0, 0, 0)))
            g_death_inst = remains;
    // The fighter is shrunk to nothing and not destroyed, so references to it stay valid after the
    // remains appear.
    object().transform().set_local_scale(glm::vec3(0));
}

void c_game_18_player::f_show_state(const std::string& label, glm::vec4 colour) {
    engine::Object* o = ui ? ui->find_child("te_state") : nullptr;
    auto* t = o ? o->get_component<engine::ui::Text>() : nullptr;
    if (!t) return;
    t->text = label;
    t->color = colour;
    o->set_active(true);
}

}  // namespace games::dice_knight
