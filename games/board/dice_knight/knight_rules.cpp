/*
 * Holds the game's arithmetic and text parsing as functions that keep no state, so they can be
 * called in any order. The parsers return nothing for malformed text instead of throwing, and
 * least_seat answers -1 when it finds no live knight, so callers must test the result before using
 * it.
 */
#include "games/board/dice_knight/knight_rules.hpp"

#include <charconv>

namespace games::dice_knight {

int ring_step(int square, int step) {
    int p = square + step;
    // A wrap lands on 0 or 27 however far the step overshoots, so the step has to be 1 or -1.
    if (step > 0 && p > kSquares - 1) p = 0;
    if (step < 0 && p < 0) p = kSquares - 1;
    return p;
}

float hit_quality(float distance) {
    // Falls in a straight line: 280 gives 0.5, while 360 gives about 0.17 and is returned as 0.
    // The far end of the swing, 520, would be -0.5 and also ends as 0.
    float q = (distance - 160) / -240 + 1;
    return q < 0.2f ? 0 : q;
}

std::optional<Chain> chain_of(std::string_view phase) {
    if (phase.size() != 2) return std::nullopt;
    const int b = phase[0] - '0', s = phase[1] - '0';
    if (b < 1 || b > 3 || s < 0 || s > 4) return std::nullopt;
    return Chain{b, s};
}

bool takes_presses(std::string_view phase) {
    return phase == "0" || chain_of(phase).has_value();
}

std::optional<int> dragon_level_of(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Two checked digits at most, so stoi can neither throw nor overflow here.
    const int v = std::stoi(std::string(text));
    if (v < 1) return std::nullopt;
    return v;
}

HealthColour health_colour(float ratio) {
    if (ratio < 0.4f) return HealthColour::Red;
    if (ratio < 0.8f) return HealthColour::Yellow;
    return HealthColour::Green;
}

glm::vec4 health_rgba(HealthColour c) {
    switch (c) {
        case HealthColour::Red:
            return {0.9f, 0.15f, 0.12f, 1};
        case HealthColour::Yellow:
            return {0.98f, 0.85f, 0.15f, 1};
        case HealthColour::Green:
            break;
    }
    return {0.2f, 0.85f, 0.3f, 1};
}

int least_seat(const std::vector<bool>& live, const std::vector<int>& values) {
    int best = -1;
    for (std::size_t i = 0; i < live.size() && i < values.size(); ++i) {
        if (!live[i]) continue;
        if (best < 0 || values[i] < values[static_cast<std::size_t>(best)])
            best = static_cast<int>(i);
    }
    return best;
}

std::optional<Item> item_of(std::string_view name) {
    if (name.size() < 4) return std::nullopt;
    const int slot = name[0] - '0';
    if (slot < 1 || slot > 4 || name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9')
        return std::nullopt;
    return Item{slot - 1, (name[2] - '0') * 10 + (name[3] - '0')};
}

std::string item_name(int slot, int value) {
    std::string v = std::to_string(value);
    // Pads to the two digits item_of reads back: slot 0, value 5 becomes "1_05".
    if (v.size() < 2) v = "0" + v;
    return std::to_string(slot + 1) + "_" + v;
}

std::optional<int> integer_of(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing characters, so "70g" gives nothing rather than 70.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

}  // namespace games::dice_knight
