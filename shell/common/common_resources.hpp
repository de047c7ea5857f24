#pragma once

namespace engine {
class Catalog;
}

namespace shell {

/// Registers what the shared helpers load in every scene: the item pop's animator controller
/// "animation/itemlife" (a swell to 1.6 times its size while fading out, half a second).
void register_common_resources(engine::Catalog& catalog);

}  // namespace shell
