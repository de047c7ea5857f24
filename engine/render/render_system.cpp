/*
 * Runs a frame from scene to window and owns the parts that do so. render draws the world and then
 * the screen layers into an offscreen target, copies that to the window, swaps, and only then
 * reads events. Quad sources and layers are found by type among the device's systems on each
 * frame, so they need no separate registration. The parts share the window's context, which is
 * made current before they use it.
 */
#include "engine/render/render_system.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/device.hpp"
#include "engine/render/font.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/glyph_atlas.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/sdl_input.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/world_quads.hpp"

namespace engine {

RenderSystem::RenderSystem(Device& device, const WindowConfig& config)
    : device_(device),
      window_(std::make_unique<Window>(config)),
      font_(Font::open(device.log())),
      textures_(std::make_unique<TextureCache>()),
      atlas_(font_ ? std::make_unique<GlyphAtlas>(*font_) : nullptr),
      input_(std::make_unique<SdlInput>()) {
    // The scene renderer and painter create GL objects in their constructors, so the context has
    // to be current first.
    window_->make_current();
    scene_renderer_ = std::make_unique<SceneRenderer>(*textures_, font_.get(), atlas_.get());
    painter_ = std::make_unique<GlPainter>(*textures_, font_.get(), atlas_.get());
    target_ = std::make_unique<RenderTarget>();
    target_->resize(window_->drawable_size());
    device_.set_screen_size(window_->drawable_size());
    device_.log().info(std::string("renderer: ") +
                       reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

RenderSystem::~RenderSystem() {
    // The GL objects go with this window's context current.
    window_->make_current();
    target_.reset();
    painter_.reset();
    scene_renderer_.reset();
    atlas_.reset();
    textures_.reset();
}

Painter& RenderSystem::painter() {
    return *painter_;
}

void RenderSystem::render(Scene& scene) {
    window_->make_current();
    glm::ivec2 size = window_->drawable_size();
    // The window may have changed size, so the target follows before anything is drawn into it.
    target_->resize(size);
    device_.set_screen_size(size);
    target_->bind();
    std::vector<WorldQuadSource*> quad_sources;
    for (auto& s : device_.systems())
        if (auto* q = dynamic_cast<WorldQuadSource*>(s.get())) quad_sources.push_back(q);
    scene_renderer_->draw(scene, size, quad_sources);
    draw_screen_layers(scene, size);
    draw_calls_ = scene_renderer_->draw_calls() + painter_->draw_calls();
    target_->present();
    window_->swap();
    textures_->end_frame();
    poll_events();
}

void RenderSystem::draw_screen_layers(Scene& scene, glm::ivec2 size) {
    std::vector<ScreenLayer*> layers;
    for (auto& s : device_.systems())
        if (auto* l = dynamic_cast<ScreenLayer*>(s.get())) layers.push_back(l);
    // Stable, so layers with equal layer_order keep the order of the device's systems.
    std::stable_sort(layers.begin(), layers.end(), [](ScreenLayer* a, ScreenLayer* b) {
        return a->layer_order() < b->layer_order();
    });
    painter_->begin(size);
    for (ScreenLayer* l : layers)
        l->draw(scene, *painter_);
    painter_->end();
}

Image RenderSystem::capture() {
    window_->make_current();
    // Reads the offscreen target, whose pixels outlast the swap, unlike the window's back buffer.
    return target_->read();
}

void RenderSystem::poll_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            device_.request_quit();
            continue;
        }
        // Both sizes are passed because they can differ on high-density displays.
        for (InputEvent& ev : input_->translate(e, window_->size(), window_->drawable_size()))
            device_.input().push(std::move(ev));
    }
}

}  // namespace engine
