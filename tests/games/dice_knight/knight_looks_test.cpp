// What the dice-knight board shows at 1280 x 720, drawn offscreen: the start options' captions,
// the on/off toggles, the panels of knights out of the game and of the winner, the level labels
// in fights and the portal's OK.
#include "engine/core/camera.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/games/dice_knight/knight_fixture.hpp"

namespace knight_testing {
namespace {

// Draws the board offscreen and checks what a player would see, partly by reading pixels and
// partly by asking widgets and the camera for their state. SetUp only sets the offscreen flag, so
// each test opens the game itself through open or start. box_of turns a widget's corners into a
// screen rectangle, which green_pixels scans for ink and the portal test compares with the
// projected squares. The remaining tests read text, frames and transforms from the components, and
// their captures are not inspected.
class DiceKnightLooks : public KnightTest {
  protected:
    void SetUp() override { offscreen_ = true; }
    /// A widget's rectangle on the screen.
    static std::pair<glm::vec2, glm::vec2> box_of(const engine::Object& o) {
        const auto c = o.get_component<engine::ui::RectTransform>()->screen_corners();
        // Both ends start at a real corner, so the result does not depend on the corners' order,
        // and a turned widget gets the upright box around it.
        glm::vec2 lo = c[0], hi = c[0];
        for (glm::vec2 p : c) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo, hi};
    }
    /// Pixels inside a widget's rectangle that are clearly green (the check mark's ink).
    int green_pixels(const engine::Image& frame, const engine::Object& o) {
        const auto [lo, hi] = box_of(o);
        int n = 0;
        // Starts one pixel in and stops before the truncated far edge, which keeps border pixels
        // out: a box from 100.4 to 120.7 is read from 101 to 119.
        for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x) {
                const glm::ivec4 p = testing_support::pixel(frame, x, y);
                // Green must lead both red and blue by more than 40, so (60, 150, 60) counts while
                // a pale (200, 220, 200) does not.
                if (p.y > 100 && p.y > p.x + 40 && p.y > p.z + 40) ++n;
            }
        return n;
    }
};

// The weights add up to 1, so white gives 1.0 and pure green only 0.59, under the 0.7 asked of the
// captions. Alpha is ignored.
float luminance(glm::vec4 c) {
    return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
}

TEST_F(DiceKnightLooks, TheStartOptionsCaptionsAreLightOnTheDimmedBoard) {
    open(4);
    step(2);
    capture("knight_options");
    for (const char* path :
         {"Canvas/g_start_option/to_ui/Label", "Canvas/g_start_option/g_dragonlevel/Text"}) {
        const engine::Object* o = scene().find(path);
        ASSERT_TRUE(o) << path;
        EXPECT_GT(luminance(o->get_component<engine::ui::Text>()->color), 0.7f) << path;
    }
}

TEST_F(DiceKnightLooks, TogglesShowACheckMarkWhenOnAndNoneWhenOff) {
    // With two players the rotate toggle is scaled to nothing, so a larger game is needed to see
    // it.
    open(4);
    step(2);
    engine::Object* rotate = scene().find("Canvas/g_start_option/to_ui");
    engine::Object* box = rotate->find_child("Background");
    EXPECT_EQ(green_pixels(capture(), *box), 0) << "off shows a mark";
    click_widget(rotate);
    step();
    EXPECT_GT(green_pixels(capture(), *box), 20) << "on shows no mark";
    click_widget(scene().find("Canvas/g_start_option/bu_start"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    click_widget(scene().find("Canvas/g_intro/Button"));
    // Auto potion, on from the start.
    engine::Object* autolife = knight(0).ui->find_child("t_autolife");
    ASSERT_TRUE(autolife->get_component<engine::ui::Toggle>()->is_on());
    step(2);
    EXPECT_GT(green_pixels(capture("knight_board"), *autolife->find_child("Background")), 20);
}

TEST_F(DiceKnightLooks, AnOutKnightsPanelIsNotFramedAndTheWinnersIs) {
    start(3);
    // The knight on turn goes out: its panel loses the frame of the turn.
    knight(0).F_die();
    step(60);
    const auto framed = [&](int seat) {
        return knight(seat).ui->find_child("im_edge")->active_self();
    };
    // A hidden label counts as empty, whatever text it still holds.
    const auto state = [&](int seat) {
        const engine::Object* o = knight(seat).ui->find_child("te_state");
        return o->active_self() ? o->get_component<engine::ui::Text>()->text : std::string();
    };
    EXPECT_FALSE(framed(0));
    EXPECT_EQ(state(0), "OUT");
    capture("knight_out");
    // The second knight out of three leaves only seat 1, which ends the game.
    knight(2).F_die();
    step(4 * 60);
    ASSERT_EQ(phase(), "GameEnd");
    EXPECT_TRUE(framed(1));
    EXPECT_EQ(state(1), "WIN!");
    for (int seat : {0, 2}) {
        EXPECT_FALSE(framed(seat)) << seat;
        EXPECT_EQ(state(seat), "OUT") << seat;
    }
    capture("knight_end");
}

TEST_F(DiceKnightLooks, TheKnightsLevelInAFightFacesTheCameraAtAReadableSize) {
    start();
    fly_to(1);
    ASSERT_EQ(phase(), "FightMonster?");
    ok();
    step_until("0");
    step(30);
    capture("knight_fight");
    engine::Object* label = current().g_level.get();
    ASSERT_TRUE(label && label->active_in_hierarchy());
    auto* cam = engine::Camera::main(scene());
    const glm::vec3 facing = label->transform().rotation() * glm::vec3(0, 0, 1);
    // A dot product of 0.99 allows a tilt of about 8 degrees from the camera's view direction.
    EXPECT_GT(glm::dot(facing, cam->transform().forward()), 0.99f) << "slanted";
    const float line = label->get_component<engine::TextMesh>()->character_size *
                       label->transform().lossy_scale().y;
    const glm::vec3 at = label->transform().position();
    const glm::ivec2 screen = device().screen_size();
    // Projects the label's position and a point one line height along the camera's own up, so the
    // distance is the line's height in pixels at the label's depth, without foreshortening.
    const float pixels = glm::distance(
        glm::vec2(cam->world_to_screen_point(at, screen)),
        glm::vec2(cam->world_to_screen_point(at + cam->transform().up() * line, screen)));
    EXPECT_GE(pixels, 24) << "tiny";
}

TEST_F(DiceKnightLooks, ThePortalsOkCoversNoSquare) {
    start();
    fly_to(7);
    ASSERT_EQ(phase(), "Portal");
    ok();
    step(120);
    engine::Object* button = find("btn_portal");
    ASSERT_TRUE(button->active_self());
    capture("knight_portal");
    const auto [lo, hi] = box_of(*button);
    auto* cam = engine::Camera::main(scene());
    for (int k = 0; k < 28; ++k) {
        const glm::vec2 at = glm::vec2(cam->world_to_screen_point(
            game().g_pans[static_cast<std::size_t>(k)]->transform().position(),
            device().screen_size()));
        // The square's middle and a margin of a third of a square around it.
        const float margin = 20;
        // The button's box grows by the margin on each side, and a square is covered only when its
        // middle lies inside on both axes: a button from x 600 to 680 claims 580 to 700.
        const bool covered = at.x > lo.x - margin && at.x < hi.x + margin && at.y > lo.y - margin &&
                             at.y < hi.y + margin;
        EXPECT_FALSE(covered) << "square " << k << " at " << at.x << "," << at.y;
    }
}

}  // namespace
}  // namespace knight_testing
