/*
 * Creates and deletes OpenGL objects, builds shader programs and uploads images as textures. The
 * make functions wrap fresh ids in handle types, while shaders stay raw ids that link_program has
 * to delete on each path. Everything except flip_rows needs a current GL context.
 */
#include "engine/render/gl_objects.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine::gl {

void delete_buffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void delete_vertex_array(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void delete_texture(GLuint id) {
    glDeleteTextures(1, &id);
}
void delete_program(GLuint id) {
    glDeleteProgram(id);
}
void delete_framebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void delete_renderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}

Buffer make_buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}

VertexArray make_vertex_array() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}

Texture make_texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}

namespace {
// Returns a shader the caller must delete. On failure it deletes the shader itself and throws with
// the log, cut to fit 2048 bytes.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}
}  // namespace

Program link_program(const char* vertex_source, const char* fragment_source) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment_source);
    } catch (...) {
        // The vertex shader is a plain id, so nothing else would free it when the fragment shader
        // fails.
        glDeleteShader(vs);
        throw;
    }
    Program p(glCreateProgram());
    glAttachShader(p.get(), vs);
    glAttachShader(p.get(), fs);
    glLinkProgram(p.get());
    // GL only marks attached shaders for deletion and keeps them until the program lets go. Doing
    // it before the status check covers a failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p.get(), sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return p;
}

// Expects rows without padding. With three rows, output row 0 is input row 2.
std::vector<std::uint8_t> flip_rows(const std::uint8_t* pixels, std::size_t row_bytes, int rows) {
    std::vector<std::uint8_t> out(row_bytes * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        std::copy_n(pixels + static_cast<std::size_t>(rows - 1 - y) * row_bytes, row_bytes,
                    out.data() + static_cast<std::size_t>(y) * row_bytes);
    return out;
}

void upload_rgba(GLuint texture, int width, int height, const unsigned char* rgba) {
    // GL takes the first row as the bottom of the image, so rows given top first are turned over.
    auto flipped = flip_rows(rgba, static_cast<std::size_t>(width) * 4, height);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. This setting and the texture binding stay in force after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    // Only level 0 is uploaded; GL's default minifying filter wants mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine::gl
