#pragma once
#include <filesystem>

#include "engine/ui/painter.hpp"

namespace engine {

/// Writes an image as a PNG file; false when the file cannot be written.
bool write_png(const std::filesystem::path& file, const Image& image);

}  // namespace engine
