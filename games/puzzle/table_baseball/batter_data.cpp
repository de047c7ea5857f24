/*
 * Answers which bat and which hand a batter has from one fixed table, with every lookup going
 * through a shared range check. A place outside the table comes back as null, which the callers
 * turn into bat 0, no model, or a right-handed batter.
 */
#include "games/puzzle/table_baseball/batter_data.hpp"

#include "engine/core/object.hpp"

namespace games::table_baseball {

namespace {

struct Place {
    int bat;
    bool right;
};

constexpr bool R = true, L = false;

// [batter 1..9][team 0..3]
constexpr Place kLineUp[batter_data::kBatters][batter_data::kTeams] = {
    {{1, R}, {1, L}, {1, R}, {7, R}}, {{1, L}, {2, R}, {6, R}, {1, L}},
    {{2, R}, {9, R}, {5, R}, {1, R}}, {{3, R}, {4, R}, {9, L}, {8, R}},
    {{1, R}, {1, L}, {7, R}, {7, R}}, {{1, L}, {4, R}, {1, L}, {9, R}},
    {{8, R}, {5, L}, {8, R}, {1, L}}, {{7, L}, {1, R}, {7, R}, {3, L}},
    {{4, R}, {8, R}, {3, R}, {2, R}},
};

const Place* place_of(int team, int n) {
    if (team < 0 || team >= batter_data::kTeams || n < 1 || n > batter_data::kBatters)
        return nullptr;
    // Batters count from 1 and teams from 0: team 3, batter 1 reads kLineUp[0][3], bat 7,
    // right-handed.
    return &kLineUp[n - 1][team];
}

}  // namespace

int batter_data::bat_number(int team, int n) {
    const Place* p = place_of(team, n);
    return p ? p->bat : 0;
}

engine::Object* batter_data::selectbat(int team, int n) const {
    const int bat = bat_number(team, n);
    // Bat numbers start at 1, so bat 7 is bats[6].
    return bat > 0 ? bats[static_cast<std::size_t>(bat - 1)].get() : nullptr;
}

bool batter_data::c_batterright(int team, int n) {
    const Place* p = place_of(team, n);
    return p ? p->right : true;
}

}  // namespace games::table_baseball
