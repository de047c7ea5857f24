#pragma once
// Frames of a device opened with an offscreen renderer, as the tests of a scene's looks read
// them.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/device.hpp"
#include "engine/render/png.hpp"
#include "engine/render/render_system.hpp"

namespace testing_support {

/// The last frame drawn (the device needs a renderer: RuntimeOptions::Video::Offscreen). With
/// PARTYGAMES_SHOTS naming a folder, it is also written there as NAME.png to look at.
inline engine::Image capture(engine::Device& device, const std::string& name = "") {
    engine::Image frame = device.system<engine::RenderSystem>()->capture();
    if (const char* dir = std::getenv("PARTYGAMES_SHOTS"); dir && !name.empty())
        engine::write_png(std::filesystem::path(dir) / (name + ".png"), frame);
    return frame;
}

/// A pixel of a captured frame, 0..255, at a screen point (pixels, origin bottom left).
inline glm::ivec4 pixel(const engine::Image& frame, int x, int y) {
    const auto row = static_cast<std::size_t>(frame.height - 1 - y);
    const auto* p =
        &frame
             .rgba[(row * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace testing_support
