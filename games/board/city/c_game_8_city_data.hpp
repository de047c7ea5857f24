#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace games::city {

/// The golden-key cards in the deck.
inline constexpr int kCards = 20;

/// Beside the controller on "Canvas": the square table and the golden-key deck. The deck is
/// drawn once at creation and walked in a circle; cards never leave it.
struct c_game_8_city_data : engine::Behaviour<c_game_8_city_data> {
    /// The position in inds of the card drawn last.
    int ind = 0;
    /// The deck order, a permutation of 0..19.
    std::vector<int> inds;

    void awake() override;

    /// The table row of square i.
    static std::vector<int> f_make_pan(int i);
    /// A permutation of 0..n-1 from the device's random.
    std::vector<int> f_random_no_overlap(int n);
    /// Card n: its number, title and content in the stored language.
    std::array<std::string, 3> f_golden_key(int n) const;
    /// The next card of the deck.
    std::array<std::string, 3> f_golden_key();
};

}  // namespace games::city
