#include "app/catalog.hpp"

#include "assets/builtin.hpp"
#include "engine/core/scene.hpp"

namespace app {

namespace {
/// The menu scene's stand-in until the menu itself is registered: a camera and nothing else.
void build_main(engine::Scene& s) {
    auto& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
}
}  // namespace

std::shared_ptr<const engine::Catalog> game_catalog() {
    auto c = std::make_shared<engine::Catalog>();
    c->add_scene("main", build_main);
    assets::register_builtin(*c);
    return c;
}

}  // namespace app
