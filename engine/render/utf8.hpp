#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The code points of UTF-8 text; a malformed or truncated sequence reads as U+FFFD and the
/// decoder moves on by one byte, so bad input never stops or skips the rest of the text.
std::vector<char32_t> decode_utf8(std::string_view text);

/// The UTF-8 bytes of one code point (U+FFFD for values that are not code points).
std::string encode_utf8(char32_t c);

}  // namespace engine
