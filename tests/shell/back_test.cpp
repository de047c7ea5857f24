#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/ui/builders.hpp"
#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/back/network_seams.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace engine;
using shell::c_ui_back;
using shell::c_ui_returnmenu;

namespace {

/// Stands in for the chat bubble: its button opens and closes the sample list at once.
struct FakeChat : Behaviour<FakeChat>, shell::ChatSampleList {
    int presses = 0;
    void F_press_chat() override {
        ++presses;
        Transform& t = object().find_child("g_hide/g_chat_sample_list")->transform();
        t.set_local_scale({1, 1 - t.local_scale().y, 1});
    }
};

/// What the stand-in network object did; kept by the test, as the scene may be gone.
struct QuitLog {
    int quits = 0;
    bool asked_for_main = false;
};

/// Stands in for the network-play object: its leave takes a few frames, then loads the menu.
struct FakeNetwork : Behaviour<FakeNetwork>, shell::NetworkExit {
    bool bo_ai = false;
    QuitLog* log = nullptr;
    bool is_ai_game() const override { return bo_ai; }
    Routine IE_quit_game(bool main) override {
        ++log->quits;
        log->asked_for_main = main;
        co_await next_frame();
        co_await next_frame();
        if (main) device().load_scene("main");
    }
};

/// The board of a game that reads the mouse and the touches itself, as the games do.
struct BoardReader : Behaviour<BoardReader> {
    int presses = 0, releases = 0;
    void update() override {
        const Input& in = input();
        presses += in.get_mouse_button_down(0) + in.get_mouse_button_down(2);
        releases += in.get_mouse_button_up(0) + in.get_mouse_button_up(2);
        for (const Touch& t : in.touches()) {
            presses += t.phase == TouchPhase::Began;
            releases += t.phase == TouchPhase::Ended;
        }
    }
};

/// A game scene with the back dialog and the return button, and the network object of a
/// networked game, switched on when the test plays online.
void build_game(Scene& s, bool online) {
    Object& cam = s.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.add_component<Camera>();
    auto& canvas = ui::add_canvas(s);
    shell::add_return_button(canvas);
    shell::add_back_dialog(canvas);
    Object& net = s.create("g_network");
    net.add_component<FakeChat>();
    net.add_component<FakeNetwork>();
    Object& hide = s.create("g_hide", &net);
    s.create("g_chat_sample_list", &hide).transform().set_local_scale({1, 0, 1});
    net.set_active(online);
    s.create("board").add_component<BoardReader>();
    // A layer drawn above the dialog's canvas, as a network overlay is, with a button on it.
    auto& top = ui::add_canvas(s, "Canvas_top");
    top.sort_order = 5;
    ui::add_button(top.object(), "bu_top", "chat", {{0, 1}, {200, -120}, {160, 80}});
}

class BackTest : public ui_testing::UiTest {
  protected:
    // Screen points of the dialog's buttons and of the return button on a 1280x720 screen.
    static constexpr glm::vec2 kOk{500, 280}, kCancel{780, 280}, kReturn{640, 130};

    void SetUp() override {
        also_register([](Catalog& c) { c.add_scene("main", [](Scene& s) { s.create("menu"); }); });
    }
    void open_game(bool online = false, const char* lang = "English") {
        open_ui([online](Scene& s) { build_game(s, online); });
        quit_log_ = {};
        network().get_component<FakeNetwork>()->log = &quit_log_;
        device().settings().set_string("lang", lang);
        step();
    }
    c_ui_back& back() { return *find("g_ui_back").get_component<c_ui_back>(); }
    c_ui_returnmenu& ret() { return *find("g_returnmenu").get_component<c_ui_returnmenu>(); }
    /// The network object, also while it is switched off.
    Object& network() {
        for (Object* o : device().scene().roots())
            if (o->name() == "g_network") return *o;
        throw std::logic_error("no g_network");
    }
    Object& chat_list() { return *network().find_child("g_hide/g_chat_sample_list"); }
    bool dialog_shown() { return back().g->active_self(); }
    std::string text_of(const char* path) {
        return back().g->find_child(path)->get_component_in_children<ui::Text>(true)->text;
    }
    void press_back() {
        in().press_key(Key::Escape);
        step(2);
    }
    void cancel() {
        in().click(kCancel);
        step(2);
    }
    void ok() {
        in().click(kOk);
        step(2);
    }
    std::string scene_name() { return device().scene().name(); }

