/*
 * Deals the golden-key deck: a shuffled order made on awake is walked in a circle, and a card's
 * texts are looked up by its number.
 */
#include "games/board/city/c_game_8_city_data.hpp"

#include "engine/core/random.hpp"
#include "games/board/city/city_rules.hpp"
#include "shell/common/chance.hpp"
#include "shell/common/local_text.hpp"

namespace games::city {

void c_game_8_city_data::awake() {
    inds = f_random_no_overlap(kCards);
}

std::vector<int> c_game_8_city_data::f_make_pan(int i) {
    return city::f_make_pan(i);
}

std::vector<int> c_game_8_city_data::f_random_no_overlap(int n) {
    return shell::f_random_no_overlap(random(), n);
}

std::array<std::string, 3> c_game_8_city_data::f_golden_key(int n) const {
    const std::string k = std::to_string(n);
    return {k, shell::local_text(*this, "golden_title_" + k),
            shell::local_text(*this, "golden_content_" + k)};
}

std::array<std::string, 3> c_game_8_city_data::f_golden_key() {
    // Steps before reading, so from ind 0 the first draw is inds[1]; after position 19 it wraps to
    // 0.
    ind = ind + 1 >= kCards ? 0 : ind + 1;
    const auto at = static_cast<std::size_t>(ind);
    // A position beyond inds, as with an empty deck, gives card 0.
    return f_golden_key(at < inds.size() ? inds[at] : 0);
}

}  // namespace games::city
