/*
 * Draws the scene once per camera, lowest depth first, in two passes. Opaque sub-meshes are
 * grouped by mesh, texture and lighting and drawn instanced while they are collected; blended
 * meshes, sprites, texts and quads are queued as closures with a distance, sorted far to near and
 * run afterwards. One shader serves everything: meshes bring their own cached buffers, the rest
 * goes through a shared dynamic buffer, and each draw first refills the same instance buffer. The
 * closures run before draw_camera returns, so they may point at cached meshes.
 */
#include "engine/render/scene_renderer.hpp"

#include <algorithm>
#include <cstddef>
#include <map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/camera.hpp"
#include "engine/core/mesh.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/font.hpp"
#include "engine/render/glyph_atlas.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
// A matrix attribute takes one location per column: i_model fills 3 to 6 and i_normal 8 to 10,
// which bind_instance_layout has to match.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;
layout(location = 7) in vec4 i_color;
layout(location = 8) in mat3 i_normal;
uniform mat4 u_view_proj;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = u_view_proj * i_model * vec4(a_position, 1.0);
    v_normal = i_normal * a_normal;
    v_uv = a_uv;
    v_color = i_color;
})";

// Light is capped at 1 so that it never brightens a surface past its own colour: ambient 0.35 plus
// white light at n = 0.5 gives 0.85, while n = 1 gives 1.35, cut to 1. A zero normal counts as
// facing the light, which also avoids normalising a zero vector. Alpha is left unlit.
const char* kFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform int u_mode;
uniform bool u_lit;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (u_mode == 1) c *= texture(u_texture, v_uv);
    else if (u_mode == 2) c.a *= texture(u_texture, v_uv).r;
    if (u_lit) {
        float n = length(v_normal) > 0.0 ? max(dot(normalize(v_normal), -u_light_dir), 0.0) : 1.0;
        c.rgb *= min(u_ambient + u_light_color * n, vec3(1.0));
    }
    o_color = c;
})";

// These numbers are compared with u_mode in the fragment shader, so both must change together.
constexpr int kModePlain = 0, kModeRgba = 1, kModeAlpha = 2;
// 3D text is laid out at this line height in pixels, then scaled to its world size.
constexpr float kTextMeshRaster = 64;

// The range is checked first because shifting a 32-bit mask by a negative amount or by 32 and more
// is undefined; such a layer is simply not seen. Layer 3 with mask 8 gives (8 >> 3) & 1 = 1.
bool sees_layer(const Camera& c, int layer) {
    return layer >= 0 && layer < 32 && ((c.culling_mask >> layer) & 1u);
}

// model[3] is the matrix's translation column, so this is the view-space z of the object's origin,
// not of its nearest point. The blended sort draws larger values first.
float view_distance(const glm::mat4& view, const glm::mat4& model) {
    return (view * model[3]).z;
}

// The vertex array and the vertex buffer must be bound before the call. The byte offsets follow a
// Vertex of position (three floats, 0 to 11), normal (12 to 23) and texture coordinate (from 24).
void bind_vertex_layout(std::size_t stride) {
    auto s = static_cast<GLsizei>(stride);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(24));
}
/// Points the per-instance attributes (model matrix, colour, normal matrix) at the instance
/// buffer, one record per instance.
void bind_instance_layout(GLuint buffer) {
    // Attributes set earlier keep the buffer they were set with, so binding another one here does
    // not disturb the vertex layout.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto stride = static_cast<GLsizei>(sizeof(float) * (16 + 4 + 9));
    // Offsets are counted in floats: the matrix starts at 0, the colour at 16 (byte 64) and the
    // normal matrix at 20 (byte 80), in records of 29 floats or 116 bytes.
    auto at = [](std::size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, at(4 * i));
        // Divisor 1 moves to the next record once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + i, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(16));
    glVertexAttribDivisor(7, 1);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, at(20 + 3 * i));
        glVertexAttribDivisor(8 + i, 1);
    }
}
}  // namespace

/// A mesh's vertex and index buffers, kept while the mesh lives.
struct SceneRenderer::GpuMesh {
    // Weak, so the cache does not keep a mesh alive; it also tells a new mesh from a dead one at
    // the same address.
    std::weak_ptr<const Mesh> source;
    gl::VertexArray vao;
    gl::Buffer vbo, ebo;
    // Ranges already cut to the index buffer by gpu_mesh, so draw_submesh can use them unchecked.
    std::vector<Mesh::SubMesh> submeshes;
};

