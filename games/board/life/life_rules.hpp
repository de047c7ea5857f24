#pragma once
#include <string>
#include <utility>
#include <vector>

namespace games::life {

/// Square ids in walking order.
using Course = std::vector<std::string>;

/// Every square id: the first road, both courses after "07", the middle road, both ends
/// after "42", "43" and the goal.
const std::vector<std::string>& square_ids();
/// The amount a square's text row gives in every language.
int square_amount(const std::string& id);
/// The text row of a square split at "*": the description and the signed amount ("0" when
/// the row has none).
std::pair<std::string, std::string> split_row(const std::string& row);

/// The course every player starts on, which is also the education course's short end.
const Course& course_start();
const Course& course_education_long();
const Course& course_employment();
const Course& course_education_short();
/// Course indices every course shares.
inline constexpr int kIndex07 = 7;
inline constexpr int kIndex08 = 13;

/// The salary paid at "08": 15 on the education course, 5 on the employment course.
int salary(const Course& course);
/// The lottery number the roulette's angle points at (sectors of 60 degrees from -30).
int lotto_number(float angle);
/// Whether the course roulette's angle chooses employment (the half 0 .. 179).
bool chooses_employment(float angle);
/// How near the roulette's arrow may come to a line between two sectors, in degrees.
inline constexpr float kLineClearance = 10;
/// The roulette's angle for a draw r in [0, 1]: each sector alike, and in it never within
/// kLineClearance of its lines, so that the arrow always shows one sector plainly.
float roulette_angle(float r, bool lottery);
/// Banknotes shown for an amount of money: one per started 10; none for 0 or debt.
int banknotes(int money);
/// The first seat with the strictly largest money.
int richest(const std::vector<int>& money);
/// What square "42-1-01" changes the money by: half of it lost, rounded toward zero.
int fraud_loss(int money);

}  // namespace games::life
