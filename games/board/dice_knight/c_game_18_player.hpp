#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Object;
class ParticleSystem;
namespace ui {
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace shell {
struct c_common_function;
}

namespace games::dice_knight {

class c_game_18_diceknight;

/// A fighter: every knight (tag "Player"), every monster and the dragon. Knights also keep
/// gold, potions, experience, equipment and their panel.
class c_game_18_player : public engine::Behaviour<c_game_18_player> {
  public:
    int coin = 300;
    int current_pan = 0;
    int ani = 0;
    int skill = 1;
    int level = 1;
    int health_full = 100;
    int health = 100;
    int exp = 0;
    int exp_next = 300;
    int item_health = 5;
    std::array<float, 4> equips{};
    engine::Ref<engine::Object> ui;
    engine::Ref<engine::Object> g_hp;
    engine::Ref<engine::Object> g_damage;
    engine::Ref<engine::Object> g_ui_hp;
    engine::Ref<engine::Object> g_ui_ex;
    engine::Ref<engine::Object> g_use;
    /// Template path of the remains left by the death animation.
    std::string g_death;
    engine::Ref<engine::Object> g_death_inst;
    engine::Ref<engine::Object> g_item;
    engine::Ref<engine::Object> g_use_item;
    engine::Ref<engine::Object> g_arrow;
    engine::Ref<engine::Object> g_level;
    std::vector<engine::Ref<engine::Object>> g_coins;
    engine::Ref<engine::ui::Text> te_money;
    float attackpower = 0.05f;
    float defensepower = 0;
    bool bo_gain_exp = true;
    bool bo_live = true;
    bool bo_autolife = true;
    engine::Ref<c_game_18_diceknight> cd;
    engine::Ref<shell::c_common_function> cf;
    engine::Ref<engine::ui::Text> te_level;
    engine::Ref<engine::ui::Text> te_item_health;
    engine::Ref<engine::Object> g_item_health_ani;
    engine::Ref<engine::Object> g_explosion;
    std::array<engine::Ref<engine::Object>, 4> g_armors;
    engine::Ref<engine::ParticleSystem> p_attack;
    std::vector<std::shared_ptr<const engine::AudioClip>> a_death;
    std::vector<std::shared_ptr<const engine::AudioClip>> a_attack;
    std::shared_ptr<const engine::AudioClip> a_levelup;

    void start() override;
    bool on_message(std::string_view method, const engine::MessageArg& arg) override;

    bool is_knight() const;
    void F_show_coin(int add);
    void F_die();
    /// Writes "OUT" or "WIN!" across the knight's panel in a colour.
    void f_show_state(const std::string& label, glm::vec4 colour);
    void F_set_health_text(int add);
    void F_add_health(int add);
    void F_health_ui();
    void F_press_health();
    void F_change_autolife(bool on);
    void F_check_value(int l);
    void F_check_value() { F_check_value(level); }
    void F_check_value_add_armor();
    void F_level_up();
    void F_set_damage_text();
    void F_ani(int n);
    /// The hit moment of the knight's attack animation.
    void F_attack();
    /// The death animation's end: the remains replace the fighter.
    void F_die_mesh();
    engine::Routine IE_change_coin(int add, engine::Ref<engine::Object> o);
    engine::Routine IE_change_exp(int add);
    /// Runs the attack effect for t seconds (when the fighter has one).
    void run_attack_effect(float t);

  private:
    engine::Object* fighter_scale_source() const;
    void effect_here(const char* name, float factor);
};

}  // namespace games::dice_knight
