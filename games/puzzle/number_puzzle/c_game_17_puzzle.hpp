#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "games/puzzle/sliding_tiles/c_sliding_tiles.hpp"

namespace engine {
struct Material;
namespace ui {
class Image;
}
}  // namespace engine

namespace games::number_puzzle {

/// The number puzzle's controller on the main camera: the players choose a face and a mix
/// count, every panel is mixed by that many random slides, and the first player to bring all
/// 16 tiles home wins.
class c_game_17_puzzle : public sliding_tiles::SlidingTilesBehaviour<c_game_17_puzzle> {
  public:
    /// Tiles on a panel.
    static constexpr int kTiles = 16;
    /// The mix count offered when none was stored.
    static constexpr int kDefaultShuffle = 40;
    /// The slide speed while mixing, in units per second.
    static constexpr int kShuffleSpeed = 3000;

    /// One panel, with the tiles' homes and its mixing.
    struct playerclass : sliding_tiles::tile_panel {
        /// The world position of each tile at set-up: its home.
        std::array<glm::vec3, kTiles> v_rulers{};
        /// The controller.
        engine::Ref<c_game_17_puzzle> cg;
        /// Mixing moves still to make.
        int in_shuffle = kDefaultShuffle;
        /// This panel is being mixed.
        bool bo_shuffle = false;

        /// Every tile of the panel shows material m.
        void F_set_cubix_material(const std::shared_ptr<const engine::Material>& m);
        /// The mixing: one random slide at a time until in_shuffle runs out. A move tries the
        /// tiles in a random order, each once; when none can slide, the mixing ends (logged).
        engine::Routine IE_shuffle();
    };

    /// Parent of the panel groups "g_2" and "g_4".
    engine::Ref<engine::Object> g_pan;
    /// The choice panel: face buttons, mix count, start button.
    engine::Ref<engine::Object> g_image;
    /// The tile faces: 0..4 pictures, 5 the numbers.
    std::vector<std::shared_ptr<const engine::Material>> m_images;
    /// The face buttons, button i for face i.
    std::vector<engine::Ref<engine::ui::Image>> Im_images;
    /// The chosen face.
    int in_image = 5;
    /// The chosen number of mixing moves.
    int in_shuffle = kDefaultShuffle;
    /// Set by the start button.
    bool bo_start = false;
    /// One per panel, in seat order.
    std::vector<playerclass> players;

    void start() override;

    /// Face button n: that face is chosen and its button lit, the others grey.
    void F_select_image(int n);
    /// A mix-count button: the count grows by n, never below 1, and the panels take it.
    void F_press_shuffle(int n);
    /// The start button: the sample pictures show the face (or go, with numbers), the count is
    /// stored, and the game starts.
    void F_press_start();
    /// The choice, the faces, the intro, the mixing, then taps are taken.
    engine::Routine IE_start();

    std::size_t panel_count() const override { return players.size(); }
    sliding_tiles::tile_panel& panel(std::size_t i) override { return players.at(i); }

  protected:
    sliding_tiles::HoleRule hole_rule() const override {
        return sliding_tiles::HoleRule::FirstFreeInPlay;
    }
    /// A win when every tile is the first one found at its home; nothing during mixing.
    void F_check_match(sliding_tiles::tile_panel& t) override;

  private:
    void fill_texts();
    void show_count();
};

}  // namespace games::number_puzzle
