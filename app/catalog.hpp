#pragma once
#include <memory>

#include "engine/core/resources.hpp"

namespace app {

/// Every scene, template and resource of the game, registered once for the whole process.
std::shared_ptr<const engine::Catalog> game_catalog();

}  // namespace app
