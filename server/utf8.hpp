#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

/// Decodes the UTF-8 code point at i and moves i past it; nothing for a malformed, overlong or
/// surrogate sequence.
std::optional<std::uint32_t> next_code_point(std::string_view s, std::size_t& i);
/// True when the whole text is well-formed UTF-8.
bool valid_utf8(std::string_view s);
/// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, std::uint32_t cp);

}  // namespace protocol
