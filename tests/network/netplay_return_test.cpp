// The way back to the menu from a networked game goes through the network-play object.
#include <gtest/gtest.h>

#include "shell/back/back_builders.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "tests/network/netplay_fixture.hpp"

namespace {

using netplay_testing::Rig;

std::shared_ptr<const engine::Catalog> catalog_with_return() {
    auto c = std::make_shared<engine::Catalog>();
    c->add_scene("main", [](engine::Scene& s) { s.create("menu"); });
    c->add_scene("9", [](engine::Scene& s) {
        // The network scene has to be built first, because the next line looks up "Canvas" by name
        // and dereferences the result.
        netplay_testing::build_net_scene(s, false);
        shell::add_return_button(*s.find("Canvas")->get_component<engine::ui::Canvas>());
    });
    return c;
}

shell::c_ui_returnmenu& returnmenu(Rig& rig) {
    return *rig.device().scene().find("g_returnmenu")->get_component<shell::c_ui_returnmenu>();
}

TEST(NetplayReturn, ALiveMatchIsLeftBeforeTheMenuLoads) {
    Rig rig("9", false, catalog_with_return());
    rig.network_game();
    // With this flag set, quitting waits for the service at each step; without it the menu loads
    // at the end of the frame, as in the computer game below.
    rig.cn().bo_network_gamestart = true;
    returnmenu(rig).f_press_returnmenu();
    rig.step();
    EXPECT_EQ(rig.device().scene().name(), "9") << "the menu waits for the service";
    EXPECT_EQ(rig.backend().count("leavematching"), 1);
    // The test plays the service here: writing a step's name into st_return is the answer that
    // lets the quit routine make its next call.
    rig.backend().st_return = "leavematching";
    rig.step(2);
    EXPECT_EQ(rig.backend().count("leavegameserver"), 1);
    rig.backend().st_return = "leavegameserver";
    rig.step(2);
    EXPECT_EQ(rig.backend().count("logout"), 1);
    rig.backend().st_return = "logout";
    rig.step(2);
    EXPECT_EQ(rig.device().scene().name(), "main");
}

TEST(NetplayReturn, AComputerGameLoadsTheMenuAtTheEndOfTheFrame) {
    Rig rig("9", false, catalog_with_return());
    rig.computer_game();
    returnmenu(rig).f_press_returnmenu();
    // Checked before any frame is stepped, so the press itself must run the quit routine as far as
    // this call; the scene change waits for step().
    EXPECT_EQ(rig.backend().count("leavematching"), 1) << "the quit routine's first step runs";
    rig.step();
    EXPECT_EQ(rig.device().scene().name(), "main");
}

}  // namespace
