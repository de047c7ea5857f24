#pragma once
#include <span>
#include <string_view>

#include "shell/text/text_row.hpp"

namespace shell {

/// Every row of the compiled-in text table, family by family.
std::span<const TextRow> all_text_rows();

/// The row of a key matched exactly, or null when the table has no such key.
const TextRow* find_text_row(std::string_view key);

}  // namespace shell
