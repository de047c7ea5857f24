#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "games/puzzle/sliding_tiles/tile_panel.hpp"

namespace shell {
struct c_ui_back;
}

namespace games::sliding_tiles {

/// The sliding-tile engine that cubix and the number puzzle stand on: the panels chosen by
/// player count, the taps, the slide rule and the slide routine, the wait for the intro
/// timeline, the win and the game's own sound and effect routines. Each game derives its
/// controller from it and says where it differs: its panels, its hole rule and its match test.
class c_sliding_tiles : public engine::Component {
  public:
    /// The intro timeline object (carries the timeline player), with "ex_2_0".."ex_4_3".
    engine::Ref<engine::Object> g_exs;
    /// The return-to-menu object; its button shows when a player wins.
    engine::Ref<engine::Object> g_returnmenu;
    /// Sound sources used in turn.
    std::vector<engine::Ref<engine::AudioSource>> aus;
    /// The back dialog; taps wait while it counts as open.
    engine::Ref<shell::c_ui_back> c_back;
    /// Players in this game (stored "player", 2 to 4).
    int entry = 2;
    /// The next of aus.
    int in_wave = 0;
    /// Taps are taken only while true.
    bool bo_touchable = false;
    /// Slide speed in units per second for new slides.
    int cubix_speed = 1000;
    /// The tolerance of the cell and tile lookups.
    float n = kTolerance;

    void update() override;

    /// A tap at a screen point: the tile under it, if any, slides.
    void F_pan_start(glm::vec2 v);
    /// The object of the first collider under a screen point seen by the main camera.
    engine::Object* F_raycast(glm::vec2 v);
    /// The slide rule for a tapped object: true when a slide started. Nothing happens for an
    /// object that is not one of a panel's tiles, for a panel whose slide still runs, and for
    /// a tile out of line with the hole.
    bool F_move_cubix(engine::Object& o);
    /// One slide: the last tile of the list (carrying the others) moves to the hole at speed
    /// units per second; then the panel's match test.
    engine::Routine IE_move_cubix(std::vector<engine::Ref<engine::Object>> list,
                                  engine::Ref<engine::Object> hole, int speed, std::size_t panel);
    /// The panel whose object is t (the last such one), or nullptr.
    tile_panel* F_find_playerclass(const engine::Object* t);
    /// "wav/" + nm on the next of aus.
    void F_sound(std::string_view nm);
    /// "particle/" + nm at pos, its scale multiplied by scl.
    void F_particle(std::string_view nm, glm::vec3 pos, float scl);

    virtual std::size_t panel_count() const = 0;
    virtual tile_panel& panel(std::size_t i) = 0;

  protected:
    /// The stored player count, 2 to 4 (the menu may leave another).
    int read_entry() const;
    /// Shows the layout of this player count under the panel groups ("g_2" with "20" and "21",
    /// "g_4" with "40".."43") and its intro labels, hides the rest, and gives the panel objects
    /// in seat order.
    std::vector<engine::Object*> F_choose_panels(engine::Object& groups);
    /// Waits while the intro timeline on g_exs plays (looking every 0.1 s), then hides g_exs.
    engine::Routine IE_wait_intro();
    /// A player has won on panel t: its effect, the stars, the win sounds, the way back shown,
    /// and taps end.
    void F_show_win(tile_panel& t);

    virtual HoleRule hole_rule() const = 0;
    /// The game's test whether panel t is finished, after each of its slides.
    virtual void F_check_match(tile_panel& t) = 0;
    /// A developer key other than "p" (typed alone in a frame).
    virtual void on_developer_key(char) {}

  private:
    void read_developer_keys();
    void read_taps();
    /// The cell reached from the tapped cell by stepping one digit of its name by k.
    engine::Object* cell_beside(tile_panel& p, const engine::Object& tapped, int digit, int k);
    /// Where p stands in the panels.
    std::size_t index_of(const tile_panel& p);
};

/// Supplies the copy used when an object carrying a game controller is cloned.
template <class Derived>
class SlidingTilesBehaviour : public c_sliding_tiles {
  public:
    std::shared_ptr<engine::Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace games::sliding_tiles
