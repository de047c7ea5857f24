#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace games::yut {

/// A course: station numbers in walking order, ending in -1 (home). Pieces share the
/// controller's five tables and compare them by identity.
using Course = std::shared_ptr<const std::vector<int>>;

/// One piece of a player: in the panel, on the board, carried by another piece, or home.
struct yut_mal {
    /// The panel object while in the panel, the board piece after entering, none once home.
    engine::Ref<engine::Object> root;
    /// The board piece's hint child; none while in the panel, carried or home.
    engine::Ref<engine::Object> touch;
    /// The piece's object in its owner's panel ("mal" + number).
    engine::Ref<engine::Object> g_ui;
    /// The rest scale of root, restored after the selection animation.
    glm::vec3 v_scale{1};
    /// The course table the piece walks.
    Course course;
    /// In the panel.
    bool ui = true;
    /// Carried by another piece of its owner.
    bool parent = false;
    /// Index into course.
    int in_course_current = 0;
    /// How many pieces this one carries.
    int in_children = 0;

    /// A piece in its panel, made from the panel object "mal" + n.
    yut_mal(engine::Object& panel_object, Course main_ring);
    /// Back to the panel on the main ring, carrying nothing.
    void F_return_ui(const Course& main_ring);
    /// The station the piece stands on: 0 while in the panel.
    int station() const;
    /// Gone home: off the board and out of the panel.
    bool home() const { return !ui && !root; }
    /// On the board, not carried.
    bool free_on_board() const;
};

/// A result panel: seven result slots, two arrows and the choice hint.
struct yut_score {
    std::array<engine::Ref<engine::Object>, 7> im_scores;
    /// "pre" and "next".
    std::array<engine::Ref<engine::Object>, 2> g_arrows;
    engine::Ref<engine::Object> root;
    engine::Ref<engine::Object> touch;

    /// Made from the panel object; the arrows and the hint start hidden.
    explicit yut_score(engine::Object& panel);
};

/// A player's panel: turn highlight, dimming cover, hint, name, four pieces, four home markers.
struct yut_player {
    engine::Ref<engine::Object> root;
    engine::Ref<engine::Object> blink;
    engine::Ref<engine::Object> black;
    engine::Ref<engine::Object> touch;
    engine::Ref<engine::Object> name_text;
    std::vector<yut_mal> mals;
    std::array<engine::Ref<engine::Object>, 4> scores;
    std::shared_ptr<yut_score> score_pan;

    /// Made from the panel "g_" + seat; the highlight, hint and markers start hidden.
    yut_player(engine::Object& panel, std::shared_ptr<yut_score> result_panel, Course main_ring);
    /// Shows or hides the hints of the pieces on the board, and the panel's own hint while a
    /// piece is still in the panel.
    void f_show_touch(bool p);
    /// Home markers shown.
    int markers_shown() const;
};

}  // namespace games::yut
