#pragma once
#include <vector>

#include "engine/render/gl_objects.hpp"
#include "engine/ui/painter.hpp"

namespace engine {

class Font;
class GlyphAtlas;
class TextureCache;

/// The interface painter on OpenGL: triangles in screen pixels, batched while the texture
/// stays the same, and text from the glyph atlas. Used between begin and end of a frame.
class GlPainter final : public Painter {
  public:
    /// font and atlas may be null (no font installed): text then draws nothing.
    GlPainter(TextureCache& textures, const Font* font, GlyphAtlas* atlas);

    void begin(glm::ivec2 screen);
    void end();

    void triangles(std::span<const UiVertex> vertices, const Image* texture) override;
    void text(std::string_view utf8, const glm::vec2 (&corners)[4],
              const TextStyle& style) override;
    glm::vec2 measure(std::string_view utf8, float size) const override;
    void set_clip(const ClipRect* clip) override;

    /// Draw calls made since begin (benchmarks and tests of batching).
    int draw_calls() const { return draw_calls_; }

  private:
    enum class Mode { Plain = 0, Rgba = 1, Alpha = 2 };
    void use(GLuint texture, Mode mode);
    void flush();

    TextureCache& textures_;
    const Font* font_;
    GlyphAtlas* atlas_;
    gl::Program program_;
    gl::VertexArray vao_;
    gl::Buffer vbo_;
    GLint screen_uniform_ = -1, mode_uniform_ = -1;
    std::vector<UiVertex> batch_;
    GLuint batch_texture_ = 0;
    Mode batch_mode_ = Mode::Plain;
    int draw_calls_ = 0;
};

}  // namespace engine
