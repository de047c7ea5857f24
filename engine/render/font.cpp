/*
 * Finds the system's Noto Sans CJK file, opens it through SDL_ttf at a few sizes and turns code
 * points into advances and coverage bitmaps. Measuring and drawing both go through face, which
 * opens a size on first use and keeps it, and through drawable, which swaps in a box for a glyph
 * the font lacks. The cache changes inside const methods without a lock, so calls on one Font must
 * not overlap.
 */
#include "engine/render/font.hpp"

#include <SDL2/SDL_ttf.h>

#include <array>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// Tried in order; the first that is a regular file wins.
constexpr std::array kFontFiles = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
};
// The point size whose line height is nearest a raster size (Noto Sans CJK lines are about
// 1.45 em); the exact line height is read back from the face.
constexpr float kLinePerPoint = 1.448f;
constexpr char32_t kMissingGlyph = 0x25A1;  // a white square
}  // namespace

/// One size of the font, with the advances measured so far.
struct Font::Face {
    TTF_Font* font = nullptr;
    // Keyed by the code point asked for, even where the box stands in for it.
    std::unordered_map<char32_t, int> advances;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

std::optional<std::filesystem::path> Font::find_file() {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    for (const char* f : kFontFiles)
        if (std::filesystem::is_regular_file(f, ec)) return std::filesystem::path(f);
    return std::nullopt;
}

std::unique_ptr<Font> Font::open(Log& log) {
    auto file = find_file();
    if (!file) {
        log.error("the font Noto Sans CJK is missing (install fonts-noto-cjk); text is not drawn");
        return nullptr;
    }
    if (TTF_Init() != 0) {
        log.error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    // Made only after TTF_Init succeeded, since the destructor calls TTF_Quit; the early returns
    // below stay balanced that way.
    std::unique_ptr<Font> font(new Font(*file));
    try {
        // Opens the smallest size now, so an unusable file is reported here and not at the first
        // draw.
        font->face(kRasterSizes[0]);
    } catch (const std::exception& e) {
        log.error(e.what());
        return nullptr;
    }
    return font;
}

Font::Font(std::filesystem::path file) : file_(std::move(file)) {}

Font::~Font() {
    // Faces must be closed while SDL_ttf is still running.
    faces_.clear();
    TTF_Quit();  // SDL_ttf counts its users; this ends only this font's use
}

// Allows scaling up by 5% before taking the next size: 33 pixels draws from 32 (limit 33.6), 34
// from 64. Anything above the last limit uses 128.
int Font::raster_for(float line_height) {
    for (int r : kRasterSizes)
        if (line_height <= static_cast<float>(r) * 1.05f) return r;
    return kRasterSizes[std::size(kRasterSizes) - 1];
}

Font::Face& Font::face(int raster) const {
    auto& slot = faces_[raster];
    if (!slot) {
        auto f = std::make_unique<Face>();
        // Rounds to the nearest point size: 32 / 1.448 is 22.1, so 22 points.
        int points = static_cast<int>(static_cast<float>(raster) / kLinePerPoint + 0.5f);
        f->font = TTF_OpenFontIndex(file_.c_str(), points, 0);
        // The slot is still empty when this throws, so a later call tries again.
        if (!f->font)
            throw std::runtime_error("cannot open the font " + file_.string() + ": " +
                                     TTF_GetError());
        slot = std::move(f);
    }
    return *slot;
}

int Font::line_height(int raster) const {
    return TTF_FontHeight(face(raster).font);
}

int Font::ascent(int raster) const {
    return TTF_FontAscent(face(raster).font);
}

char32_t Font::drawable(char32_t c, int raster) const {
    return TTF_GlyphIsProvided32(face(raster).font, c) ? c : kMissingGlyph;
}

int Font::advance(char32_t c, int raster) const {
    Face& f = face(raster);
    auto it = f.advances.find(c);
    if (it != f.advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A failed measurement counts as zero width and is cached like any other.
    if (TTF_GlyphMetrics32(f.font, drawable(c, raster), &minx, &maxx, &miny, &maxy, &adv) != 0)
        adv = 0;
    f.advances.emplace(c, adv);
    return adv;
}

GlyphBitmap Font::render(char32_t c, int raster) const {
    GlyphBitmap g;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face(raster).font, drawable(c, raster),
                                               SDL_Color{255, 255, 255, 255});
    // On failure the caller gets an empty bitmap of 0 by 0.
    if (!s) return g;
    // A known pixel layout puts alpha, which holds the coverage, in the top eight bits.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    g.width = argb->w;
    g.height = argb->h;
    g.alpha.resize(static_cast<std::size_t>(g.width) * g.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < g.height; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped by it and not by the
        // width.
        const auto* row = static_cast<const std::uint32_t*>(argb->pixels) +
                          static_cast<std::size_t>(y) * (argb->pitch / 4);
        for (int x = 0; x < g.width; ++x)
            g.alpha[static_cast<std::size_t>(y) * g.width + x] =
                static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return g;
}

}  // namespace engine
