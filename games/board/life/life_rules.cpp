/*
 * Builds the ordered square ids of the life board and answers the game's number questions:
 * amounts, salary, roulette sectors, banknotes, the richest seat. The id lists are joined from a
 * few road pieces, and both the amount table and the courses reuse those pieces, so ids stay the
 * same across them. Lists and table are built once on first use and then shared by reference; the
 * rest are plain calculations on their arguments.
 */
#include "games/board/life/life_rules.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace games::life {

namespace {

std::vector<std::string> numbered(const std::string& prefix, int from, int to, int width) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        std::string n = std::to_string(i);
        while (static_cast<int>(n.size()) < width)
            n = "0" + n;
        out.push_back(prefix + n);
    }
    return out;
}

Course join(std::initializer_list<std::vector<std::string>> parts) {
    Course out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::string> first_road() {
    return join({{"0"}, numbered("", 1, 7, 2)});
}
// These 35 squares fill indices 13 to 47 of each course, a span the scene's placing loop also
// relies on.
std::vector<std::string> middle_road() {
    return numbered("", 8, 42, 2);
}

}  // namespace

const std::vector<std::string>& square_ids() {
    static const std::vector<std::string> ids = join({first_road(),
                                                      numbered("07-1-", 1, 5, 2),
                                                      numbered("07-2-", 1, 5, 2),
                                                      middle_road(),
                                                      numbered("42-1-", 1, 3, 2),
                                                      {"42-2-01", "43", "last"}});
    return ids;
}

int square_amount(const std::string& id) {
    static const std::map<std::string, int> amounts = [] {
        const std::vector<std::pair<std::vector<std::string>, std::vector<int>>> table = {
            {first_road(), {0, 2, -3, -5, 3, -5, 10, 0}},
            {numbered("07-1-", 1, 5, 2), {-5, 10, -15, 30, 20}},
            {numbered("07-2-", 1, 5, 2), {-5, 3, 8, 5, 3}},
            {middle_road(), {0,   -5,  50,   -10, -10, 20,  -20,  20, -30, 200, -20, 100,
                             20,  -50, -20,  -30, 50,  -50, 100,  0,  20,  50,  10,  -100,
                             100, 20,  -100, -30, -15, 50,  -100, 30, 0,   100, 0}},
            {numbered("42-1-", 1, 3, 2), {0, -80, -30}},
            {{"42-2-01", "43", "last"}, {0, 100, 0}},
        };
        std::map<std::string, int> m;
        // Ids and values pair by position, so each row needs at least as many values as ids;
        // nothing checks this.
        for (const auto& [ids, values] : table)
            for (std::size_t i = 0; i < ids.size(); ++i)
                m[ids[i]] = values[i];
        return m;
    }();
    auto it = amounts.find(id);
    // An unknown id gives 0, the same as a square without an amount.
    return it == amounts.end() ? 0 : it->second;
}

std::pair<std::string, std::string> split_row(const std::string& row) {
    const auto star = row.find('*');
    if (star == std::string::npos) return {row, "0"};
    std::string amount = row.substr(star + 1);
    // "Rent*-5" gives "Rent" and "-5"; a star with nothing after it also gives "0".
    return {row.substr(0, star), amount.empty() ? "0" : amount};
}

const Course& course_start() {
    static const Course c =
        join({first_road(), numbered("07-1-", 1, 5, 2), middle_road(), {"42-2-01", "43", "last"}});
    return c;
}

// Matches the starting course up to "42" at index 47, so an index up to there means the same
// square on both.
const Course& course_education_long() {
    static const Course c = join({first_road(),
                                  numbered("07-1-", 1, 5, 2),
                                  middle_road(),
                                  numbered("42-1-", 1, 3, 2),
                                  {"43", "last"}});
    return c;
}

const Course& course_employment() {
    static const Course c =
        join({first_road(), numbered("07-2-", 1, 5, 2), middle_road(), {"42-2-01", "43", "last"}});
    return c;
}

const Course& course_education_short() {
    return course_start();
}

int salary(const Course& course) {
    // The square just before "08" tells the courses apart; the size test keeps a shorter course
    // from being read past its end.
    return course.size() > kIndex08 && course[kIndex08 - 1] == "07-1-05" ? 15 : 5;
}

int lotto_number(float angle) {
    // Sector one straddles zero: 340 becomes -20 and falls in slot 0, number 1, while 100 falls in
    // slot 2, number 5.
    if (angle >= 330) angle -= 360;
    static constexpr int kSectors[6] = {1, 6, 5, 4, 3, 2};
    const int k = static_cast<int>(std::floor((angle + 30) / 60));
    return kSectors[std::clamp(k, 0, 5)];
}

bool chooses_employment(float angle) {
    return angle >= 0 && angle < 180;
}

float roulette_angle(float r, bool lottery) {
    const int sectors = lottery ? 6 : 2;
    const float width = 360.0f / static_cast<float>(sectors);
    const float scaled = std::clamp(r, 0.0f, 1.0f) * static_cast<float>(sectors);
    // A draw of exactly 1 would land one past the last sector, so it is held in the last one with
    // `within` at 1. A lottery draw of 1 thus ends at 320 degrees, number 2.
    const int k = std::min(static_cast<int>(scaled), sectors - 1);
    const float within = scaled - static_cast<float>(k);
    float angle = (lottery ? -30.0f : 0.0f) + width * static_cast<float>(k) + kLineClearance +
                  within * (width - 2 * kLineClearance);
    if (angle < 0) angle += 360;
    return angle;
}

int banknotes(int money) {
    int n = 0;
    while (10 * n < money)
        ++n;
    return n;
}

int richest(const std::vector<int>& money) {
    int best = 0;
    // Ties keep the earlier seat: 50, 80, 80 gives 1. An empty list gives 0, which is then no
    // valid index.
    for (std::size_t i = 1; i < money.size(); ++i)
        if (money[i] > money[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    return best;
}

// 75 gives -37, while a debt of -75 gives +37, so debt is halved too.
int fraud_loss(int money) {
    return money / -2;
}

}  // namespace games::life
