#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Scene;

/// Pixels drawn by code: RGBA, 8 bits a channel, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A named picture for interface images and world sprites; games read its name back.
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> image;
};

/// One corner of an interface triangle: screen pixels (origin bottom left), texture coordinate
/// (0,0 the image's bottom left) and colour.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// A screen rectangle in pixels (origin bottom left) that limits what is drawn.
struct ClipRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float size = 24;     // pixel height of a line
    glm::vec4 color{1};  // alpha is not clamped; the painter clamps when it draws
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;  // break lines at the box's width
    float line_spacing = 1;
};

/// Draws the screen-space interface; implemented by the renderer. Calls come in drawing order,
/// later ones on top.
class Painter {
  public:
    virtual ~Painter() = default;
    /// Triangles (three vertices each), textured with the image or plain when it is null.
    virtual void triangles(std::span<const UiVertex> vertices, const Image* texture) = 0;
    /// UTF-8 text laid out in a box given by its four corners (bottom left, bottom right,
    /// top right, top left), so rotated boxes rotate their text. "\n" breaks lines.
    virtual void text(std::string_view utf8, const glm::vec2 (&corners)[4],
                      const TextStyle& style) = 0;
    /// The size in pixels of the text laid out at a line height, unwrapped.
    virtual glm::vec2 measure(std::string_view utf8, float size) const = 0;
    /// Limits the following calls to a screen rectangle (a scissor), or lifts the limit when
    /// null. The interface culls what lies wholly outside; a painter that cannot clip may
    /// ignore this and only overdraw at the edges of scroll lists.
    virtual void set_clip(const ClipRect* /*clip*/) {}
};

/// Something drawn over the 3D scene in screen space (the interface, the video overlay). The
/// renderer draws every system that is also a ScreenLayer, lowest order first.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual int layer_order() const { return 0; }
    /// True while the layer takes every press itself (a full-screen video): nothing under it
    /// may receive pointers.
    virtual bool captures_pointers() const { return false; }
    virtual void draw(Scene& scene, Painter& painter) = 0;
};

}  // namespace engine
