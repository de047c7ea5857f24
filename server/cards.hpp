#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

/// One match card: which game and player count it pairs, and how.
struct Card {
    std::string title;       // game number "-" player count, e.g. "9-2"
    std::string match_type;  // "random", "point" or "MMR"
    std::string match_mode;  // "OneOnOne", "Melee" or "TeamOnTeam"
    std::string in_date;     // the card's identifier
    int head_count = 2;
    bool sandbox = false;
};

/// The cards read from a configuration text {"cards": [{title, match_type, match_mode, in_date,
/// head_count, sandbox}, ...]}; nothing, with the reason in error, when it is not valid.
std::optional<std::vector<Card>> parse_cards(std::string_view json_text, std::string& error);
/// The built-in card file: a one-on-one card for each networked game.
std::string_view default_cards_json();
std::vector<Card> default_cards();
/// The cards as rows of typed values, each entry {"S": text}, {"N": number as text} or
/// {"BOOL": flag}, keyed "matchTitle", "matchType", "matchModeType", "inDate",
/// "matchHeadCount" and "enable_sandbox".
nlohmann::json card_rows(const std::vector<Card>& cards);

}  // namespace server
