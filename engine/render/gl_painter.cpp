/*
 * Collects interface triangles and text into batches and draws each batch with one call. triangles
 * and text append vertices after use has checked that their texture and mode fit the batch; flush
 * uploads and draws it when they do not, when the clip changes and at end. Plain triangles fit any
 * batch, because a marker texture coordinate makes the fragment shader skip sampling. begin must
 * come first in a frame, as it sets the screen size and blend state that flush relies on.
 */
#include "engine/render/gl_painter.hpp"

#include <cstddef>

#include "engine/render/font.hpp"
#include "engine/render/glyph_atlas.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
// Pixels become clip space with the origin at the bottom left: on a screen 800 pixels wide, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
})";

// The values of u_mode are those of GlPainter::Mode. Mode 2 takes only coverage from the texture's
// red channel, so glyphs keep the vertex colour.
const char* kFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform int u_mode;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (v_uv.x < -1.0) {
        // plain triangles batched with textured ones
    } else if (u_mode == 1) c *= texture(u_texture, v_uv);
    else if (u_mode == 2) c.a *= texture(u_texture, v_uv).r;
    o_color = c;
})";

// Clamping comes before the shader's multiplication, so a colour of 2 over a texel of 0.5 gives
// 0.5, not 1.
glm::vec4 clamped(glm::vec4 c) {
    return glm::clamp(c, glm::vec4(0), glm::vec4(1));
}

// Plain triangles carry this texture coordinate, so that they share a batch (one draw call)
// with the textured triangles around them, such as a panel and its text.
constexpr glm::vec2 kPlainUv{-2, -2};
}  // namespace

GlPainter::GlPainter(TextureCache& textures, const Font* font, GlyphAtlas* atlas)
    : textures_(textures),
      font_(font),
      atlas_(atlas),
      program_(gl::link_program(kVertex, kFragment)),
      vao_(gl::make_vertex_array()),
      vbo_(gl::make_buffer()) {
    screen_uniform_ = glGetUniformLocation(program_.get(), "u_screen");
    mode_uniform_ = glGetUniformLocation(program_.get(), "u_mode");
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer now bound to GL_ARRAY_BUFFER in the vertex array, so
    // vbo_ is bound first and flush need not repeat the layout.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

void GlPainter::begin(glm::ivec2 screen) {
    draw_calls_ = 0;
    batch_.clear();
    glUseProgram(program_.get());
    glUniform2f(screen_uniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(glGetUniformLocation(program_.get(), "u_texture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlPainter::end() {
    flush();
    glDisable(GL_SCISSOR_TEST);
}

void GlPainter::set_clip(const ClipRect* clip) {
    flush();  // what came before is drawn under the old limit
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Rounded outwards to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21, a width of
    // 11. An inverted rectangle gets size 0 and hides everything, since glScissor rejects negative
    // sizes.
    glm::ivec2 lo = glm::ivec2(glm::floor(clip->min)), hi = glm::ivec2(glm::ceil(clip->max));
    glm::ivec2 size = glm::max(hi - lo, glm::ivec2(0));
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, size.x, size.y);
}

void GlPainter::use(GLuint texture, Mode mode) {
    if (mode == Mode::Plain || texture == 0) return;  // plain triangles fit any batch
    bool textured_batch = batch_mode_ != Mode::Plain;
    // A batch of plain triangles alone has no texture yet and takes this one without a flush.
    if (!batch_.empty() && textured_batch && (texture != batch_texture_ || mode != batch_mode_))
        flush();
    batch_texture_ = texture;
    batch_mode_ = mode;
}

void GlPainter::flush() {
    if (batch_.empty()) return;
    glUseProgram(program_.get());
    glUniform1i(mode_uniform_, static_cast<int>(batch_mode_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch_texture_);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(UiVertex)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    glBindVertexArray(0);
    ++draw_calls_;
    batch_.clear();
    // Back to plain, so that plain triangles starting the next batch do not tie it to the old
    // texture.
    batch_texture_ = 0;
    batch_mode_ = Mode::Plain;
}

void GlPainter::triangles(std::span<const UiVertex> vertices, const Image* texture) {
    GLuint t = texture ? textures_.get(*texture) : 0;
    use(t, t ? Mode::Rgba : Mode::Plain);
    // Seven vertices give two triangles; a leftover one would shift the corners of whatever joins
    // the batch next.
    std::size_t whole = vertices.size() - vertices.size() % 3;
    for (std::size_t i = 0; i < whole; ++i) {
        UiVertex v = vertices[i];
        v.color = clamped(v.color);
        if (!t) v.uv = kPlainUv;
        batch_.push_back(v);
    }
}

// corners[0] is the origin, corners[1] and corners[3] end the box's horizontal and vertical edges,
// and corners[2] is not read. The layout is made in the box's own pixels, then to_screen turns
// each glyph corner.
void GlPainter::text(std::string_view utf8, const glm::vec2 (&corners)[4], const TextStyle& style) {
    if (!font_ || !atlas_ || utf8.empty()) return;
    glm::vec2 along = corners[1] - corners[0], up = corners[3] - corners[0];
    glm::vec2 box{glm::length(along), glm::length(up)};
    // The box's own axes, so a rotated box lays its lines along its rotated edges.
    glm::vec2 ux = box.x > 0 ? along / box.x : glm::vec2(1, 0);
    glm::vec2 uy = box.y > 0 ? up / box.y : glm::vec2(-ux.y, ux.x);
    auto to_screen = [&](glm::vec2 p) { return corners[0] + p.x * ux + p.y * uy; };
    TextLayout layout = layout_text(*font_, utf8, box, style);
    glm::vec4 color = clamped(style.color);
    for (const PlacedGlyph& pg : layout.glyphs) {
        const AtlasGlyph& g = atlas_->glyph(pg.code, layout.raster);
        if (!g.texture) continue;
        use(g.texture, Mode::Alpha);
        glm::vec2 size = g.size * layout.scale;
        UiVertex bl{to_screen(pg.origin), g.uv_min, color};
        UiVertex br{to_screen(pg.origin + glm::vec2(size.x, 0)), {g.uv_max.x, g.uv_min.y}, color};
        UiVertex tr{to_screen(pg.origin + size), g.uv_max, color};
        UiVertex tl{to_screen(pg.origin + glm::vec2(0, size.y)), {g.uv_min.x, g.uv_max.y}, color};
        batch_.insert(batch_.end(), {bl, br, tr, bl, tr, tl});
    }
}

glm::vec2 GlPainter::measure(std::string_view utf8, float size) const {
    return font_ ? measure_text(*font_, utf8, size) : glm::vec2(0);
}

}  // namespace engine
