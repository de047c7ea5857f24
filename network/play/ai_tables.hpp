#pragma once
#include <array>
#include <string>
#include <vector>

namespace network {

/// The computer opponent's nicknames: short names of the kind players choose.
const std::array<std::string, 65>& ai_nickname_table();

/// For each sample chat line ("chat0" to "chat21") the lines the computer may answer with; an
/// entry listed twice is twice as likely.
const std::array<std::vector<int>, 22>& ai_chat_replies();

}  // namespace network
