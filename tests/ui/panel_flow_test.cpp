/*
 * Walks one player session through a small options panel, from opening it to closing it.
 * build_options makes the widgets and binds their events to an Options component; the test then
 * sends taps, typing and finger moves at screen points and checks the values the handlers stored.
 * The steps share one scene, so each depends on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.hpp"

using namespace engine::ui;
using engine::Key;
using engine::Object;
using engine::Scene;
using T = engine::InputEvent::Type;

namespace {

/// A game's options controller, bound to its panel's widgets the way a scene builder does it.
struct Options : engine::Behaviour<Options> {
    Object* g_option = nullptr;
    Text* te_title = nullptr;
    bool bo_chat = true;
    std::string st_nick;
    float fl_zoom = 0.5f;

    void F_press_show(Object* o) {
        if (o) o->set_active(true);
    }
    void F_press_close(Object* o) {
        if (o) o->set_active(false);
    }
    void f_chat(bool on) { bo_chat = on; }
    void f_nick(const std::string& s) {
        st_nick = s;
        // te_title is used without a null check, so the builder sets it before it binds this
        // handler.
        te_title->text = "Hello " + s;
    }
    void f_change_zoom(float v) { fl_zoom = v; }
};

void build_options(Scene& s) {
    Canvas& canvas = add_canvas(s);
    Options& ctl = canvas.object().add_component<Options>();
    Image& panel = add_image(canvas.object(), "g_option", {{0.5f, 0.5f}, {0, 0}, {600, 500}});
    ctl.g_option = &panel.object();
    ctl.te_title =
        &add_text(panel.object(), "te_title", "Options", {{0.5f, 1}, {0, -30}, {500, 40}});
    Toggle& chat = add_toggle(panel.object(), "t_chat", "Chat", {{0.5f, 1}, {0, -100}, {300, 50}});
    chat.on_value_changed.add(ctl, &Options::f_chat);
    InputField& nick =
        add_input_field(panel.object(), "in_nick", "Nickname", {{0.5f, 1}, {0, -180}, {400, 50}});
    nick.character_limit = 8;
    nick.on_end_edit.add(ctl, &Options::f_nick);
    Scrollbar& zoom = add_scrollbar(panel.object(), "s_zoom", {{0.5f, 1}, {0, -260}, {400, 30}});
    // Matches fl_zoom's starting value without calling a handler, so controller and bar agree from
    // the start.
    zoom.set_value_without_notify(0.5f);
    zoom.on_value_changed.add(ctl, &Options::f_change_zoom);
    add_button(panel.object(), "bu_close", "X", {{1, 1}, {-30, -30}, {50, 50}})
        .on_click.add(ctl, &Options::F_press_close, &panel.object());
    add_button(canvas.object(), "bu_option", "Options", {{0, 0}, {100, 50}, {160, 60}})
        .on_click.add(ctl, &Options::F_press_show, &panel.object());
    // Hidden last, once everything is bound; the option button is outside the panel, so it stays
    // reachable.
    panel.object().set_active(false);
}

class PanelFlow : public ui_testing::UiTest {
  protected:
    void tap(glm::vec2 at) {
        in().tap(at);
        // One frame for the press and one for the release.
        step(2);
    }
};

TEST_F(PanelFlow, APlayerOpensThePanelAndUsesEveryWidget) {
    open_ui(build_options);
    Options& ctl = *find("Canvas").get_component<Options>();
    // The panel spans x 340..940 and y 110..610 while it is shown.
    tap({640, 490});  // where the toggle will be: the panel is hidden, nothing happens
    EXPECT_TRUE(ctl.bo_chat);
    tap({100, 50});
    ASSERT_TRUE(ctl.g_option->active_self());

    tap({500, 510});  // the toggle's box
    EXPECT_FALSE(ctl.bo_chat);

    tap({640, 430});  // the field
    // Ten characters are typed and the limit is 8, counted in characters: the three Korean ones
    // alone take nine bytes in UTF-8.
    in().type_text("김철수abcdefg");
    step();
    in().press_key(Key::Return);
    step(2);
    EXPECT_EQ(ctl.st_nick, "김철수abcde");
    EXPECT_EQ(ctl.te_title->text, "Hello 김철수abcde");

    finger(T::TouchDown, 3, {640, 355});  // the bar's middle, then along to its right end
    step();
    finger(T::TouchMove, 3, {840, 355});
    step();
    finger(T::TouchUp, 3, {840, 355});
    step();
    EXPECT_NEAR(ctl.fl_zoom, 1, 1e-5f);

    tap({910, 580});  // close
    EXPECT_FALSE(ctl.g_option->active_self());
    // The toggle's place again, now with the panel closed; a tap that reached it would turn
    // bo_chat back to true.
    tap({500, 510});
    EXPECT_FALSE(ctl.bo_chat);
}

}  // namespace
