#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class Log;

/// One glyph drawn in white: coverage per pixel, row 0 at the top. The bitmap spans the
/// font's whole line height, baseline included, so glyphs stand side by side by their advance.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

/// The one font of the system (Noto Sans CJK: Korean, Latin and Japanese in one face), opened
/// at a few raster sizes; text of any size is drawn from the nearest raster size, scaled.
class Font {
  public:
    /// The raster sizes in pixels of a line.
    static constexpr int kRasterSizes[] = {16, 32, 64, 128};

    /// Opens the font; nullptr and an error line in the log when the font file is missing.
    static std::unique_ptr<Font> open(Log& log);
    /// The first font file found in the usual places, if any.
    static std::optional<std::filesystem::path> find_file();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The raster size to draw a line of the given pixel height from.
    static int raster_for(float line_height);
    /// The pixel height of a line at a raster size.
    int line_height(int raster) const;
    /// Pixels from the top of a line to the baseline at a raster size.
    int ascent(int raster) const;
    /// The advance of a code point at a raster size, in pixels.
    int advance(char32_t c, int raster) const;
    /// The glyph of a code point at a raster size; a code point the font lacks draws as a box.
    GlyphBitmap render(char32_t c, int raster) const;

  private:
    struct Face;
    explicit Font(std::filesystem::path file);
    Face& face(int raster) const;
    char32_t drawable(char32_t c, int raster) const;

    std::filesystem::path file_;
    mutable std::map<int, std::unique_ptr<Face>> faces_;
};

}  // namespace engine
