#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Object;
}

namespace shell {
struct c_ui_back;
}

namespace games::duck_escape {

/// What every cell, wall slot and duck carries: its place on the lattice and, on a slot, the
/// wall standing in it.
struct c_game_6_duckescape_block : engine::Behaviour<c_game_6_duckescape_block> {
    /// A wall occupies this slot.
    bool bo_set_wall = false;
    /// The lattice position; on a duck the committed cell, changed only when V confirms a move.
    glm::vec2 v2_xz{0};
};

/// Duck escape's controller: the 9 x 9 board on a 17 x 17 lattice of cells and wall slots,
/// two to four ducks with their wall piles, the turn with its tentative move or wall that the
/// V button commits, and the win on the far side.
class c_game_6_duckescape : public engine::Behaviour<c_game_6_duckescape> {
  public:
    /// The back dialog; board touches wait while it counts as open.
    engine::Ref<shell::c_ui_back> c_back;

    /// Players in this game (stored "player", 2 to 4).
    int entry = 2;
    /// Seat on turn.
    int in_turn = 0;
    /// Next of the three sound sources.
    int in_wave = 0;
    /// Screen width in pixels, read at start.
    int in_wid = 1280;
    /// Frames left of the lock after a V release.
    int in_n = 0;
    /// "player", then "end" after a win and "result" 30 frames later.
    std::string phase = "player";
    /// The panels of the seats in play.
    std::vector<engine::Ref<engine::Object>> g_infos;
    /// The ducks and wall piles by seat.
    std::vector<engine::Ref<engine::Object>> g_ducks;
    std::vector<engine::Ref<engine::Object>> g_walls;
    /// The two pieces of the tentative wall, and its two slots.
    std::array<engine::Ref<engine::Object>, 2> g_temp_walls;
    std::array<engine::Ref<engine::Object>, 2> g_set_walls;
    /// The turn marker effect.
    engine::Ref<engine::Object> p_ring;
    /// The cell of a tentative move, or none.
    engine::Ref<engine::Object> g_des_block;
    /// The large message text.
    engine::Ref<engine::Object> te_info_full;
    /// The current duck is selected and its destinations are highlighted.
    bool bo_sel_duck = false;
    /// The duck stands on a tentative destination.
    bool bo_move_duck = false;
    /// A mouse drag is under way.
    bool bo_touch = false;
    /// Input is locked (from a V press until 30 frames after its release).
    bool bo_v = false;
    /// World position of the selected duck before a tentative move.
    glm::vec3 v_origin_pos{0};
    /// The highlighted destination cells.
    std::vector<engine::Ref<engine::Object>> g_movables;
    /// Every wall slot.
    std::vector<engine::Ref<engine::Object>> g_colls;
    /// Camera position and screen point at the start of a drag.
    glm::vec3 v3_pos_ori{0};
    glm::vec2 v2_pan_ori{0};

    void start() override;
    void update() override;

    /// The V button pressed: commits the tentative wall or move.
    void press_v();
    /// The V button released: tests the goal and passes the turn.
    void pree_up_v();

    // Board.
    void f_make_stage();
    /// The free neighbour cells of a cell or duck: up, down, right, left, each through a slot
    /// without a wall.
    std::vector<engine::Object*> f_movable(const engine::Object& o);
    void f_sel_duck(engine::Object& o);
    void f_move_duck(engine::Object& o);
    void f_make_wall(engine::Object& o);
    /// Clears the tentative wall or move and the highlight.
    void f_reset_board();
    /// Walls left in the pile of the seat on turn.
    int f_wall_count() const;
    /// A lattice object by its name x + "x" + z, or nullptr off the lattice.
    engine::Object* f_lattice(int x, int z) const;

    // Turn.
    void f_pan_start(glm::vec2 v);
    void f_pan(glm::vec2 v);
    void f_pan_end(glm::vec2 v);
    engine::Object* f_raycast(glm::vec2 v);
    void f_press(engine::Object* o);
    void f_end(int p);
    void f_ring_pos(int n);
    void f_show_ui(int n);
    void f_coll_xscale(float s);

    // Sound and effects.
    /// "wav/" + name on "as0", "as1", "as2" in turn.
    void f_sound(const std::string& name);
    /// "particle/" + name at the position with the template's rotation, its scale multiplied.
    void f_particle(const std::string& name, glm::vec3 position, float scale);

  private:
    void read_pointer();
    void count_down();
    void fade_info_full();
    std::string f_text(const std::string& key) const;
    engine::Object* current_duck() const;
    void set_highlight(engine::Object& cell, bool on);

    /// The V press was taken: its release ends the turn. A refused press leaves its release
    /// without effect.
    bool bo_v_held_ = false;
    /// "g_blocks", the parent of the lattice.
    engine::Ref<engine::Object> g_blocks_;
};

/// The block component of a lattice object or duck, or nullptr.
c_game_6_duckescape_block* block_of(const engine::Object* o);

}  // namespace games::duck_escape
