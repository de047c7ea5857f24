#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "games/puzzle/sliding_tiles/c_sliding_tiles.hpp"

namespace engine {
struct Material;
}

namespace games::cubix {

/// Cubix's controller on the main camera: every panel starts with the same 24 tiles of six
/// colours, four of each; after the roulette a 3 x 3 sample is drawn, and the first player
/// whose centre 3 x 3 cells show it wins.
class c_game_16_cubix : public sliding_tiles::SlidingTilesBehaviour<c_game_16_cubix> {
  public:
    /// One panel, with the rulers on its centre 3 x 3 cells.
    struct playerclass : sliding_tiles::tile_panel {
        /// P + "r_" + 00..08: ruler k on the centre cell k in reading order from the top left.
        std::array<engine::Ref<engine::Object>, 9> t_rulers;

        /// The engine's set-up with 24 tiles, and the rulers.
        void F_set(engine::Object& pan);
    };

    /// The six tile colours, colour index 0..5; their material names tell them apart.
    std::array<std::shared_ptr<const engine::Material>, 6> ms;
    /// Parent of the panel groups "g_2" and "g_4".
    engine::Ref<engine::Object> g_cubix_pan;
    /// Colour indices of the current sample.
    std::array<int, 9> in_samples{};
    /// One per panel, in seat order.
    std::vector<playerclass> players;
    /// The nine sample cells; sample cell i belongs to ruler i.
    std::array<engine::Ref<engine::Object>, 9> g_samples;

    void start() override;

    /// Tile j of every panel gets the colour of entry j of one draw of 24, so panels start
    /// alike.
    void F_set_cubepan();
    /// A new sample: no colour more than four times.
    void F_set_sample();
    /// max colour indices, none more than four times.
    std::vector<int> F_random_cubix(int max);
    /// The intro, the sample roulette and the sample, then taps are taken.
    engine::Routine IE_start();

    std::size_t panel_count() const override { return players.size(); }
    sliding_tiles::tile_panel& panel(std::size_t i) override { return players.at(i); }

  protected:
    sliding_tiles::HoleRule hole_rule() const override { return sliding_tiles::HoleRule::LastFree; }
    /// A win when the tile on every ruler has its sample cell's colour.
    void F_check_match(sliding_tiles::tile_panel& t) override;
    /// "q" draws a new sample.
    void on_developer_key(char k) override;

  private:
    void paint(engine::Object* o, int colour);
};

}  // namespace games::cubix
