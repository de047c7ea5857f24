/*
 * Checks what the menu asks of the network-play object on "g_game", using a probe that writes each
 * call into a list. The fixture adds the probe before the first frame, then the tests tap through
 * the panels and compare the whole list, so an extra or repeated call fails too. The last test
 * runs the menu with no such object.
 */
#include <string>
#include <vector>

#include "engine/ui/input_field.hpp"
#include "shell/menu/menu_network.hpp"
#include "shell/menu/menu_scene.hpp"
#include "tests/shell/menu_fixture.hpp"

namespace {

/// Stands in for the network-play object on "g_game": notes what the menu asks of it.
struct NetworkProbe : engine::Behaviour<NetworkProbe>, shell::menu_network {
    // Must be set before the menu makes its first call. It points at the fixture's list, and
    // TearDown destroys the device, with the probe on it, before that list goes.
    std::vector<std::string>* calls = nullptr;
    void f_menu_login() override { calls->push_back("login"); }
    void f_menu_edit_nickname(engine::ui::InputField* f) override {
        calls->push_back("nickname " + (f ? f->text() : std::string("none")));
    }
};

class MenuNetworkTest : public menu_testing::MenuTest {
  protected:
    /// The app with a network-play object beside the game list before the menu starts.
    void start_with_probe() {
        device_.reset();
        app::RuntimeOptions o;
        o.data_dir = dir_.path();
        o.echo_log = false;
        o.language = "English";
        device_ = app::make_device(o, app::game_catalog());
        device_->open_scene("main");
        // start_app() cannot serve here: it runs a frame before it returns, so the menu would
        // already have started without the probe.
        scene().find("g_game")->add_component<NetworkProbe>().calls = &calls_;
        step();
    }
    std::vector<std::string> calls_;
};

TEST_F(MenuNetworkTest, OpeningTheNetworkPanelLogsInAndTheNicknameButtonPassesTheField) {
    start_with_probe();
    tap("bu_game5");
    tap("bu_game_network");
    EXPECT_EQ(calls_, std::vector<std::string>{"login"});
    tap("if_nickname");
    device().input().type_text("duck");
    step();
    tap("Button_nickname");
    EXPECT_EQ(calls_, (std::vector<std::string>{"login", "nickname duck"}));
}

TEST_F(MenuNetworkTest, OtherPanelsDoNotLogIn) {
    start_with_probe();
    tap("button_network");
    tap("bu_close");
    tap("bu_option");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(MenuNetworkTest, WithoutANetworkPlayObjectThePanelStillWorks) {
    // The menu alone, without the network-play object the app gives it.
    auto bare = std::make_shared<engine::Catalog>(*app::game_catalog());
    bare->add_scene("main", shell::build_menu_scene);
    start_app("English", bare);
    tap("bu_game5");
    tap("bu_game_network");
    EXPECT_TRUE(is_shown("g_network"));
    EXPECT_TRUE(device().log().contains("without a network-play object"));
    tap("Button_nickname");
    tap("Button_play");
    EXPECT_EQ(settings().get_int("network"), 1);
}

}  // namespace
