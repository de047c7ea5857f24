#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::gl {

/// An OpenGL name deleted with its owner. The context must be current when it goes.
template <void (*Delete)(GLuint)>
class Name {
  public:
    Name() = default;
    explicit Name(GLuint id) : id_(id) {}
    ~Name() { reset(); }
    Name(Name&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    Name& operator=(Name&& o) noexcept {
        if (this != &o) reset(), id_ = std::exchange(o.id_, 0);
        return *this;
    }
    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
};

void delete_buffer(GLuint id);
void delete_vertex_array(GLuint id);
void delete_texture(GLuint id);
void delete_program(GLuint id);
void delete_framebuffer(GLuint id);
void delete_renderbuffer(GLuint id);

using Buffer = Name<delete_buffer>;
using VertexArray = Name<delete_vertex_array>;
using Texture = Name<delete_texture>;
using Program = Name<delete_program>;

Buffer make_buffer();
VertexArray make_vertex_array();
Texture make_texture();

/// Compiles and links a program; throws std::runtime_error with the compiler's log on failure.
Program link_program(const char* vertex_source, const char* fragment_source);

/// The rows of a picture in the other order (GL's rows go bottom up, the images' top down).
std::vector<std::uint8_t> flip_rows(const std::uint8_t* pixels, std::size_t row_bytes, int rows);

/// Fills a texture with RGBA pixels given with row 0 at the top; linear filtering, clamped.
void upload_rgba(GLuint texture, int width, int height, const unsigned char* rgba);

}  // namespace engine::gl
