#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace shell {

/// The back dialog of a game scene: the back key (Escape, or the right mouse button) first
/// closes an open sample-chat list, else closes the dialog, else opens it.
struct c_ui_back : engine::Behaviour<c_ui_back> {
    /// Seconds after closing during which the dialog still counts as open.
    static constexpr double kGuardSeconds = 0.5;

    /// The dialog panel, with "g_back_te_title", "g_back_bu_ok" and "g_back_bu_cancel" below.
    engine::Ref<engine::Object> g;
    /// The dialog counts as open; stays set for 0.5 s after it closes. Games read it to ignore
    /// touches meanwhile.
    bool b_active = false;

    void start() override;
    void update() override;

    /// What one press of the back key does.
    void f_back_key();
    /// The dialog's OK: the return to the menu of the c_ui_returnmenu on "g_returnmenu".
    void f_press_ok();
    /// The dialog's CANCEL: closes it.
    void f_press_cancel();
    /// Waits 0.5 s of scaled time, then clears b_active.
    engine::Routine IE_b_active_false();

  private:
    bool close_open_chat_list();
    void close();
    void set_label(const char* child, const char* key);

    engine::RoutineHandle guard_;
};

}  // namespace shell
