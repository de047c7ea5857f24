#pragma once

namespace engine {
class Scene;
}

namespace games::table_baseball {

/// The table: the field with its lines, bases and pockets, the trigger zones, the fences, the
/// two stadium sets "stadium1" and "stadium2", the base markers "p_runner0".."p_runner2".
void build_field(engine::Scene& s);

}  // namespace games::table_baseball
