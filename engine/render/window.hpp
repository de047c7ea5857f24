#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Party games";
    glm::ivec2 size{1280, 720};
    /// No screen: SDL's offscreen video driver with an OpenGL context through EGL.
    bool offscreen = false;
};

/// An SDL window with its OpenGL 3.3 core context. Several may live in one process, each with
/// its own context; make_current before drawing.
class Window {
  public:
    /// Opens the window; throws std::runtime_error saying why when it cannot.
    explicit Window(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void make_current() const;
    void swap() const;
    /// The size of the window in screen coordinates (what SDL's mouse events use).
    glm::ivec2 size() const;
    /// The size of the drawing surface in pixels.
    glm::ivec2 drawable_size() const;
    std::uint32_t id() const;
    bool offscreen() const { return offscreen_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace engine
