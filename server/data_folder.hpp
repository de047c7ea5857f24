#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace server {

/// Makes a program's data folder (and the folders above it) when missing and checks that
/// files can be made in it. Returns one line naming the folder and why it cannot serve, or
/// nothing when it can.
std::optional<std::string> unusable_data_folder(const std::filesystem::path& dir);

}  // namespace server
