/*
 * Binds the players' records to panel objects found by child name and keeps each piece's state as
 * it moves between panel and board. A player's record creates its pieces and shares a result panel
 * with another seat. A piece's root changes while g_ui keeps the panel object, which is how
 * F_return_ui finds its way back. Children that are not found leave empty references, and the
 * methods here check for them.
 */
#include "games/board/yut/yut_records.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"

namespace games::yut {

namespace {

void set_animator(engine::Object* o, bool on) {
    if (!o) return;
    if (auto* a = o->get_component<engine::Animator>()) a->set_enabled(on);
}

// Looks up and hides in one step, so the object starts hidden whatever the scene had saved.
engine::Ref<engine::Object> hidden_child(engine::Object& parent, const std::string& name) {
    engine::Object* c = parent.find_child(name);
    if (c) c->set_active(false);
    return c;
}

}  // namespace

yut_mal::yut_mal(engine::Object& panel_object, Course main_ring)
    : root(&panel_object),
      g_ui(&panel_object),
      v_scale(panel_object.transform().local_scale()),
      course(std::move(main_ring)) {
    set_animator(&panel_object, false);
}

void yut_mal::F_return_ui(const Course& main_ring) {
    ui = true;
    parent = false;
    // root pointed at the board piece; the panel object takes its place again.
    root = g_ui;
    // The board piece and its hint are being destroyed: keep no handle to them.
    touch = nullptr;
    if (engine::Object* o = root.get()) {
        o->set_active(true);
        set_animator(o, false);
        v_scale = glm::vec3(1);
        o->transform().set_local_scale(v_scale);
    }
    in_course_current = 0;
    course = main_ring;
    in_children = 0;
}

// The index must lie inside the course; it is not checked here. Index 6 on the main ring is
// station 6.
int yut_mal::station() const {
    if (ui || !course) return 0;
    return (*course)[static_cast<std::size_t>(in_course_current)];
}

bool yut_mal::free_on_board() const {
    engine::Object* o = root.get();
    // Pieces on the board have no parent object, while a carried one or one in the panel does.
    return !ui && !parent && o && o->parent() == nullptr;
}

yut_score::yut_score(engine::Object& panel) : root(&panel) {
    for (int k = 0; k < 7; ++k)
        im_scores[static_cast<std::size_t>(k)] = panel.find_child(std::to_string(k));
    g_arrows[0] = hidden_child(panel, "pre");
    g_arrows[1] = hidden_child(panel, "next");
    touch = hidden_child(panel, "touch");
}

yut_player::yut_player(engine::Object& panel, std::shared_ptr<yut_score> result_panel,
                       Course main_ring)
    : root(&panel), score_pan(std::move(result_panel)) {
    blink = hidden_child(panel, "blink");
    black = panel.find_child("black");
    touch = hidden_child(panel, "touch");
    name_text = panel.find_child("text_player");
    for (int k = 0; k < 4; ++k) {
        if (engine::Object* m = panel.find_child("mal" + std::to_string(k)))
            mals.emplace_back(*m, main_ring);
        scores[static_cast<std::size_t>(k)] = hidden_child(panel, "score" + std::to_string(k));
    }
}

// Pieces without a board hint are skipped. With p false everything is hidden, the panel's hint
// included.
void yut_player::f_show_touch(bool p) {
    bool any_in_panel = false;
    for (auto& m : mals) {
        if (m.ui) any_in_panel = true;
        if (engine::Object* t = m.touch.get()) t->set_active(p);
    }
    if (engine::Object* t = touch.get()) t->set_active(p && any_in_panel);
}

int yut_player::markers_shown() const {
    int shown = 0;
    for (auto& s : scores)
        if (s && s->active_self()) ++shown;
    return shown;
}

}  // namespace games::yut
