#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Animation;
class AudioSource;
class Object;
}  // namespace engine

namespace shell {
struct c_text;
struct c_ui_back;
}  // namespace shell

namespace games::quick_five {

/// What every cube carries: the head angles it rests with (its dot's direction).
struct c_game_10_block : engine::Behaviour<c_game_10_block> {
    /// Degrees.
    glm::vec3 v_angle{0};
};

/// Quick five-in-a-row's controller: a 5 x 5 board of cubes, blank or of side "1" or "2"; a
/// turn takes a blank or own cube of the outer ring and pushes it back in from an end of its
/// row or column; five of one side in a line win, five of both at once draw. With four
/// players seats 0 and 2 play side "1", seats 1 and 3 side "2", and an own cube may be taken
/// only by the partner its dot points at.
class c_game_10_quick : public engine::Behaviour<c_game_10_quick> {
  public:
    /// The back dialog; board touches wait while it counts as open.
    engine::Ref<shell::c_ui_back> c_back;

    /// "start" (the opening camera move), "select_block", "move_block", "end".
    std::string phase = "start";
    /// The side tag of the player on turn, "1" or "2".
    std::string st_select_tag;
    /// The push direction: "right", "left", "up" or "down".
    std::string st_select_direct;
    /// Players: 2, or 4 in two teams.
    int entry = 2;
    /// Seat on turn; -1 before the first turn.
    int turn = -1;
    /// The layer the selected cube will carry: the seat + 10 that may take it next.
    int in_select_layer = 0;
    /// The main camera's localisation.
    engine::Ref<shell::c_text> ct;
    /// The one sound source.
    engine::Ref<engine::AudioSource> as0;
    /// The 25 cubes, the 20 push markers and the 4 turn indicators.
    std::vector<engine::Ref<engine::Object>> g_blocks;
    std::vector<engine::Ref<engine::Object>> g_edges;
    std::array<engine::Ref<engine::Object>, 4> g_players;
    /// "g_block" and "g_edge", the parents of the cubes and the markers.
    engine::Ref<engine::Object> t_block;
    engine::Ref<engine::Object> t_edge;
    /// The animations of the cubes of the current push.
    std::vector<engine::Ref<engine::Animation>> l_pushs;
    /// The selected cube's scale.
    glm::vec3 v_block{1.2f, 1.2f, 1.2f};
    /// The head angles chosen for the selected cube.
    glm::vec3 v_select_angle{0};
    engine::Ref<engine::Object> g_select;
    /// "block_blink", shown while a cube may be chosen.
    engine::Ref<engine::Object> g_blink;
    /// The way to the menu, shown at the end.
    engine::Ref<engine::Object> bu_main;
    /// "info_text", the prompt at the top.
    engine::Ref<engine::Object> t_info;

    void start() override;
    void update() override;

    void F_next_turn();
    /// A touch or click at a screen point.
    void F_pan_start(glm::vec2 v);
    /// Whether the player on turn may take the cube.
    bool F_check_selectable(const engine::Object& o) const;
    void F_reset_pan(bool b_block, bool b_edge, bool b_player);
    /// Snaps a cube to its cell and names it after it.
    void F_refresh_block(engine::Object& o);
    /// The end test, after the turn has passed: a line of five wins, two sides' lines draw.
    void f_check_end();
    /// The two integers of a name x + "," + z.
    static glm::ivec2 F_xy(const std::string& name);
    engine::Object* F_raycast(glm::vec2 v);
    /// "wav/" + name on as0, cutting what it played.
    void F_sound(const std::string& name);
    /// "particle/" + name at the position, turned to rotation, its scale multiplied.
    void F_particle(const std::string& name, glm::vec3 position, glm::vec3 rotation, float scale);

  private:
    void read_developer_keys();
    void finish_opening();
    void finish_push();
    void push(const engine::Object& marker);
    void select(engine::Object& o);
    void show_marker(const std::string& name);
    /// The side picture of a tag on a cube.
    void show_side(engine::Object& cube, const std::string& tag);
    void set_info(const std::string& text);
    engine::Object* cube(int x, int z) const;
    std::string f_text(const std::string& key) const;
    /// The five cubes of a line, or none when one is missing.
    std::vector<engine::Object*> line(glm::ivec2 from, glm::ivec2 step) const;
};

}  // namespace games::quick_five
