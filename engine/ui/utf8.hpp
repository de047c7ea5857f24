#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// The code points of a UTF-8 text, each as its own byte sequence; a malformed byte stands
/// alone, so nothing is lost or merged.
std::vector<std::string_view> code_points(std::string_view utf8);
/// The number of code points.
std::size_t code_point_count(std::string_view utf8);
/// The text without its last code point.
void pop_code_point(std::string& utf8);

}  // namespace engine::ui
