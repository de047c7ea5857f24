/*
 * Drives buttons, toggles, input fields, scrollbars and scroll lists through simulated pointer and
 * keyboard input, then checks their state and the callbacks they fire. Each test opens a canvas,
 * finds its widgets again by object name, queues input and steps frames so that the input is
 * handled before the result is read. Positions are screen points with y growing upward, and an
 * anchor of (0.5, 0.5) with no offset lands at (640, 360). The expected values follow from the
 * rectangles given to the builders, so moving or resizing a widget means reworking the points
 * clicked and the numbers compared.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/ui_fixture.hpp"

using namespace engine::ui;
using engine::Key;
using engine::Object;
using engine::Scene;
using T = engine::InputEvent::Type;

namespace {

class Widgets : public ui_testing::UiTest {};

/// Receives bound arguments the way a game's controller would.
struct Controller : engine::Behaviour<Controller> {
    // One entry per handler call, in call order, so a test can compare both the arguments and the
    // sequence.
    std::vector<std::string> calls;
    void f_press(int n) { calls.push_back("press " + std::to_string(n)); }
    void f_say(const std::string& s) { calls.push_back("say " + s); }
    // Null is an expected argument: it is what arrives once the bound object has been destroyed.
    void f_close(Object* o) { calls.push_back(o ? "close " + o->name() : "close none"); }
    void f_plain() { calls.push_back("plain"); }
    void f_toggled(bool on) { calls.push_back(on ? "on" : "off"); }
};

TEST_F(Widgets, ButtonsCallHandlersWithTheirBoundArguments) {
    open_ui([](Scene& s) {
        Canvas& c = add_canvas(s);
        Controller& ctl = s.create("ctl").add_component<Controller>();
        Object& panel = add_rect(c.object(), "g_panel").object();
        // Centred on (640, 360), so the clicks below hit its middle. The four handlers are
        // expected to run in the order they are added.
        Button& b = add_button(c.object(), "bu", "go", {{0.5f, 0.5f}, {0, 0}, {200, 100}});
        b.on_click.add(ctl, &Controller::f_press, 3);
        b.on_click.add(ctl, &Controller::f_say, "hi");
        b.on_click.add(ctl, &Controller::f_close, &panel);
        b.on_click.add(ctl, &Controller::f_plain);
    });
    auto& ctl = *find("ctl").get_component<Controller>();
    click({640, 360});
    EXPECT_EQ(ctl.calls, (std::vector<std::string>{"press 3", "say hi", "close g_panel", "plain"}));
    // Emptied so that the next click's entries start at index 0 again, which puts the f_close
    // entry at index 2.
    ctl.calls.clear();
    device().scene().destroy(find("g_panel"));
    step();
    click({640, 360});
    EXPECT_EQ(ctl.calls[2], "close none");  // a gone object arrives as none, not dangling
    ctl.calls.clear();
    // The component is destroyed here, not its object. The reference ctl must not be read after
    // this, so the last click has no expectation on calls and only has to get past the four
    // handlers.
    device().scene().destroy(ctl);
    step();
    click({640, 360});  // handlers of a gone component are skipped
}

TEST_F(Widgets, AToggleCallsItsHandlerOnClicksButNotOnChangesFromCode) {
    open_ui([](Scene& s) {
        Canvas& c = add_canvas(s);
        Controller& ctl = s.create("ctl").add_component<Controller>();
        Toggle& t =
            add_toggle(c.object(), "to_ui", "face to face", {{0.5f, 0.5f}, {0, 0}, {300, 60}});
        t.on_value_changed.add(ctl, &Controller::f_toggled);
    });
    auto& ctl = *find("ctl").get_component<Controller>();
    auto& t = *find("to_ui").get_component<Toggle>();
    auto& check = *find("to_ui").find_child("Background/Checkmark")->get_component<Image>();
    step();
    // The toggle starts on, so this is a real change. The check mark follows at once, without a
    // frame in between.
    t.set_is_on(false);
    EXPECT_FALSE(check.enabled());
    step();
    // Looked at after a further step, so a notification delivered a frame late would be caught
    // too.
    EXPECT_TRUE(ctl.calls.empty());
    // The toggle is 300 wide around x 640 and spans 490..790, so x 520 is 30 in from its left
    // edge.
    click({520, 360});  // on the box at the left
    EXPECT_TRUE(t.is_on());
    EXPECT_TRUE(check.enabled());
    click({640, 360});  // on the label: still the toggle
    EXPECT_EQ(ctl.calls, (std::vector<std::string>{"on", "off"}));
}

TEST_F(Widgets, AClonedToggleShowsItsOwnCheckMark) {
    open_ui([](Scene& s) {
        Canvas& c = add_canvas(s);
        add_toggle(c.object(), "t", "one", {{0.5f, 0.5f}, {0, 100}, {300, 60}});
    });
    Object& copy = device().scene().clone(find("t"));
    // Cloned from the clone while that one is still on, so it starts on as well. If a copy kept
    // pointing at the check mark of its source, switching it off would hide the wrong image, which
    // the checks on the other toggles would show.
    Object& copy_of_copy = device().scene().clone(copy);
    copy.get_component<Toggle>()->set_is_on(false);
    EXPECT_FALSE(copy.find_child("Background/Checkmark")->get_component<Image>()->enabled());
    EXPECT_TRUE(copy_of_copy.find_child("Background/Checkmark")->get_component<Image>()->enabled());
    copy_of_copy.get_component<Toggle>()->set_is_on(false);
    EXPECT_FALSE(
        copy_of_copy.find_child("Background/Checkmark")->get_component<Image>()->enabled());
    EXPECT_TRUE(find("t").find_child("Background/Checkmark")->get_component<Image>()->enabled());
}

// Holds one input field and, well apart from it, an image to click when a test wants the focus to
// leave. Finished edits collect in ended_.
class Fields : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        open_ui([this](Scene& s) {
            Canvas& c = add_canvas(s);
            field_ = &add_input_field(c.object(), "in_name", "nickname",
                                      {{0.5f, 0.5f}, {0, 100}, {300, 50}});
            field_->on_end_edit.add([this](const std::string& t) { ended_.push_back(t); });
            add_image(c.object(), "elsewhere", {{0.5f, 0.5f}, {0, -200}, {100, 100}});
        });
        // The typed text and the placeholder are separate child objects, looked up once the scene
        // is open.
        shown_ = find("in_name").find_child("Text")->get_component<Text>();
        hint_ = find("in_name").find_child("Placeholder")->get_component<Text>();
    }
    // The field sits 100 above the centre and is 50 high, so it covers y 435..485 and this hits
    // its middle.
    void focus() { click({640, 460}); }
    void key(Key k) {
        in().press_key(k);
        step(2);
    }
    InputField* field_ = nullptr;
    Text* shown_ = nullptr;
    Text* hint_ = nullptr;
    std::vector<std::string> ended_;
};

TEST_F(Fields, TypingGoesToTheFocusedFieldAndReturnEndsTheEdit) {
    // Typed with nothing focused: the text is dropped, not kept for the field that gains focus
    // later.
    in().type_text("ignored");
    step();
    EXPECT_EQ(field_->text(), "");
    focus();
    EXPECT_TRUE(field_->is_focused());
    in().type_text("덕");
    in().type_text("ab");
    step();
    EXPECT_EQ(field_->text(), "덕ab");
    EXPECT_EQ(shown_->text, "덕ab");
    EXPECT_FALSE(hint_->enabled());
    // The text is three code points, and two presses remove b and then a.
    key(Key::Backspace);
    key(Key::Backspace);
    EXPECT_EQ(field_->text(), "덕");  // whole code points go
    key(Key::Return);
    EXPECT_FALSE(field_->is_focused());
    EXPECT_EQ(ended_, std::vector<std::string>{"덕"});
    // Return took the focus away, so this press must leave the text alone.
    key(Key::Backspace);
    EXPECT_EQ(field_->text(), "덕");
}

TEST_F(Fields, LosingFocusEndsTheEditOnce) {
    focus();
    in().type_text("kim");
    step();
    // Lands on the image named elsewhere, centred 200 below the middle of the screen.
    click({640, 160});
    EXPECT_FALSE(field_->is_focused());
    click({50, 50});  // nothing there: no second end
    EXPECT_EQ(ended_, std::vector<std::string>{"kim"});
    focus();
    // One press for each letter of "kim", which stayed in the field after the edit ended.
    key(Key::Backspace);
    key(Key::Backspace);
    key(Key::Backspace);
    EXPECT_TRUE(hint_->enabled());  // empty again: the placeholder shows
}

TEST_F(Fields, TheLimitCountsCodePointsAndNumbersTakeDigitsOnly) {
    field_->character_limit = 3;
    focus();
    // Four code points of three UTF-8 bytes each; the first three are kept, so the limit is not a
    // byte count.
    in().type_text("가나다라");
    step();
    EXPECT_EQ(field_->text(), "가나다");
    // Clearing from code leaves the focus in place, so the next text arrives without another
    // click.
    field_->set_text("");
    field_->content_type = InputField::ContentType::IntegerNumber;
    // The minus is accepted in front, a is dropped, and 2 fills the limit of three, giving "-12".
    // Neither the point nor the 3 gets in.
    in().type_text("-1a2.3");
    step();
    EXPECT_EQ(field_->text(), "-12");
    // The limit also cuts text set from code.
    field_->set_text("12345");
    EXPECT_EQ(field_->text(), "123");
    EXPECT_EQ(ended_, std::vector<std::string>{});  // code changes end no edit
}

TEST_F(Widgets, AScrollbarFollowsThePointer) {
    std::vector<float> values;
    open_ui([&](Scene& s) {
        Canvas& c = add_canvas(s);
        c.match_width_or_height = 0;
        Scrollbar& bar = add_scrollbar(c.object(), "s_zoom", {{0.5f, 0.5f}, {0, 0}, {400, 40}});
        // A handle of 0.2 leaves 0.8 of the bar to travel, so its left anchor is 0.8 times the
        // value.
        bar.set_size(0.2f);
        bar.on_value_changed.add([&](float v) { values.push_back(v); });
    });
    auto& bar = *find("s_zoom").get_component<Scrollbar>();
    auto& handle = *find("s_zoom").find_child("Handle")->get_component<RectTransform>();
    // The bar spans x 440..840; the handle is 80 long, so its middle travels 480..800.
    mouse(T::MouseMove, {800, 360});
    mouse(T::MouseDown, {800, 360});
    step();
    EXPECT_NEAR(bar.value(), 1, 1e-5f);
    EXPECT_NEAR(handle.anchor_min.x, 0.8f, 1e-5f);
    // (640 - 480) / 320 = 0.5.
    mouse(T::MouseMove, {640, 360});
    step();
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);
    mouse(T::MouseMove, {100, 360});  // past the end
    mouse(T::MouseUp, {100, 360});
    step();
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);  // the up itself does not drag
    // One notification for reaching 1 and one for 0.5; the move and release past the end added
    // none.
    ASSERT_EQ(values.size(), 2u);
    bar.set_value(0.25f);
    EXPECT_EQ(values.size(), 3u);
    bar.set_value_without_notify(0.75f);
    EXPECT_EQ(values.size(), 3u);
    // The silent setter still moves the handle: its left edge is expected at x 680.
    EXPECT_NEAR(handle.screen_corners()[0].x, 440 + 0.75f * 0.8f * 400, 0.01f);
}

// A list whose content is five times as high as its viewport, linked to a vertical scrollbar.
// Position 1 is the top and 0 the bottom, with 800 of travel between them.
class ScrollList : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        open_ui([this](Scene& s) {
            Canvas& c = add_canvas(s);
            // A list 200 high at the centre (y 260..460) holding ten rows of 100.
            ScrollRect& list = add_scroll_list(c.object(), "Scroll View",
                                               {{0.5f, 0.5f}, {0, 0}, {300, 200}}, 1000);
            Object& content = *list.object().find_child("Viewport/Content");
            for (int i = 0; i < 10; ++i) {
                // Anchored to the content's top edge, so row i covers 100 * i to 100 * (i + 1)
                // below it.
                Button& row = add_button(content, std::to_string(i), "row",
                                         {{0.5f, 1}, {0, -50 - 100.0f * i}, {300, 100}});
                row.on_click.add([this, i] { clicks_.push_back(i); });
            }
            Scrollbar& bar = add_scrollbar(c.object(), "bar", {{0.5f, 0.5f}, {170, 0}, {20, 200}},
                                           Scrollbar::Direction::BottomToTop);
            list.vertical_scrollbar = &bar;
        });
        list_ = find("Scroll View").get_component<ScrollRect>();
        step();
    }
    // Presses, moves in four equal parts with a frame after each, then releases. The last move
    // already reaches the end point, so the release adds no distance.
    void drag(glm::vec2 from, glm::vec2 to) {
        mouse(T::MouseMove, from);
        mouse(T::MouseDown, from);
        step();
        for (int k = 1; k <= 4; ++k) {
            mouse(T::MouseMove, from + (to - from) * (k / 4.0f));
            step();
        }
        mouse(T::MouseUp, to);
        step();
    }
    ScrollRect* list_ = nullptr;
    std::vector<int> clicks_;
};

TEST_F(ScrollList, DraggingMovesTheContentWithinItsEdges) {
    EXPECT_NEAR(list_->normalized_position().y, 1, 1e-5f);  // starts at the top
    click({640, 410});
    EXPECT_EQ(clicks_, std::vector<int>{0});
    drag({640, 300}, {640, 500});             // push the rows up by 200
    EXPECT_EQ(clicks_, std::vector<int>{0});  // a drag is no click on the row under it
    // 200 of the 800 is used up: 1 - 200 / 800 = 0.75.
    EXPECT_NEAR(list_->normalized_position().y, 0.75f, 1e-4f);
    // This point is 50 below the viewport's top. With the content 200 higher it is 250 below the
    // content's top, which is row 2, where the same click hit row 0 before.
    click({640, 410});
    EXPECT_EQ(clicks_, (std::vector<int>{0, 2}));
    // Row 0 now lies above the viewport: masked, it takes no press even where it is.
    EXPECT_EQ(ui().widget_at(device().scene(), {640, 610}), nullptr);
    drag({640, 300}, {640, 2000});  // far past the bottom edge
    EXPECT_NEAR(list_->normalized_position().y, 0, 1e-4f);
    auto& bar = *find("bar").get_component<Scrollbar>();
    EXPECT_NEAR(bar.value(), 0, 1e-4f);
    // The handle shows the visible share of the content, 200 / 1000.
    EXPECT_NEAR(bar.size(), 0.2f, 1e-4f);
}

TEST_F(ScrollList, MovingItsScrollbarMovesTheContent) {
    auto& bar = *find("bar").get_component<Scrollbar>();
    // Works against the direction of the drag test: here the bar leads and the content follows, by
    // 0.5 * 800 = 400.
    bar.set_value(0.5f);
    step();
    EXPECT_NEAR(list_->normalized_position().y, 0.5f, 1e-4f);
    // Halfway: the content's top stands 400 above the viewport's top (y 460), so y 380 lies
    // 480 below the content's top, on row 4.
    click({640, 380});
    EXPECT_EQ(clicks_, std::vector<int>{4});
}

}  // namespace
