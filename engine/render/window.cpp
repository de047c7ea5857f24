#include "engine/render/window.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#if defined(PG_SANITIZE)
#include <dlfcn.h>

#include <initializer_list>
#endif

namespace engine {

namespace {
/// In sanitizer builds, keeps Mesa's EGL driver loaded to the end of the process: SDL unloads
/// it when video stops, and the leak check at exit could then not name the system libraries
/// behind the driver's one-off allocations (scripts/lsan.supp suppresses those by name).
void keep_gl_driver_loaded() {
#if defined(PG_SANITIZE)
    for (const char* lib :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
#endif
}

/// Starts SDL's video for one window. Offscreen overrides any driver asked for in the
/// environment, for this start only: the hint is reset at once.
void start_video(bool offscreen) {
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc != 0) throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
}
}  // namespace

Window::Window(const WindowConfig& config) : offscreen_(config.offscreen) {
    keep_gl_driver_loaded();
    start_video(config.offscreen);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.size.x, config.size.y, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot make an OpenGL 3.3 context: " + why);
    }
    if (!offscreen_) SDL_GL_SetSwapInterval(1);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::make_current() const {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::swap() const {
    SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace engine
