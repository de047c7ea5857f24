#pragma once
#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
}

namespace shell {
struct c_text;
struct c_ui_back;
}  // namespace shell

namespace games::bunny_ball {

/// Bunny ball's controller on "Canvas": two rabbits walk their back lines and throw the balls
/// lying there across the table; a ball that hits the other rabbit stuns it until it has been
/// tapped ten times. All 13 balls on the other side win at once; when the timer runs out, fewer
/// balls on the own side win.
class c_game_15_rabbitball : public engine::Behaviour<c_game_15_rabbitball> {
  public:
    /// Balls in play; a side holding all of them decides the game.
    static constexpr int kBalls = 13;
    /// The force of a throw along its launcher's forward axis.
    static constexpr float kThrowForce = 15000;
    /// A ball further from the centre line than this lies on a back line and may be thrown.
    static constexpr float kBackLineReach = 185;
    /// Half the width of the strip in which a rabbit stands in line with a ball.
    static constexpr float kInLine = 15;
    /// A rabbit walks within -kWalk..kWalk.
    static constexpr float kWalk = 110;

    /// Next sound source 0..2.
    int in_wave = 0;
    /// The two copies of the message, one facing each player, and of the second line.
    std::array<engine::Ref<engine::Object>, 2> t_infos;
    std::array<engine::Ref<engine::Object>, 2> t_infos2;
    /// The localisation component on this object.
    engine::Ref<shell::c_text> ct;
    /// Taps count; false after the time runs out or a win.
    bool bo_play = true;
    /// The game has been decided.
    bool bo_end = false;
    /// Kept from the first layout of the game; nothing reads it.
    std::array<int, 2> direct{0, 0};
    /// What the timer loses every 0.05 s of its full 1.
    float fl_time_speed = 0.002f;
    /// The back dialog; taps on the table wait while it is open.
    engine::Ref<shell::c_ui_back> c_back;

    void start() override;
    void update() override;

    /// Shows st on both texts, restarting them, with their fade only when fade is set.
    void F_info(const std::array<engine::Ref<engine::Object>, 2>& infos, const std::string& st,
                bool fade);
    /// A tap or click at a screen point.
    void f_pan_start(glm::vec2 v);
    engine::Object* f_raycast(glm::vec2 v);
    void F_touch_ball(engine::Object& o);
    void F_touch_rabbit(engine::Object& o);
    /// Throws a ball from its place along the launcher turned to base_angle plus a small
    /// random spread.
    void F_throw(engine::Object& ball, engine::Object& launcher, float base_angle);
    /// st = player + "^" + direction: "-1" steps the rabbit 5 toward -x, anything else +5.
    void F_press_move(const std::string& st);
    /// The fire button of player 0 or 1: the first ball in front of that rabbit is thrown.
    void F_press_fire(int player);

    /// The count by side.
    struct Count {
        /// n - m.
        int sum = 0;
        /// Balls on player 2's side (z > 0) and on player 1's (z <= 0).
        int n = 0;
        int m = 0;
    };
    /// Counts the balls by their centres; a ball just entering a half counts on that half,
    /// since at that moment its centre still lies on the side it left.
    Count F_check_ball(const engine::Object* entering = nullptr, bool entering_far = false) const;
    /// Decides the game when one side holds every ball, or by the count once the time is up.
    void F_check_win(const engine::Object* entering = nullptr, bool entering_far = false);

    /// "wav/" + nm on "as0", "as1", "as2" in turn.
    void f_sound(std::string_view nm);
    /// The effect "particle/" + nm at the position and rotation of pos, scaled to sc.
    engine::Object* F_particle(std::string_view nm, const engine::Object& pos, float sc);
    std::string f_text(std::string_view key) const;

  private:
    /// The timer: the bar shrinks from 1 by fl_time_speed every 0.05 s; below 0 the count
    /// decides.
    engine::Routine IE_start();
    void show_time(float i);
    void read_developer_keys();
    void F_end(int winner, const Count& count);
    /// The rabbit of player 0 or 1, or nullptr.
    engine::Object* rabbit(int player) const;

    engine::RoutineHandle timer_;
    engine::Ref<engine::Object> g_time_;
};

}  // namespace games::bunny_ball
