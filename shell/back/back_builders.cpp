#include "shell/back/back_builders.hpp"

#include "engine/ui/builders.hpp"
#include "engine/ui/modal.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/back/c_ui_returnmenu.hpp"

namespace shell {

namespace {

using engine::ui::Place;

constexpr glm::vec4 kDim{0, 0, 0, 0.55f};
constexpr glm::vec4 kBox{0.98f, 0.97f, 0.94f, 1};
constexpr glm::vec4 kConfirm{0.36f, 0.68f, 0.96f, 1};
constexpr glm::vec4 kDismiss{0.80f, 0.80f, 0.80f, 1};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

engine::ui::Button& add_colored_button(engine::Object& parent, const char* name, Place place,
                                       glm::vec4 color) {
    engine::ui::Button& b = engine::ui::add_button(parent, name, "", place);
    b.object().get_component<engine::ui::Image>()->color = color;
    return b;
}

}  // namespace

c_ui_back& add_back_dialog(engine::ui::Canvas& canvas) {
    engine::Object& holder = engine::ui::add_filling_rect(canvas.object(), "g_ui_back").object();
    c_ui_back& back = holder.add_component<c_ui_back>();
    // While the dialog is open it takes every press: the dimmed screen covers the game, and
    // nothing below it (a widget, a piece on the board, the game's own reading of the mouse
    // and the touches) sees a press made on it.
    engine::Object& panel = engine::ui::add_filling_rect(holder, "g_back").object();
    panel.add_component<engine::ui::Image>().color = kDim;
    panel.add_component<engine::ui::Modal>();
    engine::ui::add_image(panel, "g_back_box", {kCentre, {0, 0}, {620, 340}}, kBox);
    engine::ui::add_text(panel, "g_back_te_title", "", {kCentre, {0, 70}, {560, 80}}, 40);
    add_colored_button(panel, "g_back_bu_ok", {kCentre, {-140, -80}, {230, 84}}, kConfirm)
        .on_click.add(back, &c_ui_back::f_press_ok);
    add_colored_button(panel, "g_back_bu_cancel", {kCentre, {140, -80}, {230, 84}}, kDismiss)
        .on_click.add(back, &c_ui_back::f_press_cancel);
    back.g = &panel;
    panel.set_active(false);
    return back;
}

c_ui_returnmenu& add_return_button(engine::ui::Canvas& canvas) {
    engine::Object& holder = engine::ui::add_filling_rect(canvas.object(), "g_returnmenu").object();
    c_ui_returnmenu& ret = holder.add_component<c_ui_returnmenu>();
    engine::ui::Button& button =
        add_colored_button(holder, "bu_returnmenu", {kCentre, {0, -230}, {420, 90}}, kConfirm);
    button.on_click.add(ret, &c_ui_returnmenu::f_press_returnmenu);
    ret.bu_returnmenu = &button.object();
    button.object().set_active(false);
    return ret;
}

namespace {
/// Above a game's own canvases and its network overlay.
constexpr int kWayBackOrder = 20;
}  // namespace

WayBack add_way_back(engine::Scene& s) {
    engine::ui::Canvas& layer = engine::ui::add_canvas(s, "Canvas_back");
    layer.sort_order = kWayBackOrder;
    c_ui_returnmenu& ret = add_return_button(layer);
    return {ret, add_back_dialog(layer)};
}

}  // namespace shell
