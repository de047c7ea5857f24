#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
struct TextMesh;
}

namespace games::city {

// Resource paths of the city-trading scene.
inline constexpr const char* kCityPan = "prefab/8/pan0";
inline constexpr const char* kCornerPan = "prefab/8/pan1";
inline constexpr const char* kMalTemplate = "prefab/8/mal0";
inline constexpr const char* kPaperTemplate = "prefab/8/im_move_paper";
inline constexpr const char* kGoldenCardTexture = "texture/8/goldencard";
inline constexpr const char* kGoldenOpenTexture = "texture/8/goldencard_in";
/// A golden-key square: the key beside a band for the name, as on the cities.
inline constexpr const char* kGoldenSquareTexture = "texture/8/goldenpan";
inline constexpr const char* kBankTexture = "texture/8/pan0_0";

/// The two dice of a double, on the message dialog.
inline constexpr const char* kDoubleSprite = "texture/8/double";

/// The city dialog's picture of level k (0 land .. 3 hotel).
inline std::string level_sprite(int level) {
    return "texture/8/level" + std::to_string(level);
}
/// The picture of a square owned by a seat.
inline std::string owner_texture(int seat) {
    return std::string(kBankTexture) + "_" + std::to_string(seat);
}
/// The picture of a corner square (0, 7, 14, 21).
inline std::string corner_texture(int square) {
    return "texture/8/pan1_" + std::to_string(square);
}
/// The base's picture at a toll factor 1..5.
inline std::string bottom_texture(int in_x) {
    return "texture/8/pan_bottom" + std::to_string(in_x);
}
/// The material of a seat's piece.
inline std::string mal_material(int seat) {
    return "mesh/Materials/m_mal" + std::to_string(seat);
}

/// The material of a die (0 or 1).
inline std::string dice_material(int die) {
    return "mesh/Materials/m_dice" + std::to_string(die);
}

// Board geometry in world units: a 6 x 6 board at the origin, eight squares a side.
inline constexpr float kBoardHalf = 3;
inline constexpr float kSquareSize = 0.75f;
inline constexpr float kSquareHeight = 0.08f;
/// A die beyond the board's edge is put back this far from the middle.
inline constexpr float kDiceBack = 2.7f;
/// The dice fly the paths they would under the earth's gravity, this many times faster: the
/// gravity grows by its square and the push and the spin allowed by it. Under 9.81 a die of a
/// third of a unit drifts down as slowly as one of a third of a metre.
inline constexpr float kThrowPace = 1.41421356f;
inline constexpr float kGravity = 9.81f * kThrowPace * kThrowPace;
/// The push of a throw per unit of force.
inline constexpr float kThrowForce = 4000 * kThrowPace;
/// The dice's spin limit (radians per second), the engine's default of 7 at the faster pace.
inline constexpr float kDiceMaxSpin = 7 * kThrowPace;
/// The dice launchers' height over the board: a die's flight tops out at or above it.
inline constexpr float kLauncherHeight = 2;
/// The band along a square's outer edge that holds its name, on every square alike: its depth
/// from the edge, and the room a name may take in it (width, height) in world units.
inline constexpr float kNameBand = kSquareSize * 26 / 64;
inline constexpr glm::vec2 kNameRoom{kSquareSize * 0.86f, kNameBand - 0.03f};
/// The square's local z of the band's middle (the outer edge is at +kSquareSize / 2).
inline constexpr float kNameMiddle = kSquareSize / 2 - kNameBand / 2;
/// The seat colours: red, blue, yellow, green.
inline constexpr glm::vec4 kSeatColours[4] = {
    {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.92f, 1}, {0.97f, 0.8f, 0.15f, 1}, {0.2f, 0.7f, 0.3f, 1}};

/// Sets a square's 3D name so that it fits the name band whole: on one line or, where that
/// gives larger letters, on two (at a blank, or between East Asian characters where a line may
/// break), at the largest size up to the usual one that fits both ways.
void fit_square_name(engine::TextMesh& label, const std::string& name);

/// A line's width in line heights, estimated from the board's font on the safe side.
float estimated_line_width(std::string_view line);

}  // namespace games::city
