#pragma once
#include <string>
#include <string_view>

namespace network {

/// The widest line the chat bubble shows, in half-width units: a Latin letter counts one, a
/// wide (East Asian) character two.
inline constexpr int kChatLineWidth = 50;

/// A line of the bubble: the nickname, ": " and the text, shortened with "..." when wider
/// than the bubble. Shortening never splits a character; malformed bytes pass as they are.
std::string chat_line(std::string_view nickname, std::string_view text, int width = kChatLineWidth);

}  // namespace network
