#pragma once
#include <string>
#include <vector>

namespace engine {
class Catalog;
}

namespace shell {

/// Registers, under "wav/" + name, the synthesised sounds that several games play.
void register_common_sounds(engine::Catalog& catalog);

/// The names register_common_sounds registers, in its order.
std::vector<std::string> common_sound_names();

}  // namespace shell
