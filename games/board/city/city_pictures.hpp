#pragma once
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace games::city {

// The city-trading pictures, drawn by code.

/// A square's top: a band in the owner's colour (seat -1: the bank's grey) on the outer edge.
std::shared_ptr<const engine::Sprite> square_picture(const std::string& name, int seat);
/// A corner's top with its sign: 0 the start arrow, 7 a UFO, 14 lotto balls, 21 a palm island.
std::shared_ptr<const engine::Sprite> corner_picture(const std::string& name, int square);
/// The golden key's back (a key on gold) and its face (cream with a gold frame).
std::shared_ptr<const engine::Sprite> golden_back_picture(const std::string& name);
std::shared_ptr<const engine::Sprite> golden_face_picture(const std::string& name);
/// A golden-key square: gold, a key, and the name band along the outer edge.
std::shared_ptr<const engine::Sprite> golden_square_picture(const std::string& name);
/// The base of the board with the toll factor in its middle (x1 .. x5).
std::shared_ptr<const engine::Sprite> bottom_picture(const std::string& name, int factor);
/// A banknote.
std::shared_ptr<const engine::Sprite> paper_picture(const std::string& name);
/// The pictures of the four levels: land, villa, building, hotel.
std::shared_ptr<const engine::Sprite> level_picture(const std::string& name, int level);
/// Two dice showing the same face: the double.
std::shared_ptr<const engine::Sprite> double_picture(const std::string& name);

}  // namespace games::city
