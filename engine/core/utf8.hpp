#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The code points of UTF-8 text; a malformed or truncated sequence reads as U+FFFD and the
/// decoder moves on by one byte, so bad input never stops or skips the rest of the text.
std::vector<char32_t> decode_utf8(std::string_view text);

/// The UTF-8 bytes of one code point (U+FFFD for values that are not code points).
std::string encode_utf8(char32_t c);

/// The code points of a UTF-8 text, each as its own byte sequence; a malformed byte stands
/// alone, so nothing is lost or merged.
std::vector<std::string_view> code_points(std::string_view utf8);
/// The number of code points.
std::size_t code_point_count(std::string_view utf8);
/// The text without its last code point.
void pop_code_point(std::string& utf8);

}  // namespace engine
