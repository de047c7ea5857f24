/*
 * Keeps an off-screen framebuffer with a colour and a depth renderbuffer. A frame goes through
 * resize, bind, drawing and then present, and read can fetch the pixels afterwards because present
 * only copies them. The size stored by resize sets the viewport, the copied area and the length of
 * the image read back.
 */
#include "engine/render/render_target.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

void RenderTarget::resize(glm::ivec2 size) {
    // Zero or negative sides become 1, so a (0, 600) window still gets a 1 by 600 buffer.
    size = glm::max(size, glm::ivec2(1));
    if (size == size_ && fbo_) return;
    GLuint ids[2] = {0, 0};
    glGenRenderbuffers(2, ids);
    color_ = Renderbuffer(ids[0]);
    depth_ = Renderbuffer(ids[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, color_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    fbo_ = Framebuffer(fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the frame buffer cannot be made");
    size_ = size;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::read() const {
    Image img;
    img.width = size_.x;
    img.height = size_.y;
    std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(size_.x) * size_.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get());
    // Rows must follow each other without padding, since flip_rows is told that a row is exactly
    // width * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    // OpenGL returns the bottom row first, while Image wants the top row first.
    img.rgba = gl::flip_rows(bottom_up.data(), static_cast<std::size_t>(size_.x) * 4, size_.y);
    return img;
}

}  // namespace engine
