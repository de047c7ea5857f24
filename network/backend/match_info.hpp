#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/events.hpp"

namespace network {

/// How the service pairs players.
enum class MatchType { None, Random, Point, MMR };
/// How a match is decided.
enum class MatchModeType { None, OneOnOne, Melee, TeamOnTeam };

/// One match card of the service.
struct MatchInfo {
    std::string title;   ///< "matchTitle": scene name, "-", player count.
    std::string inDate;  ///< "inDate": the card's identifier at the service.
    MatchType matchType = MatchType::None;
    MatchModeType matchModeType = MatchModeType::None;
    std::string headCount;         ///< "matchHeadCount", a number written as text.
    bool isSandBoxEnable = false;  ///< "enable_sandbox".
};

/// The enumeration's name as the service spells it ("random", "OneOnOne").
std::string_view name_of(MatchType t);
std::string_view name_of(MatchModeType m);
/// The value whose name equals the text, both lower-cased; None when no name does.
MatchType match_type_named(std::string_view text);
MatchModeType match_mode_named(std::string_view text);

/// One card from a row of typed values ({"S": text}, {"N": number text}, {"BOOL": flag});
/// none when the row is not an object. Missing or mistyped entries stay empty.
std::optional<MatchInfo> match_info_from_row(const nlohmann::json& row);

/// The winners and losers of a match end.
struct MatchOutcome {
    std::vector<backend::SessionId> winners;
    std::vector<backend::SessionId> losers;
};

/// The result a mode makes of the sessions w: melee, all of them win; one-on-one, the first
/// wins and the second loses; any other mode names nobody. A session is never both.
MatchOutcome match_outcome(MatchModeType mode, const std::vector<backend::SessionId>& w);

}  // namespace network
