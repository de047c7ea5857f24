/*
 * Builds the fixed part of a card game's scene, a camera facing down with its texts and sound
 * sources and a separate light, and hands back the camera object.
 */
#include "games/cards/common/table_camera.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/light.hpp"
#include "shell/text/c_text.hpp"

namespace games::cards {

engine::Object& f_make_table_camera(engine::Scene& s, glm::vec3 position, glm::vec4 background,
                                    float ambient) {
    engine::Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position(position);
    cam.transform().set_euler_angles({90, 0, 0});
    auto& camera = cam.add_component<engine::Camera>();
    // Geometry is drawn only between 10 and 2000 units from the camera, so the height in
    // `position` has to keep the table in that range.
    camera.near_clip = 10;
    camera.far_clip = 2000;
    camera.background = background;
    cam.add_component<shell::c_text>();
    for (const char* name : {"as0", "as1", "as2"})
        s.create(name, &cam).add_component<engine::AudioSource>().play_on_awake = false;
    engine::Object& light = s.create("Directional Light");
    light.transform().set_euler_angles({70, -20, 0});
    light.add_component<engine::Light>().ambient = glm::vec3(ambient);
    return cam;
}

}  // namespace games::cards
