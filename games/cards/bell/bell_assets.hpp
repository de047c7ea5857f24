#pragma once

namespace engine {
class Catalog;
}

namespace games::bell {

/// Registers the tables, the card and the die with their pictures, and dice bell's sounds.
void add_bell_assets(engine::Catalog& c);

}  // namespace games::bell
