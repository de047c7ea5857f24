/*
 * Joins the row families into one vector and finds rows by key through a hash index. Both are
 * built on first use, the vector first, because the index points into it.
 */
#include "shell/text/text_table.hpp"

#include <unordered_map>
#include <vector>

namespace shell {

namespace {

std::vector<TextRow> join_families() {
    std::vector<TextRow> rows;
    for (auto family : {menu_text_rows(), phrase_text_rows(), chat_text_rows(), city_text_rows(),
                        dice_knight_text_rows(), life_text_rows()})
        rows.insert(rows.end(), family.begin(), family.end());
    return rows;
}

using KeyIndex = std::unordered_map<std::string_view, const TextRow*>;

KeyIndex index_by_key(std::span<const TextRow> rows) {
    KeyIndex index;
    // emplace keeps an existing entry, so of two rows with the same key the earlier one is found.
    for (const auto& row : rows)
        index.emplace(row.key, &row);
    return index;
}

}  // namespace

std::span<const TextRow> all_text_rows() {
    // Built once from constant data and never changed afterwards.
    static const std::vector<TextRow> rows = join_families();
    return rows;
}

const TextRow* find_text_row(std::string_view key) {
    static const KeyIndex index = index_by_key(all_text_rows());
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace shell