    QuitLog quit_log_;
};

TEST_F(BackTest, DialogShowsItsTextsInTheStoredLanguageAndStartsHidden) {
    for (auto [lang, title, ok, cancel] :
         {std::tuple{"English", "Back to main menu", "OK", "Cancel"},
          std::tuple{"Korean", "메인메뉴로 돌아가기", "확인", "취소"}}) {
        SCOPED_TRACE(lang);
        open_game(false, lang);
        EXPECT_FALSE(dialog_shown());
        EXPECT_FALSE(back().b_active);
        EXPECT_EQ(text_of("g_back_te_title"), title);
        EXPECT_EQ(text_of("g_back_bu_ok"), ok);
        EXPECT_EQ(text_of("g_back_bu_cancel"), cancel);
        EXPECT_EQ(ret().bu_returnmenu->get_component_in_children<ui::Text>(true)->text, title);
        EXPECT_FALSE(ret().bu_returnmenu->active_self());
    }
}

TEST_F(BackTest, BackBackBackOpensClosesThenDoesNothingUntilTheGuardEnds) {
    open_game();
    press_back();
    EXPECT_TRUE(dialog_shown());
    EXPECT_TRUE(back().b_active);
    press_back();
    EXPECT_FALSE(dialog_shown());
    step(10);
    press_back();  // within 0.5 s of the close: stays closed, the guard starts over
    EXPECT_FALSE(dialog_shown());
    step(24);  // 0.5 s after the first close, not yet after the third press
    EXPECT_TRUE(back().b_active);
    step(6);
    EXPECT_FALSE(back().b_active);
    // The right mouse button is a back key as well.
    in().click({100, 100}, 1);
    step(2);
    EXPECT_TRUE(dialog_shown());
}

TEST_F(BackTest, TheOpenDialogTakesEveryPressSoNoneReachesTheGameBelow) {
    struct Case {
        const char* where;
        glm::vec2 at;
        bool finger;
    };
    const glm::vec2 board{300, 400}, top_button{200, 600};
    for (const Case& c :
         {Case{"the dimmed board", board, false}, Case{"a finger on it", board, true},
          Case{"a button drawn above the dialog", top_button, false},
          Case{"the dialog's CANCEL", kCancel, false},
          Case{"CANCEL with a finger", kCancel, true}}) {
        SCOPED_TRACE(c.where);
        open_game();
        auto& reader = *find("board").get_component<BoardReader>();
        std::vector<std::string> log;
        find("bu_top").add_component<ui_testing::PointerLog>(&log);
        find("board").add_component<ui_testing::PointerLog>(&log);
        ui().set_world_picker([](Scene& s, const Ray&) { return s.find("board"); });
        press_back();
        ASSERT_TRUE(dialog_shown());
        auto press_there = [&] {
            if (c.finger)
                in().tap(c.at, 3);
            else
                in().click(c.at);
            step(3);
        };
        press_there();
        EXPECT_EQ(reader.presses, 0);
        EXPECT_EQ(reader.releases, 0);
        EXPECT_TRUE(log.empty()) << log.front();
        // Once the dialog is closed the same press reaches the game again.
        if (dialog_shown()) cancel();
        step(40);
        press_there();
        EXPECT_EQ(reader.presses, 1);
        EXPECT_EQ(reader.releases, 1);
    }
}

TEST_F(BackTest, AnOpenSampleChatListClosesFirst) {
    open_game(true);
    auto& chat = *network().get_component<FakeChat>();
    chat_list().transform().set_local_scale({1, 1, 1});
    press_back();
    EXPECT_EQ(chat.presses, 1);
    EXPECT_EQ(chat_list().transform().local_scale().y, 0);
    EXPECT_FALSE(dialog_shown());
    press_back();
    EXPECT_TRUE(dialog_shown());
    EXPECT_EQ(chat.presses, 1);

    // A list still on its way open is not open yet.
    press_back();
    step(40);
    chat_list().transform().set_local_scale({1, 0.5f, 1});
    press_back();
    EXPECT_TRUE(dialog_shown());
    EXPECT_EQ(chat.presses, 1);
}

TEST_F(BackTest, ClosingOrReturningSetsTheTimeScaleBackToOne) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    for (const Case& c : {Case{"back key", [this] { press_back(); }},
                          Case{"cancel", [this] { cancel(); }}, Case{"ok", [this] { ok(); }}}) {
        SCOPED_TRACE(c.name);
        open_game();
        device().time().set_time_scale(0.2f);  // table baseball's slow end
        press_back();
        EXPECT_TRUE(dialog_shown());
        EXPECT_FLOAT_EQ(device().time().time_scale(), 0.2f);  // opening does not pause
        c.close();
        EXPECT_FLOAT_EQ(device().time().time_scale(), 1);
    }
}

TEST_F(BackTest, OkInALocalGameLoadsTheMenuAtTheEndOfTheFrame) {
    open_game();
    press_back();
    in().click(kOk);
    step();  // the press
    EXPECT_EQ(scene_name(), "test");
    step();  // the release clicks OK; the menu replaces the game as the frame ends
    EXPECT_EQ(scene_name(), "main");

    open_game();
    ret().f_press_returnmenu();
    EXPECT_EQ(scene_name(), "test");
    EXPECT_TRUE(device().scene().find("g_returnmenu"));  // code after the request still runs
    EXPECT_EQ(quit_log_.quits, 0);
    step();
    EXPECT_EQ(scene_name(), "main");
}

TEST_F(BackTest, ReturnFromALiveMatchLeavesThroughTheNetworkObject) {
    for (bool ai : {false, true}) {
        SCOPED_TRACE(ai ? "computer game" : "network game");
        open_game(true);
        auto& net = *network().get_component<FakeNetwork>();
        net.bo_ai = ai;
        ret().f_show_returnbutton();
        in().click(kReturn);
        step(2);
        EXPECT_EQ(quit_log_.quits, 1);
        EXPECT_TRUE(quit_log_.asked_for_main);
        if (ai) {
            // The menu was asked for at once; the leave only had its first step.
            EXPECT_EQ(scene_name(), "main");
        } else {
            EXPECT_EQ(scene_name(), "test");  // the service is left first
            step(2);
            EXPECT_EQ(scene_name(), "main");
        }
    }
}

}  // namespace
