// What the board shows at 1280 x 720 in each language, measured with the board's own font:
// the square names, the held cards, the dialogs and what flies over them.
#include <memory>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/board/city/c_game_8_city_paper.hpp"
#include "games/board/city/city_layout.hpp"
#include "shell/text/text_lookup.hpp"
#include "tests/games/city/city_fixture.hpp"

namespace city_testing {
namespace {

// Each string is used twice: as the stored "lang" setting the scene opens with and as the language
// handed to shell::text_for for the expected text, so an entry must suit both.
constexpr const char* kLanguages[] = {"Korean", "English", "Japanese"};

// Adds to the city fixture a font the test opens for itself, so a text's size can be worked out
// from its string and font size and compared with the room the board gives it.
class CityLooks : public CityTest {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so need() and expect_fits() may
        // dereference font_ without a check.
        font_ = engine::Font::open(log_);
        ASSERT_TRUE(font_) << "install fonts-noto-cjk";
    }
    /// Scene "8" in a language.
    void start_in(const std::string& lang, int players = 2) {
        // The scene opens twice: the first opening gives a device whose settings can be written,
        // the second runs with the language already stored.
        start(players);
        device().settings().set_string("lang", lang);
        device().open_scene("8");
        step();
    }
    glm::vec2 need(const std::string& text, float size) {
        return engine::measure_text(*font_, text, size);
    }
    /// Whether a widget's text, wrapped as it is drawn, lies whole inside its rectangle with no
    /// word broken, at a size of at least `least`.
    void expect_fits(const engine::Object* o, float least) {
        // A failed ASSERT here leaves only this helper; the calling test goes on with its next
        // check.
        ASSERT_TRUE(o);
        const auto& t = *o->get_component<engine::ui::Text>();
        SCOPED_TRACE(o->name() + ": " + t.text);
        const glm::vec2 box = o->get_component<engine::ui::RectTransform>()->size();
        engine::TextStyle style;
        style.size = t.font_size;
        style.wrap = t.wrap;
        const engine::TextLayout layout = engine::layout_text(*font_, t.text, box, style);
        // Every line counts as one font size high: three lines at 18 need a box at least 54 high.
        EXPECT_LE(static_cast<float>(layout.line_count) * t.font_size, box.y);
        std::istringstream words(t.text);
        // Only words starting with an ASCII byte are measured, as Korean and Japanese text may
        // wrap between characters. The cast matters: where char is signed, UTF-8 lead bytes would
        // be negative and pass as ASCII.
        for (std::string w; words >> w;)
            if (static_cast<unsigned char>(w[0]) < 0x80) {
                EXPECT_LE(need(w, t.font_size).x, box.x) << w;
            }
        EXPECT_GE(t.font_size, least);
    }

    // Declared before font_, so it is destroyed after the font that was opened with it.
    engine::Log log_;
    std::unique_ptr<engine::Font> font_;
};

TEST_F(CityLooks, EverySquareNameReadsWholeInsideItsBandInEveryLanguage) {
    using games::city::kNameBand;
    using games::city::kSquareSize;
    // A line no lower than 11 pixels at 1280 x 720 (a world unit is about 107 pixels there).
    constexpr float kLegible = 0.1f;
    for (const char* lang : kLanguages) {
        start_in(lang);
        for (int i = 0; i < 28; ++i) {
            const engine::Object* name =
                game().g_pans[static_cast<std::size_t>(i)]->find_child("te_name");
            ASSERT_TRUE(name);
            const auto& label = *name->get_component<engine::TextMesh>();
            SCOPED_TRACE(std::string(lang) + " square " + std::to_string(i) + " " + label.text);
            // character_size is in world units, so the measured room compares directly with the
            // square's dimensions.
            const glm::vec2 room = need(label.text, label.character_size);
            EXPECT_LE(room.x, kSquareSize * 0.92f) << "wider than the square";
            EXPECT_GE(label.character_size, kLegible);
            // The lines lie in the band along the outer edge, clear of the picture.
            const float middle = name->transform().local_position().z;
            // The text is taken to reach half its height to either side of its local z; the outer
            // edge lies at kSquareSize / 2 and the band runs inwards from there.
            EXPECT_LE(middle + room.y / 2, kSquareSize / 2);
            EXPECT_GE(middle - room.y / 2, kSquareSize / 2 - kNameBand);
            // Nothing of the name is lost or cut inside a word.
            std::string joined = label.text;
            for (char& c : joined)
                if (c == '\n') c = ' ';
            // With breaks and spaces dropped on both sides, "A\nB" on the board matches a stored
            // "A B".
            std::string plain = square(i).st_name, plain_joined = joined;
            std::erase(plain, ' ');
            std::erase(plain_joined, ' ');
            EXPECT_EQ(plain_joined, plain);
        }
    }
}

TEST_F(CityLooks, SeatPanelsNameTheSeatInTheLanguage) {
    for (const char* lang : kLanguages) {
        start_in(lang, 4);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(text(scene().find("Canvas/g_" + std::to_string(seat) + "/te_player")),
                      std::to_string(seat + 1) + " " + shell::text_for("PLAYER", lang))
                << lang;
    }
}

TEST_F(CityLooks, HeldCardsShowTheirTitleReadablyAndATapShowsTheWholeCard) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        start_in(lang);
        begin();
        // Cards go in by number, so slot k holds card k; the content lookup below relies on that.
        for (int card : {0, 1, 2})
            panel(0).f_get_golden(card);
        for (int k = 0; k < 3; ++k)
            expect_fits(scene().find("Canvas/g_0/im_golden" + std::to_string(k) + "/te_title"), 15);
        // The pointer is taken while the view is inactive and kept through all the taps, so the
        // view has to be switched on and off rather than rebuilt.
        engine::Object* view = scene().find("Canvas/g_0")->find_child("g_golden_view");
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->active_self());
        for (int k = 0; k < 3; ++k) {
            // The second and third taps come while the view still shows the previous card, so its
            // text must be replaced in place.
            click_widget(scene().find("Canvas/g_0/im_golden" + std::to_string(k)));
            ASSERT_TRUE(view->active_self());
            EXPECT_EQ(text(view->find_child("te_info")),
                      shell::text_for("golden_content_" + std::to_string(k), lang));
            expect_fits(view->find_child("te_title"), 20);
            expect_fits(view->find_child("te_info"), 18);
        }
        // Four seconds at 60 frames a second.
        step(4 * 60);
        EXPECT_FALSE(view->active_self()) << "it goes after a few seconds";
    }
}

