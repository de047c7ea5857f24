#pragma once
#include <string>

#include <glm/glm.hpp>

namespace platform {

/// A screen rectangle in pixels, origin bottom left.
struct ScreenRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// What the overlay needs to draw itself; the renderer's painter is adapted to it.
class OverlayCanvas {
  public:
    virtual ~OverlayCanvas() = default;
    virtual void fill(const ScreenRect& rect, const glm::vec4& color) = 0;
    virtual void label(const std::string& utf8, const ScreenRect& box, float size,
                       const glm::vec4& color) = 0;
};

/// A rewarded video on screen: a full-screen panel, a countdown of real seconds and a close
/// button at the top right.
class VideoOverlay {
  public:
    VideoOverlay(double start, double seconds) : start_(start), seconds_(seconds) {}

    /// Whole seconds left, rounded up; 0 once the video has run.
    int seconds_left(double now) const;
    bool finished(double now) const { return now - start_ >= seconds_; }
    /// The close button's place on a screen of the given size.
    static ScreenRect close_button(glm::ivec2 screen);
    void draw(OverlayCanvas& canvas, glm::ivec2 screen, double now) const;

  private:
    double start_;
    double seconds_;
};

}  // namespace platform
