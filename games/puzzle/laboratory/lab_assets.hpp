#pragma once

namespace engine {
class Catalog;
}

namespace games::laboratory {

/// The arrows above the tubes and the names their sprites read back as.
inline constexpr const char* kArrowDownSprite = "texture/ui/arrow_down";
inline constexpr const char* kArrowRotateSprite = "texture/ui/arrow_rotate";
inline constexpr const char* kArrowDownName = "arrow_down";
inline constexpr const char* kArrowRotateName = "arrow_rotate";
/// The glass tube (mouth up), a ball and its selection ring (white: their images tint them).
inline constexpr const char* kTubeSprite = "texture/11/tube";
inline constexpr const char* kBallSprite = "texture/11/ball";
inline constexpr const char* kRingSprite = "texture/11/ring";
/// The mark shown while the players get ready.
inline constexpr const char* kReadySprite = "texture/11/ready";
/// The target's flash and the animator controller that plays it once.
inline constexpr const char* kFlashSprite = "texture/11/flash";
inline constexpr const char* kFlashController = "animation/11/sample_uifx";
/// Seconds the flash plays.
inline constexpr float kFlashSeconds = 0.6f;

/// The pour pictures under a panel's "group": "hori_tube_" + the tube poured into + 1 when
/// the pour comes from its right, else 0.
inline constexpr const char* kPourPictures[] = {"hori_tube_01", "hori_tube_10", "hori_tube_11",
                                                "hori_tube_20"};

/// Registers the laboratory's pictures and the flash's controller.
void add_lab_assets(engine::Catalog& catalog);

}  // namespace games::laboratory
