#pragma once
#include <memory>

#include "engine/core/system.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/painter.hpp"

namespace engine {

class Device;
class Font;
class GlyphAtlas;
class GlPainter;
class RenderTarget;
class SceneRenderer;
class SdlInput;
class TextureCache;

/// The renderer of a device with a window: at the end of every frame it draws the scene under
/// its cameras, then every system that is also a ScreenLayer (lowest layer_order first)
/// through the painter, shows the frame, and feeds the window's events to the device's input
/// for the next frame (closing the window asks the device to quit). Headless devices have none.
class RenderSystem final : public System {
  public:
    /// Opens the window; throws std::runtime_error when no window or context can be made.
    RenderSystem(Device& device, const WindowConfig& config);
    ~RenderSystem() override;

    void render(Scene& scene) override;

    /// The pixels of the last frame drawn, row 0 at the top.
    Image capture();
    /// Reads the window's events into the device's input now (render does it every frame).
    void poll_events();

    /// The painter, for drawing between frames in tests and benchmarks.
    Painter& painter();
    Window& window() { return *window_; }
    /// Draw calls of the last frame, world and interface.
    int draw_calls() const { return draw_calls_; }
    /// Whether text can be drawn (the font was found).
    bool has_font() const { return font_ != nullptr; }

  private:
    void draw_screen_layers(Scene& scene, glm::ivec2 size);

    Device& device_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<SceneRenderer> scene_renderer_;
    std::unique_ptr<GlPainter> painter_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SdlInput> input_;
    int draw_calls_ = 0;
};

}  // namespace engine
