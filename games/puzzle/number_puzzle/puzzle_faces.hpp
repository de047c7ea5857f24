#pragma once
#include <memory>

#include "engine/ui/painter.hpp"

namespace games::number_puzzle {

/// The faces a panel's tiles can show, each one 4 x 4 sheet whose sixteenth at column c and
/// row r (from the top) belongs to tile 4 r + c.
inline constexpr int kFaces = 6;
/// The face of plain numbers.
inline constexpr int kNumbersFace = 5;
/// Pixels on a side of a face.
inline constexpr int kFaceSize = 256;

/// Face i drawn by code: 0 a sunset over hills, 1 a duck on a pond, 2 a flower meadow, 3 a
/// house with a tree, 4 fish under the sea, 5 the numbers 1 to 16.
std::shared_ptr<const engine::Image> draw_face(int i);

}  // namespace games::number_puzzle
