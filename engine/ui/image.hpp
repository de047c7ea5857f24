#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/cloneable.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/painter.hpp"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// A sprite (or a plain colour when there is none) stretched over the rectangle, optionally
/// filled only in part (bars, countdown rings).
class Image : public Cloneable<Image, Graphic> {
  public:
    FillMethod fill_method = FillMethod::None;
    /// How much is drawn, 0..1 (values outside are clamped when drawn).
    float fill_amount = 1;
    /// Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    /// radial 0 bottom, 1 right, 2 top, 3 left.
    int fill_origin = 0;
    bool fill_clockwise = true;

    /// Loads the sprite registered under the path; false (and a log line) when there is none,
    /// in which case the image keeps its sprite.
    bool set_sprite(std::string_view path);
    void set_sprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    /// The sprite's name, or "" when there is none.
    std::string sprite_name() const { return sprite_ ? sprite_->name : std::string(); }

    void paint(Painter& painter, const UiNode& node, glm::vec4 tint) const override;

  private:
    std::shared_ptr<const Sprite> sprite_;
};

/// The filled part of the unit square as triangles (three points each), for a fill method.
std::vector<glm::vec2> fill_triangles(FillMethod method, float amount, int origin, bool clockwise);

}  // namespace engine::ui
