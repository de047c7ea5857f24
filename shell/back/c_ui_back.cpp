#include "shell/back/c_ui_back.hpp"

#include "engine/core/device.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/back/network_seams.hpp"
#include "shell/common/local_text.hpp"

namespace shell {

void c_ui_back::start() {
    // Above whatever the game added to the canvas after the dialog.
    object().set_as_last_sibling();
    set_label("g_back_te_title", "메인메뉴로 돌아가기");
    set_label("g_back_bu_ok", "확인");
    set_label("g_back_bu_cancel", "취소");
    if (g) g->set_active(false);
}

void c_ui_back::set_label(const char* child, const char* key) {
    engine::Object* o = g ? g->find_child(child) : nullptr;
    // The title is a text itself; a button's text is its child.
    auto* t = o ? o->get_component_in_children<engine::ui::Text>(true) : nullptr;
    if (t) t->text = local_text(*this, key);
}

void c_ui_back::update() {
    const engine::Input& in = input();
    // A desktop build: the right mouse button is a back key too.
    if (in.get_key_down(engine::Key::Escape) || in.get_mouse_button_down(1)) f_back_key();
}

void c_ui_back::f_back_key() {
    if (close_open_chat_list()) return;
    if (b_active) {
        close();
        return;
    }
    if (g) g->set_active(true);
    b_active = true;
}

bool c_ui_back::close_open_chat_list() {
    engine::Object* net = scene().find("g_network");
    engine::Object* list = net ? net->find_child("g_hide/g_chat_sample_list") : nullptr;
    // Exactly 1: a list that is still opening or closing does not count as open.
    if (!list || list->transform().local_scale().y != 1) return false;
    if (auto* chat = net->get_component<ChatSampleList>()) chat->F_press_chat();
    return true;
}

void c_ui_back::close() {
    if (g) g->set_active(false);
    // A press during the guard starts it over.
    stop_routine(guard_);
    guard_ = start_routine(IE_b_active_false());
    time().set_time_scale(1);
}

void c_ui_back::f_press_cancel() {
    close();
}

void c_ui_back::f_press_ok() {
    engine::Object* o = scene().find("g_returnmenu");
    if (auto* r = o ? o->get_component<c_ui_returnmenu>() : nullptr)
        r->f_press_returnmenu();
    else
        log().error("the back dialog's OK found no c_ui_returnmenu on \"g_returnmenu\"");
}

engine::Routine c_ui_back::IE_b_active_false() {
    co_await engine::wait_seconds(kGuardSeconds);
    b_active = false;
}

}  // namespace shell
