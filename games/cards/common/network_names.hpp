#pragma once

namespace engine {
class Object;
}

namespace games::cards {

/// The two players' nicknames of a network game, "name0" at the bottom edge and "name1" at the
/// top edge turned to its seat, under "g_network_names" on the canvas; answers that object.
engine::Object& f_add_network_names(engine::Object& canvas);

}  // namespace games::cards
