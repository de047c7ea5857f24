// The board: building the lattice, the ducks and their piles, the legal destinations with
// jumps, the tentative move, the tentative wall with every refusal, and clearing them.
#include <algorithm>
#include <string>

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "games/puzzle/duck_escape/c_game_6_duckescape.hpp"
#include "games/puzzle/duck_escape/duck_escape_assets.hpp"
#include "shell/common/local_text.hpp"

namespace games::duck_escape {

namespace {

// start holds lattice x and z (the vec2's y is z) and doubles as the world position, since
// f_make_stage places pieces at their lattice coordinates. yaw is in degrees.
struct Seat {
    glm::vec2 start;
    float yaw;
};
/// Seat 0's yaw is the pile template's own; the others face their goals.
constexpr Seat kSeats[4] = {{{8, 0}, 0}, {{8, 16}, 180}, {{0, 8}, 90}, {{16, 8}, -90}};

// f_make_stage names the pieces with this and f_lattice finds them by it, so (3, 4) is "3x4" for
// both.
std::string lattice_name(int x, int z) {
    return std::to_string(x) + "x" + std::to_string(z);
}

// An object without a block gives (-1, -1). From there every step in f_movable still has a
// negative coordinate, so f_lattice returns null and no destination comes out.
glm::ivec2 lattice_of(const engine::Object& o) {
    const auto* b = block_of(&o);
    return b ? glm::ivec2(b->v2_xz) : glm::ivec2(-1);
}

// A missing slot counts as open, so a caller that needs the slot to exist has to test the pointer
// too, as f_movable does.
bool walled(const engine::Object* slot) {
    const auto* b = block_of(slot);
    return b && b->bo_set_wall;
}

// The old texture stays when the object, its renderer or the sprite is missing.
void show_picture(engine::Object* o, engine::Resources& res, const std::string& path) {
    auto* r = o ? o->get_component<engine::MeshRenderer>() : nullptr;
    auto sprite = res.load<engine::Sprite>(path);
    if (r && sprite) r->material().texture = sprite->image;
}

}  // namespace

c_game_6_duckescape_block* block_of(const engine::Object* o) {
    return o ? o->get_component<c_game_6_duckescape_block>() : nullptr;
}

// Both ends are valid, 0 and kLattice. Points with two odd coordinates have no piece, because
// f_make_stage creates none there.
engine::Object* c_game_6_duckescape::f_lattice(int x, int z) const {
    if (x < 0 || z < 0 || x > kLattice || z > kLattice || !g_blocks_) return nullptr;
    return g_blocks_->find_child(lattice_name(x, z));
}

// Fills g_blocks_ with 81 cells and 144 slots, then sets up a duck and a pile for each player, the
// ring and the info panels. The position, tag and name given to each piece here are what the move
// and wall rules later read.
void c_game_6_duckescape::f_make_stage() {
    g_blocks_ = scene().find("g_blocks");
    if (!g_blocks_) g_blocks_ = &scene().create("g_blocks");
    for (int z = 0; z <= kLattice; ++z) {
        // Even rows hold cells and slots in turn, so x goes up by 1. Odd rows hold slots at even x
        // only, and a step of 2 skips the points where four cells meet.
        for (int x = 0; x <= kLattice; x += z % 2 == 0 ? 1 : 2) {
            const bool cell = x % 2 == 0 && z % 2 == 0;
            // "1" lies between two cells that are neighbours along x, "2" between two along z. The
            // 90 degree turn of a "2" slot is later copied by the wall piece laid on it, and
            // f_make_wall picks the wall's direction from the tag.
            const char* tag = cell ? "0" : (z % 2 == 0 ? "1" : "2");
            engine::Object* o = scene().instantiate(cell ? kCellTemplate : kSlotTemplate);
            if (!o) continue;
            o->transform().set_position({x, 0, z});
            o->transform().set_euler_angles({0, tag[0] == '2' ? 90.0f : 0.0f, 0});
            o->set_name(lattice_name(x, z));
            if (auto* b = block_of(o)) b->v2_xz = {x, z}, b->bo_set_wall = false;
            o->set_tag(tag);
            o->set_parent(g_blocks_.get());
            if (!cell) g_colls.push_back(o);
        }
    }
    for (int j = 0; j < entry; ++j) {
        engine::Object* pile = scene().instantiate(pile_template(entry));
        engine::Object* duck = scene().instantiate(kDuckTemplate);
        if (!pile || !duck) continue;
        const Seat& seat = kSeats[j];
        duck->transform().set_position({seat.start.x, 0, seat.start.y});
        // The pile takes the duck's angles below, so the template's yaw has to be read before
        // that.
        const float yaw = j == 0 ? pile->transform().euler_angles().y : seat.yaw;
        duck->transform().set_euler_angles({0, yaw, 0});
        duck->set_name("duck" + std::to_string(j));
        show_picture(duck, resources(), duck_face(j));
        // Ducks carry a lattice position in the same component as cells, so lattice_of and
        // f_movable work on both.
        if (auto* b = block_of(duck)) b->v2_xz = seat.start;
        pile->transform().set_euler_angles(duck->transform().euler_angles());
        pile->set_name("g_wall" + std::to_string(j));
        show_picture(pile->find_child("player_number"), resources(), seat_number(j));
        // Pile and duck are pushed together, so one index serves both lists.
        g_walls.push_back(pile);
        g_ducks.push_back(duck);
    }
    p_ring = scene().instantiate("particle/p_ring_loop");
    f_ring_pos(0);
    for (int i = 0; i < 4; ++i) {
        engine::Object* panel = scene().find("g_info" + std::to_string(i));
        if (!panel) continue;
        if (i >= entry) {
            // Panels beyond the player count are destroyed and never enter g_infos.
            scene().destroy(*panel);
            continue;
        }
        engine::Object* te = panel->find_child("te_info");
        if (auto* t = te ? te->get_component<engine::ui::Text>() : nullptr)
            t->text = f_text("6_exp");
        if (engine::Object* name = panel->find_child("te_player"))
            name->get_component<engine::ui::Text>()->text = shell::seat_label(*this, i);
        g_infos.push_back(panel);
    }
    if (auto* t = te_info_full ? te_info_full->get_component<engine::ui::Text>() : nullptr)
        t->text = f_text("play");
    f_show_ui(0);
    f_coll_xscale(7);
}

// Finds the cells one step away: the slot lies at distance 1, the cell at distance 2. From (8, 0)
// the slot (8, -1) is off the board, which leaves (8, 2), (10, 0) and (6, 0). Ducks are ignored
// here; f_sel_duck deals with them.
std::vector<engine::Object*> c_game_6_duckescape::f_movable(const engine::Object& o) {
    const glm::ivec2 at = lattice_of(o);
    std::vector<engine::Object*> out;
    static constexpr glm::ivec2 kDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (glm::ivec2 d : kDirections) {
        engine::Object* slot = f_lattice(at.x + d.x, at.y + d.y);
        engine::Object* cell = f_lattice(at.x + 2 * d.x, at.y + 2 * d.y);
        if (slot && !walled(slot) && cell) out.push_back(cell);
    }
    return out;
}

// The reset comes first because it may put a tentatively moved duck back; only then is the duck's
// position right to save in v_origin_pos.
void c_game_6_duckescape::f_sel_duck(engine::Object& o) {
    f_reset_board();
    std::vector<engine::Object*> d = f_movable(o);
    auto on_duck = [this](const engine::Object* cell) {
        const glm::ivec2 at = lattice_of(*cell);
        return std::any_of(g_ducks.begin(), g_ducks.end(),
                           [&](const auto& duck) { return duck && lattice_of(*duck) == at; });
    };
    // Copied out before d grows, since pushing to d while walking it would invalidate the
    // iterators. It also limits a jump to one duck: cells reached by the jump are not expanded
    // again.
    std::vector<engine::Object*> occupied;
    std::copy_if(d.begin(), d.end(), std::back_inserter(occupied), on_duck);
    // Over a neighbouring duck: any free cell next to it, straight on or to either side.
    for (engine::Object* cell : occupied)
        for (engine::Object* beyond : f_movable(*cell))
            d.push_back(beyond);
    // Drops the jumped ducks' cells and the duck's own. With ducks on (8, 8) and (8, 10), the jump
    // yields (8, 12), (10, 10), (6, 10) and (8, 8), and the last is removed here. A cell reached
    // over two neighbours may stay in the list twice, which only repeats its highlight.
    std::erase_if(d, on_duck);
    g_movables.clear();
    for (engine::Object* cell : d) {
        set_highlight(*cell, true);
        g_movables.push_back(cell);
    }
    v_origin_pos = o.transform().position();
    bo_sel_duck = true;
    f_coll_xscale(1);
}

// Moves only the transform; the duck's v2_xz keeps the old cell. v_origin_pos is untouched, so
// after several tentative moves f_reset_board still returns the duck to where it was selected.
void c_game_6_duckescape::f_move_duck(engine::Object& o) {
    f_sound("fx_move");
    if (engine::Object* duck = current_duck())
        duck->transform().set_position(o.transform().position());
    g_des_block = &o;
    bo_move_duck = true;
}

// The reset runs before the refusals, so a refused tap still clears an earlier selection or
// tentative wall.
void c_game_6_duckescape::f_make_wall(engine::Object& o) {
    f_sound("fx_wall");
    f_reset_board();
    const auto* b = block_of(&o);
    if (!b || b->bo_set_wall || f_wall_count() == 0) return;
    const glm::ivec2 at(b->v2_xz);
    engine::Object* second = nullptr;
    if (o.tag() == "1") {
        // Along z, from the tapped slot down to row z-2, crossing the point (x, z-1).
        if (at.y == 0) return;
        // A tap on (3, 4) pairs it with (3, 2) around the point (3, 3), and is refused when (2, 3)
        // and (4, 3) are both walled.
        if (walled(f_lattice(at.x - 1, at.y - 1)) && walled(f_lattice(at.x + 1, at.y - 1))) return;
        second = f_lattice(at.x, at.y - 2);
    } else if (o.tag() == "2") {
        // Along x, from the tapped slot on to column x+2, crossing the point (x+1, z).
        if (at.x == kLattice) return;
        // A tap on (4, 3) pairs it with (6, 3) around (5, 3); the slots tested are (5, 2) and (5,
        // 4).
        if (walled(f_lattice(at.x + 1, at.y - 1)) && walled(f_lattice(at.x + 1, at.y + 1))) return;
        second = f_lattice(at.x + 2, at.y);
    }
    // second is also null when the tag is neither "1" nor "2".
    if (!second || walled(second)) return;
    std::array<engine::Object*, 2> slots{&o, second};
    for (std::size_t k = 0; k < 2; ++k) {
        g_temp_walls[k] = scene().instantiate(kWallTemplate, slots[k]->transform().position(),
                                              slots[k]->transform().rotation());
        // Piece k stands on slot k. bo_set_wall stays false, so the lattice still counts both
        // slots as open while the wall is tentative.
        g_set_walls[k] = slots[k];
    }
}

// Undoes whatever is tentative. A move or wall that is to stay must therefore have bo_move_duck or
// g_temp_walls cleared before this is called, or it is taken back.
void c_game_6_duckescape::f_reset_board() {
    for (std::size_t k = 0; k < 2; ++k) {
        if (engine::Object* piece = g_temp_walls[k].get()) {
            scene().destroy(*piece);
            g_temp_walls[k] = nullptr;
            g_set_walls[k] = nullptr;
        }
    }
    for (auto& cell : g_movables)
        if (cell) set_highlight(*cell, false);
    bo_sel_duck = false;
    g_movables.clear();
    if (bo_move_duck) {
        if (engine::Object* duck = current_duck()) duck->transform().set_position(v_origin_pos);
        bo_move_duck = false;
    }
    g_des_block = nullptr;
    f_coll_xscale(7);
}

// Counts the pieces left in the current player's pile instead of keeping a number. The largest
// pile has 10, so the names q_wall0 to q_wall9 cover every size. A turn index outside the list
// gives 0, which makes f_make_wall refuse.
int c_game_6_duckescape::f_wall_count() const {
    if (in_turn < 0 || in_turn >= static_cast<int>(g_walls.size())) return 0;
    const engine::Object* pile = g_walls[static_cast<std::size_t>(in_turn)].get();
    if (!pile) return 0;
    int n = 0;
    for (int k = 0; k < 10; ++k) {
        const engine::Object* w = pile->find_child("q_wall" + std::to_string(k));
        // A wall taken this frame is still a child until the frame ends.
        if (w && !w->destroy_pending()) ++n;
    }
    return n;
}

// Scales the slots' local x only. At 7 a collider is 0.06 * 7 = 0.42 wide and fills the 0.4 gap
// between cells; at 1 it leaves the cells free to be tapped as destinations.
void c_game_6_duckescape::f_coll_xscale(float s) {
    for (auto& slot : g_colls) {
        if (!slot) continue;
        glm::vec3 scale = slot->transform().local_scale();
        slot->transform().set_local_scale({s, scale.y, scale.z});
    }
}

void c_game_6_duckescape::set_highlight(engine::Object& cell, bool on) {
    if (auto* r = cell.get_component<engine::MeshRenderer>())
        r->material().color = on ? kHighlight : kCellColour;
}

}  // namespace games::duck_escape