TEST_F(CityLooks, TheGoldenKeyCardTurnsWithTheDialogsForPlayersThreeAndFour) {
    for (int upright : {0, 1}) {
        SCOPED_TRACE(upright ? "upright" : "turned across");
        start(4, 1, {{"city4", upright}});
        begin();
        // Seat 1 comes last, so with the option at 0 the card must also turn back after lying
        // across for seat 3.
        for (int seat : {0, 2, 3, 1}) {
            pass_to(seat);
            walk_to(4);
            ASSERT_EQ(phase(), "golden_hiden");
            // Half a turn may read as 180 or -180 degrees, hence the absolute value below.
            const float z = game().g_golden->transform().local_euler_angles().z;
            const bool across = upright == 0 && seat >= 2;
            EXPECT_NEAR(std::abs(z), across ? 180.0f : 0.0f, 0.5f) << "seat " << seat;
            game().f_press_cheat0();
            step();
            // The turn was passed with the card unread, so the card is put away by hand before the
            // next seat walks.
            if (game().g_golden) game().g_golden->set_active(false);
        }
    }
}

TEST_F(CityLooks, AFreeCityThePlayerCannotPayOffersThePass) {
    start(2);
    begin();
    // Set before the walk, because the dialog makes its first choice of levels on arrival.
    panel(0).in_money = 100000;
    walk(1);
    ASSERT_EQ(phase(), "check_pan");
    EXPECT_FALSE(level_selected(0)) << "the land it cannot pay is not chosen for it";
    EXPECT_EQ(text(city("bu_ok")), "Pass");
    // With no level chosen this OK declines the purchase: the turn moves to seat 1 and the owner
    // stays -1, nobody.
    city_ok();
    wait_for("dice", 60);
    EXPECT_EQ(turn(), 1);
    EXPECT_EQ(square(1).in_owner, -1);
}

TEST_F(CityLooks, BanknotesFlyBeneathTheDialogs) {
    start(2);
    begin();
    // A salary's flight while the throw's result shows.
    throw_dice();
    ASSERT_EQ(phase(), "show_dice");
    game().f_move_paper_simple(500000, true);
    // Far enough into the flight for notes to exist, and not so long that they are gone.
    step(20);
    engine::Object* canvas = scene().find("Canvas");
    // Among siblings the later one is drawn on top, so a note must have a lower index than the
    // dialogs' parent.
    const std::size_t dialogs = scene().find("Canvas/g_info")->sibling_index();
    int notes = 0;
    for (std::size_t i = 0; i < canvas->child_count(); ++i) {
        const engine::Object* o = canvas->child(i);
        if (!o->get_component<games::city::c_game_8_city_paper>()) continue;
        ++notes;
        EXPECT_LT(o->sibling_index(), dialogs) << "a note drawn over the dialog";
    }
    // Without a single note the loop would check nothing and the test would pass idly.
    EXPECT_GT(notes, 0);
}

}  // namespace
}  // namespace city_testing