SceneRenderer::SceneRenderer(TextureCache& textures, const Font* font, GlyphAtlas* atlas)
    : textures_(textures),
      font_(font),
      atlas_(atlas),
      program_(gl::link_program(kVertex, kFragment)),
      instance_vbo_(gl::make_buffer()),
      dynamic_vao_(gl::make_vertex_array()),
      dynamic_vbo_(gl::make_buffer()) {
    // bind_instance_layout computes its offsets from plain float counts, so padding inside
    // Instance would shift every attribute after it.
    static_assert(sizeof(Instance) == sizeof(float) * (16 + 4 + 9), "instance records are packed");
    auto at = [this](const char* n) { return glGetUniformLocation(program_.get(), n); };
    u_ = {at("u_view_proj"),   at("u_mode"),    at("u_lit"),    at("u_light_dir"),
          at("u_light_color"), at("u_ambient"), at("u_texture")};
    glBindVertexArray(dynamic_vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, dynamic_vbo_.get());
    bind_vertex_layout(sizeof(Vertex));
    // Every vertex array points at this one instance buffer. upload replaces its contents but
    // keeps its name, so the layouts never need setting again.
    bind_instance_layout(instance_vbo_.get());
    glBindVertexArray(0);
}

// Defined here because destroying the cached meshes needs the complete GpuMesh type.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(Scene& scene, glm::ivec2 screen,
                         std::span<WorldQuadSource* const> quad_sources) {
    draw_calls_ = 0;
    forget_dead_meshes();
    auto cameras = scene.in_play_of_type<Camera>();
    // Later cameras draw over earlier ones; a stable sort lets cameras of equal depth keep the
    // scene's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Done even when no camera is in play, so the target then shows black instead of the previous
    // frame.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Camera* c : cameras)
        draw_camera(scene, *c, screen, quad_sources);
}

SceneRenderer::Lighting SceneRenderer::lighting_of(Scene& scene) const {
    Lighting l;
    if (const Light* light = scene.first_in_play<Light>()) {
        l.direction = light->transform().forward();
        // Intensity scales only the directional part; ambient is taken as given.
        l.color = light->color * light->intensity;
        l.ambient = light->ambient;
    }
    l.direction = glm::normalize(l.direction);
    return l;
}

