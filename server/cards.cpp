/*
 * Turns the JSON card file into checked Card values and turns cards back into typed rows.
 * parse_cards checks the outer shape, passes each entry to parse_card and refuses the whole file
 * at the first bad or duplicate card, so callers never get a partial list. default_cards sends the
 * built-in text through the same checks.
 */
#include "server/cards.hpp"

#include <algorithm>
#include <set>

namespace server {

namespace {

bool one_of(const std::string& v, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), v) != names.end();
}

// Reads one card and checks its values. error must be empty on entry, because the last step takes
// any text in it as a refusal.
std::optional<Card> parse_card(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a card is not an object";
        return std::nullopt;
    }
    Card c;
    try {
        // at() throws when a field is missing and get() when its type is wrong; both end in the
        // catch below. Only sandbox may be left out, though a sandbox of the wrong type still
        // throws.
        c.title = j.at("title").get<std::string>();
        c.match_type = j.at("match_type").get<std::string>();
        c.match_mode = j.at("match_mode").get<std::string>();
        c.in_date = j.at("in_date").get<std::string>();
        c.head_count = j.at("head_count").get<int>();
        c.sandbox = j.value("sandbox", false);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("card field: ") + e.what();
        return std::nullopt;
    }
    // The first failed test decides the message. A head_count of 5, for example, gets past the
    // earlier tests and is refused by the last.
    if (c.title.empty() || c.in_date.empty())
        error = "a card has an empty title or in_date";
    else if (!one_of(c.match_type, {"random", "point", "MMR"}))
        error = "card " + c.title + ": unknown match_type " + c.match_type;
    else if (!one_of(c.match_mode, {"OneOnOne", "Melee", "TeamOnTeam"}))
        error = "card " + c.title + ": unknown match_mode " + c.match_mode;
    else if (c.head_count < 2 || c.head_count > 4)
        error = "card " + c.title + ": head_count must be 2 to 4";
    if (!error.empty()) return std::nullopt;
    return c;
}

}  // namespace

std::optional<std::vector<Card>> parse_cards(std::string_view json_text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    auto j = nlohmann::json::parse(json_text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("cards") || !j["cards"].is_array()) {
        error = "the card file must be a JSON object with an array \"cards\"";
        return std::nullopt;
    }
    std::vector<Card> cards;
    std::set<std::string> ids;
    for (auto& entry : j["cards"]) {
        auto c = parse_card(entry, error);
        if (!c) return std::nullopt;
        // insert() reports false in second when the identifier is already in the set, so the
        // second of two cards with the same in_date ends the parse.
        if (!ids.insert(c->in_date).second) {
            error = "two cards share the in_date " + c->in_date;
            return std::nullopt;
        }
        cards.push_back(std::move(*c));
    }
    return cards;
}

std::vector<Card> default_cards() {
    // The reason for a failure is dropped here; the caller would see an empty list.
    std::string error;
    auto cards = parse_cards(default_cards_json(), error);
    return cards ? *cards : std::vector<Card>{};
}

nlohmann::json card_rows(const std::vector<Card>& cards) {
    // Starting from an explicit array makes an empty card list come out as [] rather than null.
    auto rows = nlohmann::json::array();
    for (const auto& c : cards) {
        rows.push_back({{"matchTitle", {{"S", c.title}}},
                        {"matchType", {{"S", c.match_type}}},
                        {"matchModeType", {{"S", c.match_mode}}},
                        {"inDate", {{"S", c.in_date}}},
                        {"matchHeadCount", {{"N", std::to_string(c.head_count)}}},
                        {"enable_sandbox", {{"BOOL", c.sandbox}}}});
    }
    return rows;
}

}  // namespace server
