/*
 * Reads the service's match-card rows into MatchInfo values and sorts the sessions of a match end
 * into winners and losers. Each enumeration has one table of names, searched by text in one
 * direction and by value in the other, so parsing and printing share a single spelling. Reading a
 * row is lenient: an entry that is missing or of the wrong shape becomes empty text, None or
 * false, and the card is still returned.
 */
#include "network/backend/match_info.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace network {

namespace {

constexpr std::array<std::pair<MatchType, std::string_view>, 4> kTypeNames{{
    {MatchType::None, "none"},
    {MatchType::Random, "random"},
    {MatchType::Point, "point"},
    {MatchType::MMR, "MMR"},
}};
constexpr std::array<std::pair<MatchModeType, std::string_view>, 4> kModeNames{{
    {MatchModeType::None, "none"},
    {MatchModeType::OneOnOne, "OneOnOne"},
    {MatchModeType::Melee, "Melee"},
    {MatchModeType::TeamOnTeam, "TeamOnTeam"},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative for bytes above 0x7F, so the lambda takes unsigned char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

template <class E, std::size_t N>
E value_named(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view text) {
    const std::string wanted = lower(text);
    for (const auto& [value, name] : names)
        if (lower(name) == wanted) return value;
    return E::None;
}

template <class E, std::size_t N>
std::string_view name_in(const std::array<std::pair<E, std::string_view>, N>& names, E v) {
    for (const auto& [value, name] : names)
        if (value == v) return name;
    // Reached only by a value without a row in the table, such as an enumerator added to the
    // enumeration alone.
    return "none";
}

/// The text of a typed entry {"S": ...} or {"N": ...}; empty when it is missing or mistyped.
std::string typed_text(const nlohmann::json& row, const char* key, const char* type) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_object()) return {};
    auto v = it->find(type);
    return v != it->end() && v->is_string() ? v->get<std::string>() : std::string{};
}

/// A flag entry: a JSON boolean, or the text "True".
bool typed_flag(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_object()) return false;
    auto v = it->find("BOOL");
    if (v == it->end()) return false;
    if (v->is_boolean()) return v->get<bool>();
    // The text form is matched exactly: "true" in lower case reads as false.
    return v->is_string() && v->get<std::string>() == "True";
}

}  // namespace

std::string_view name_of(MatchType t) {
    return name_in(kTypeNames, t);
}

std::string_view name_of(MatchModeType m) {
    return name_in(kModeNames, m);
}

MatchType match_type_named(std::string_view text) {
    return value_named(kTypeNames, text);
}

MatchModeType match_mode_named(std::string_view text) {
    return value_named(kModeNames, text);
}

std::optional<MatchInfo> match_info_from_row(const nlohmann::json& row) {
    if (!row.is_object()) return std::nullopt;
    MatchInfo m;
    m.title = typed_text(row, "matchTitle", "S");
    m.inDate = typed_text(row, "inDate", "S");
    // A missing entry arrives here as empty text, which equals no name and so gives None.
    m.matchType = match_type_named(typed_text(row, "matchType", "S"));
    m.matchModeType = match_mode_named(typed_text(row, "matchModeType", "S"));
    // The number has to be JSON text, as in {"N": "2"}; a bare JSON number would leave headCount
    // empty.
    m.headCount = typed_text(row, "matchHeadCount", "N");
    m.isSandBoxEnable = typed_flag(row, "enable_sandbox");
    return m;
}

MatchOutcome match_outcome(MatchModeType mode, const std::vector<backend::SessionId>& w) {
    MatchOutcome r;
    if (mode == MatchModeType::Melee) {
        r.winners = w;
    } else if (mode == MatchModeType::OneOnOne && !w.empty()) {
        r.winners.push_back(w[0]);
        // Sessions {A, B} give winner A and loser B, {A, A} gives winner A and no loser, and
        // entries past the second are ignored.
        if (w.size() >= 2 && w[1] != w[0]) r.losers.push_back(w[1]);
    }
    return r;
}

}  // namespace network
