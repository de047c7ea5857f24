#pragma once
#include <compare>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl_objects.hpp"
#include "engine/render/world_quads.hpp"

namespace engine {

struct Camera;
class Font;
class GlyphAtlas;
class Scene;
class TextureCache;
struct Material;
struct Mesh;
struct SpriteRenderer;
struct TextMesh;

/// Draws a scene's world under each of its cameras, lowest depth first: opaque meshes, then
/// the blended things (transparent meshes, sprites, 3D text, world quads) from far to near.
class SceneRenderer {
  public:
    /// font and atlas may be null (no font installed): 3D text then draws nothing.
    SceneRenderer(TextureCache& textures, const Font* font, GlyphAtlas* atlas);
    ~SceneRenderer();

    void draw(Scene& scene, glm::ivec2 screen, std::span<WorldQuadSource* const> quad_sources);
    /// Draw calls of the last frame.
    int draw_calls() const { return draw_calls_; }

  private:
    struct GpuMesh;
    struct Vertex {
        glm::vec3 position, normal;
        glm::vec2 uv;
    };
    /// A blended thing, drawn after the opaque ones in order of distance.
    struct Blended {
        float distance;
        int order;
        std::function<void()> draw;
    };
    /// What one drawn copy of a mesh carries: its place, colour and normal transform.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::mat3 normal;
    };
    /// Opaque sub-meshes that draw alike go in one instanced draw call.
    struct BatchKey {
        const GpuMesh* mesh;
        std::size_t submesh;
        GLuint texture;
        bool lit;
        auto operator<=>(const BatchKey&) const = default;
    };
    struct Lighting {
        glm::vec3 direction{0.3f, -1.0f, 0.6f};
        glm::vec3 color{0.85f};
        glm::vec3 ambient{0.4f};
    };

    void draw_camera(Scene& scene, const Camera& camera, glm::ivec2 screen,
                     std::span<WorldQuadSource* const> quad_sources);
    void collect_meshes(Scene& scene, const Camera& camera, const glm::mat4& view,
                        std::vector<Blended>& blended);
    void collect_sprites(Scene& scene, const Camera& camera, const glm::mat4& view,
                         std::vector<Blended>& blended);
    void collect_texts(Scene& scene, const Camera& camera, const glm::mat4& view,
                       std::vector<Blended>& blended);
    void collect_quads(Scene& scene, const Camera& camera, const glm::mat4& view,
                       std::span<WorldQuadSource* const> sources, std::vector<Blended>& blended);
    Lighting lighting_of(Scene& scene) const;
    GpuMesh* gpu_mesh(const std::shared_ptr<const Mesh>& mesh);
    static Instance instance_of(const glm::mat4& model, glm::vec4 color);
    GLuint texture_of(const Image* image);
    void set_surface(GLuint texture, int mode, bool lit);
    void upload(const Instance* instances, std::size_t count);
    void draw_submesh(const GpuMesh& m, std::size_t submesh, const std::vector<Instance>& copies);
    void draw_dynamic(const std::vector<Vertex>& triangles, const Instance& instance);
    void forget_dead_meshes();

    TextureCache& textures_;
    const Font* font_;
    GlyphAtlas* atlas_;
    gl::Program program_;
    struct Uniforms {
        GLint view_proj, mode, lit, light_dir, light_color, ambient, texture;
    } u_{};
    gl::Buffer instance_vbo_;
    gl::VertexArray dynamic_vao_;
    gl::Buffer dynamic_vbo_;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    int draw_calls_ = 0;
};

}  // namespace engine
