#pragma once
#include <glm/glm.hpp>

#include "engine/render/gl_objects.hpp"
#include "engine/ui/painter.hpp"

namespace engine {

/// The frame is drawn into this colour and depth buffer, then copied to the window, so that it
/// can be read back (screenshots) at any time after drawing.
class RenderTarget {
  public:
    /// Makes or remakes the buffers for a size; does nothing when the size is unchanged.
    void resize(glm::ivec2 size);
    void bind() const;
    /// Copies the frame to the window's own framebuffer.
    void present() const;
    /// The pixels of the frame, row 0 at the top.
    Image read() const;
    glm::ivec2 size() const { return size_; }

  private:
    using Framebuffer = gl::Name<gl::delete_framebuffer>;
    using Renderbuffer = gl::Name<gl::delete_renderbuffer>;
    Framebuffer fbo_;
    Renderbuffer color_, depth_;
    glm::ivec2 size_{0};
};

}  // namespace engine
