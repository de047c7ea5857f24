#pragma once
#include <string>

namespace engine {
class Catalog;
}

namespace games::quick_five {

/// A cube's side: 90 units, on cells 100 apart.
inline constexpr float kCubeSide = 90;
/// How far a push slides a cube, and how long it takes.
inline constexpr float kStep = 100;
inline constexpr float kSlideSeconds = 0.3f;

/// The cube's animation clips: the four slides and the rest.
inline constexpr const char* kClipNames[] = {"right", "left", "up", "down", "idle"};
/// The opening camera move and the blink of the outer ring.
inline constexpr const char* kOpeningController = "animation/10/opening";
inline constexpr const char* kBlinkController = "animation/10/blink";
inline constexpr const char* kArrowSprite = "texture/10/arrow";
inline constexpr const char* kRingSprite = "texture/10/ring";

/// The side picture of a tag ("0" blank, "1", "2"); two-player games take the "_" set.
inline std::string side_picture(const std::string& tag, int players) {
    return "texture/10/" + tag + (players == 2 ? "_" : "");
}

/// Registers quick five-in-a-row's pictures, clips, animations and sounds.
void add_quick_five_assets(engine::Catalog& catalog);

}  // namespace games::quick_five