void SceneRenderer::draw_camera(Scene& scene, const Camera& camera, glm::ivec2 screen,
                                std::span<WorldQuadSource* const> quad_sources) {
    if (camera.clear_color) {
        glm::vec4 bg = camera.background;
        glClearColor(bg.x, bg.y, bg.z, bg.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colours of earlier cameras stay, but their depths go, so this camera's objects are
        // drawn over that picture and not hidden by it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // A height of 0 falls back to 1 and avoids the division; 1600 x 800 gives 2.
    float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1;
    glm::mat4 view = camera.view();
    glm::mat4 view_proj = camera.projection(aspect) * view;
    Lighting light = lighting_of(scene);

    glUseProgram(program_.get());
    glUniformMatrix4fv(u_.view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform3fv(u_.light_dir, 1, glm::value_ptr(light.direction));
    glUniform3fv(u_.light_color, 1, glm::value_ptr(light.color));
    glUniform3fv(u_.ambient, 1, glm::value_ptr(light.ambient));
    glUniform1i(u_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // Culling stays off: planes and cards are seen from both sides, and mirrored objects
    // (negative scale) turn their winding round.
    glDisable(GL_CULL_FACE);
    // All of this is set again for each camera, since the interface painter turns the depth test
    // off and blending on within the same context.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    std::vector<Blended> blended;
    // This call also draws the opaque sub-meshes at once, with blending off and depth writes on.
    // The blended ones come after them and are hidden where something opaque is nearer.
    collect_meshes(scene, camera, view, blended);
    collect_sprites(scene, camera, view, blended);
    collect_texts(scene, camera, view, blended);
    collect_quads(scene, camera, view, quad_sources, blended);

    // Far to near; equal distances keep their order, then sorting orders draw higher on top.
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        // Distance comes first, so sorting_order only settles ties: a sprite at distance 5 with
        // order 10 is still drawn before, and so under, one at distance 4 with order 0.
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but do not write their own, so one of
    // them cannot cut away another drawn later.
    glDepthMask(GL_FALSE);
    for (auto& b : blended)
        b.draw();
    // glClear obeys the depth mask, so without this the next camera's depth clear would do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::collect_meshes(Scene& scene, const Camera& camera, const glm::mat4& view,
                                   std::vector<Blended>& blended) {
    // Colour and matrices live in the instance and are not part of the key: 100 objects with the
    // same one-part mesh, texture and lighting become one draw call even if their colours differ.
    std::map<BatchKey, std::vector<Instance>> opaque;
    for (MeshRenderer* r : scene.in_play_of_type<MeshRenderer>()) {
        const Object& o = r->object();
        if (!sees_layer(camera, o.layer()) || r->materials.empty()) continue;
        auto* filter = o.get_component<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        GpuMesh* m = gpu_mesh(filter->mesh);
        if (!m) continue;
        glm::mat4 model = o.transform().local_to_world();
        for (std::size_t i = 0; i < m->submeshes.size(); ++i) {
            // With two materials, sub-mesh 2 uses slot min(2, 1) = 1. The check for empty
            // materials above keeps size() - 1 from wrapping round.
            const Material& mat = r->materials[std::min(i, r->materials.size() - 1)];
            Instance copy = instance_of(model, mat.color);
            if (!mat.blended()) {
                opaque[{m, i, texture_of(mat.texture.get()), mat.lit}].push_back(copy);
                continue;
            }
            // The closure holds the image by shared pointer but the GpuMesh by plain pointer.
            // meshes_ owns the latter, and dead entries are dropped at the start of draw, not
            // between collecting and drawing.
            blended.push_back({view_distance(view, model), 0,
                               [this, m, i, copy, texture = mat.texture, lit = mat.lit] {
                                   GLuint t = texture_of(texture.get());
                                   set_surface(t, t ? kModeRgba : kModePlain, lit);
                                   draw_submesh(*m, i, {copy});
                               }});
        }
    }
    for (const auto& [key, copies] : opaque) {
        set_surface(key.texture, key.texture ? kModeRgba : kModePlain, key.lit);
        draw_submesh(*key.mesh, key.submesh, copies);
    }
}

// Sprites join the blended list whatever their colour, since their images may have see-through
// parts, and are drawn unlit.
void SceneRenderer::collect_sprites(Scene& scene, const Camera& camera, const glm::mat4& view,
                                    std::vector<Blended>& blended) {
    for (SpriteRenderer* s : scene.in_play_of_type<SpriteRenderer>()) {
        const Object& o = s->object();
        if (!sees_layer(camera, o.layer()) || !s->sprite || !s->sprite->image) continue;
        std::shared_ptr<const Image> image = s->sprite->image;
        float ppu = s->pixels_per_unit > 0 ? s->pixels_per_unit : 100;
        // Half the size in world units, centred on the object: 200 x 100 pixels at 100 per unit
        // gives half = (1, 0.5), a quad of 2 x 1. A value of 0 or less for pixels_per_unit counts
        // as 100.
        glm::vec2 half = glm::vec2(image->width, image->height) / (2 * ppu);
        // Flipping swaps the texture coordinates and leaves the corners alone: with flip_x, u runs
        // from 1 at the left to 0 at the right.
        float u0 = s->flip_x ? 1.f : 0.f, u1 = 1 - u0, v0 = s->flip_y ? 1.f : 0.f, v1 = 1 - v0;
        glm::vec3 n{0, 0, -1};
        std::vector<Vertex> quad = {
            {{-half.x, -half.y, 0}, n, {u0, v0}}, {{half.x, -half.y, 0}, n, {u1, v0}},
            {{half.x, half.y, 0}, n, {u1, v1}},   {{-half.x, -half.y, 0}, n, {u0, v0}},
            {{half.x, half.y, 0}, n, {u1, v1}},   {{-half.x, half.y, 0}, n, {u0, v1}}};
        glm::mat4 model = o.transform().local_to_world();
        blended.push_back({view_distance(view, model), s->sorting_order,
                           [this, quad, copy = instance_of(model, s->color), image] {
                               set_surface(texture_of(image.get()), kModeRgba, false);
                               draw_dynamic(quad, copy);
                           }});
    }
}

// Lays each text out in pixels around the object's origin, scales it to world units and queues it
// as one blended entry. Without a font or an atlas it queues nothing.
void SceneRenderer::collect_texts(Scene& scene, const Camera& camera, const glm::mat4& view,
                                  std::vector<Blended>& blended) {
    if (!font_ || !atlas_) return;
    for (TextMesh* t : scene.in_play_of_type<TextMesh>()) {
        const Object& o = t->object();
        if (!sees_layer(camera, o.layer()) || t->text.empty()) continue;
        TextStyle style;
        style.size = kTextMeshRaster;
        style.align = t->anchor;
        style.wrap = false;
        style.line_spacing = t->line_spacing;
        TextLayout layout = layout_text(*font_, t->text, {0, 0}, style);
        // World units per layout pixel: a character_size of 2 gives 2 / 64, so a glyph 32 layout
        // pixels wide becomes 1 unit wide.
        float k = t->character_size / kTextMeshRaster;
        // Glyphs of one text may lie on different atlas pages, and a draw call can bind just one,
        // so vertices are gathered by page.
        std::map<GLuint, std::vector<Vertex>> by_page;
        glm::vec3 n{0, 0, -1};
        for (const PlacedGlyph& pg : layout.glyphs) {
            const AtlasGlyph& g = atlas_->glyph(pg.code, layout.raster);
            if (!g.texture) continue;
            glm::vec2 lo = pg.origin * k, hi = (pg.origin + g.size * layout.scale) * k;
            auto& v = by_page[g.texture];
            v.insert(v.end(), {{{lo.x, lo.y, 0}, n, g.uv_min},
                               {{hi.x, lo.y, 0}, n, {g.uv_max.x, g.uv_min.y}},
                               {{hi.x, hi.y, 0}, n, g.uv_max},
                               {{lo.x, lo.y, 0}, n, g.uv_min},
                               {{hi.x, hi.y, 0}, n, g.uv_max},
                               {{lo.x, hi.y, 0}, n, {g.uv_min.x, g.uv_max.y}}});
        }
        glm::mat4 model = o.transform().local_to_world();
        Instance copy = instance_of(model, t->color);
        // All pages share one entry and one distance, so other blended objects cannot be sorted in
        // between the letters of a text.
        blended.push_back(
            {view_distance(view, model), 0, [this, by_page = std::move(by_page), copy] {
                 for (auto& [texture, verts] : by_page) {
                     set_surface(texture, kModeAlpha, false);
                     draw_dynamic(verts, copy);
                 }
             }});
    }
}

void SceneRenderer::collect_quads(Scene& scene, const Camera& camera, const glm::mat4& view,
                                  std::span<WorldQuadSource* const> sources,
                                  std::vector<Blended>& blended) {
    std::vector<WorldQuad> quads;
    // Sources append to the same list, and its order decides between quads at equal distances.
    for (WorldQuadSource* s : sources)
        s->collect_quads(scene, camera, quads);
    for (WorldQuad& q : quads) {
        // Corners are already in world space and drawn with an identity matrix, so the sort
        // distance comes from their centre; the matrix's origin would give every quad the same
        // one.
        glm::vec3 centre = (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
        glm::vec3 n = glm::cross(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]);
        std::vector<Vertex> v = {{q.corners[0], n, {0, 0}}, {q.corners[1], n, {1, 0}},
                                 {q.corners[2], n, {1, 1}}, {q.corners[0], n, {0, 0}},
                                 {q.corners[2], n, {1, 1}}, {q.corners[3], n, {0, 1}}};
        blended.push_back(
            {(view * glm::vec4(centre, 1)).z, 0,
             [this, v = std::move(v), copy = instance_of(glm::mat4(1), q.color), tex = q.texture] {
                 GLuint t = texture_of(tex.get());
                 set_surface(t, t ? kModeRgba : kModePlain, false);
                 draw_dynamic(v, copy);
             }});
    }
}

// The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
// multiplies a normal's x by 0.5, not 2. Its length may change, which the shader undoes by
// normalising.
SceneRenderer::Instance SceneRenderer::instance_of(const glm::mat4& model, glm::vec4 color) {
    return {model, glm::clamp(color, glm::vec4(0), glm::vec4(1)),
            glm::transpose(glm::inverse(glm::mat3(model)))};
}

GLuint SceneRenderer::texture_of(const Image* image) {
    return image ? textures_.get(*image) : 0;
}

void SceneRenderer::set_surface(GLuint texture, int mode, bool lit) {
    // Texture 0 forces the plain mode whatever the caller asked for, so the shader does not sample
    // an unbound texture.
    glUniform1i(u_.mode, texture ? mode : kModePlain);
    glUniform1i(u_.lit, lit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void SceneRenderer::upload(const Instance* instances, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_.get());
    // glBufferData gives the buffer new storage on each call, so draws already issued keep the
    // records they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), instances,
                 GL_STREAM_DRAW);
}

// Expects set_surface to have run. An empty range or list returns before the upload and does not
// count as a draw call.
void SceneRenderer::draw_submesh(const GpuMesh& m, std::size_t submesh,
                                 const std::vector<Instance>& copies) {
    const auto& sm = m.submeshes[submesh];
    if (sm.index_count == 0 || copies.empty()) return;
    upload(copies.data(), copies.size());
    glBindVertexArray(m.vao.get());
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(sm.index_count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(sm.first_index) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(copies.size()));
    glBindVertexArray(0);
    ++draw_calls_;
}

// Draws loose triangles as a single instance, so sprites, text and quads use the same shader and
// attributes as meshes.
void SceneRenderer::draw_dynamic(const std::vector<Vertex>& triangles, const Instance& instance) {
    upload(&instance, 1);
    glBindVertexArray(dynamic_vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, dynamic_vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Vertex)),
                 triangles.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()), 1);
    glBindVertexArray(0);
    ++draw_calls_;
}

// Returns the cached buffers of a mesh, building them on first use, or null when its indices are
// invalid. A mesh is uploaded once, so later changes to the same object do not reach the GPU.
SceneRenderer::GpuMesh* SceneRenderer::gpu_mesh(const std::shared_ptr<const Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    // The key is an address, which a new mesh may reuse after an old one dies; comparing the
    // locked pointer stops it from getting the old buffers.
    if (slot && slot->source.lock() == mesh) return slot.get();
    const Mesh& src = *mesh;
    std::vector<Vertex> verts(src.positions.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        verts[i].position = src.positions[i];
        // Missing normals become zero, which the shader lights as if facing the light; missing
        // texture coordinates read the texture's corner.
        verts[i].normal = i < src.normals.size() ? src.normals[i] : glm::vec3(0);
        verts[i].uv = i < src.uvs.size() ? src.uvs[i] : glm::vec2(0);
    }
    // Indices past the vertices would read outside the buffer: such a mesh is not drawn.
    for (std::uint32_t idx : src.indices)
        if (idx >= verts.size()) return nullptr;
    auto g = std::make_unique<GpuMesh>();
    g->source = mesh;
    g->vao = gl::make_vertex_array();
    g->vbo = gl::make_buffer();
    g->ebo = gl::make_buffer();
    // The vertex array comes first because it records the element buffer binding, so draw_submesh
    // only has to bind the array.
    glBindVertexArray(g->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)),
                 verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(src.indices.size() * sizeof(std::uint32_t)),
                 src.indices.data(), GL_STATIC_DRAW);
    bind_vertex_layout(sizeof(Vertex));
    bind_instance_layout(instance_vbo_.get());
    glBindVertexArray(0);
    auto total = static_cast<std::uint32_t>(src.indices.size());
    if (src.submeshes.empty()) {
        g->submeshes.push_back({0, total});
    } else {
        for (auto sm : src.submeshes) {
            // Ranges past the indices are cut to what exists.
            sm.first_index = std::min(sm.first_index, total);
            // first_index is cut before this, so the subtraction cannot wrap. Of 36 indices, a
            // range of 12 from 30 is cut to 6, and one from 40 becomes an empty range at 36, which
            // draw_submesh skips.
            sm.index_count = std::min(sm.index_count, total - sm.first_index);
            g->submeshes.push_back(sm);
        }
    }
    slot = std::move(g);
    return slot.get();
}

// Erasing an entry deletes its GL buffers, so the context must be current. Empty slots, left by
// gpu_mesh for a rejected mesh, go too, so such a mesh is checked again in the next frame.
void SceneRenderer::forget_dead_meshes() {
    std::erase_if(meshes_,
                  [](const auto& kv) { return !kv.second || kv.second->source.expired(); });
}

}  // namespace engine
