// The rules that move a piece: reading the sticks, spending a result, the walk, the course
// changes, capture, stacking and going home.
#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "games/board/yut/c_game_9_yut.hpp"
#include "games/board/yut/yut_paths.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/common/common_resources.hpp"

namespace games::yut {

namespace {

/// The number a name ends in ("mal2" and "2" give 2), or -1.
int trailing_digit(const std::string& name) {
    if (name.empty()) return -1;
    char c = name.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// True when the stick lies round side down, with the flat-side child "plate" higher than "bow". A
// stick lacking either child does not count.
bool counts(engine::Object& stick) {
    engine::Object* bow = stick.find_child("bow");
    engine::Object* plate = stick.find_child("plate");
    return bow && plate && bow->transform().position().y < plate->transform().position().y;
}

}  // namespace

// Turns the number of sticks lying flat side up into a result. Two up give 2, none gives 5, and a
// single one gives 1, unless it is the stick named "3", which gives -1. An empty Ref is skipped
// like a stick lying round side up.
int read_sticks(const std::array<engine::Ref<engine::Object>, 4>& sticks) {
    int counted = 0;
    bool marked = false;
    for (auto& s : sticks) {
        if (!s || !counts(*s)) continue;
        ++counted;
        if (s->name() == "3") marked = true;
    }
    if (counted == 1 && marked) return -1;
    return counted == 0 ? 5 : counted;
}

// Books a throw's result and picks the phase that follows. A cheat of 100 or more reads t_yuts,
// which receive_check has just set to the sender's angles, so devices read the same result; a
// smaller value is itself the result.
void c_game_9_yut::F_check_yut_act(int cheat) {
    // Before the first turn and once the game is won there is nothing to throw for.
    if (turn < 0 || phase == "ready" || phase == "start" || phase == "info_victory" ||
        phase == "end" || phase == "wait_end")
        return;
    int result = cheat >= 100 ? read_sticks(t_yuts) : cheat;
    scores.push_back(result);
    F_show_score(0, false);
    if (result == 5 || result == 4) {
        F_info(f_text(result == 5 ? "모가 나와서 한번더 윷을 던질 수 있습니다."
                                  : "윷이 나와서 한번더 윷을 던질 수 있습니다."),
               true);
        phase = "info_again";
    } else if (result == -1 && scores.size() == 1 &&
               std::all_of(current().mals.begin(), current().mals.end(),
                           [](const yut_mal& m) { return m.ui; })) {
        // A lone -1 with the seat's pieces still on the panel has nothing to step back, so the
        // turn is passed. The return skips F_freeze_yut.
        F_info(f_text("움직일 말이 없어서 턴을 넘깁니다."), true);
        phase = "-1";
        return;
    } else {
        F_info(f_text("말을 움직이세요."), true);
        phase = "info_mal";
        phase_ai = "말을움직이세요";
    }
    F_freeze_yut(true);
}

void c_game_9_yut::F_clear_scorepan() {
    if (turn < 0) return;
    for (auto& slot : current().score_pan->im_scores)
        if (auto* img = slot ? slot->get_component<engine::ui::Image>() : nullptr)
            img->set_sprite(shell::kEmptySprite);
}

// Draws up to seven results and keeps the first drawn index in in_score_ini, which
// F_press_score_act adds to a slot number. With show false the newest appear and the last one
// pops: of 9 results, 2 to 8 fill slots 0 to 6. With show true the window starts at ini.
void c_game_9_yut::F_show_score(int ini, bool show) {
    F_clear_scorepan();
    if (turn < 0 || scores.empty()) return;
    yut_score& pan = *current().score_pan;
    const int count = static_cast<int>(scores.size());
    int first_default = 0;
    for (auto& a : pan.g_arrows)
        if (a) a->set_active(count > 7);
    if (count > 7) first_default = count - 7;
    const int first = show ? ini : first_default;
    in_score_ini = first;
    const int last = show ? std::min(first + 7, count) - 1 : count - 1;
    for (int q = first; q <= last; ++q) {
        auto& slot = pan.im_scores[static_cast<std::size_t>(q - first)];
        if (auto* img = slot ? slot->get_component<engine::ui::Image>() : nullptr)
            img->set_sprite(result_sprite(scores[static_cast<std::size_t>(q)]));
    }
    if (!show && last >= first) F_ui_effect(*pan.im_scores[static_cast<std::size_t>(last - first)]);
}

void c_game_9_yut::F_up_arrow_act(int d) {
    bo_button_touch = false;
    const int count = static_cast<int>(scores.size());
    int first = in_score_ini;
    if (d == 0 && first != 0) --first;
    if (d == 1 && count != first + 7) ++first;
    F_show_score(first, true);
}

void c_game_9_yut::F_reset_mal() {
    if (turn < 0) return;
    for (auto& m : current().mals) {
        engine::Object* o = m.root.get();
        if (!o || !o->active_in_hierarchy()) continue;
        if (auto* a = o->get_component<engine::Animator>()) a->set_enabled(false);
        o->transform().set_local_scale(m.v_scale);
    }
}

// Phase select_score is accepted too, so the player can change to another piece before spending a
// result; F_reset_mal first ends the previous piece's animation.
void c_game_9_yut::F_select_mal(engine::Object& o) {
    if (phase != "select_mal" && phase != "select_score") return;
    int number = trailing_digit(o.name());
    if (number < 0 || number >= static_cast<int>(current().mals.size())) return;
    F_reset_mal();
    if (auto* a = o.get_component<engine::Animator>()) a->set_enabled(true);
    in_selected_mal_index = number;
    current().f_show_touch(false);
    if (auto* t = current().score_pan->touch.get()) t->set_active(true);
    phase = "select_score";
}

yut_mal* c_game_9_yut::selected() {
    if (turn < 0) return nullptr;
    auto& mals = current().mals;
    if (in_selected_mal_index < 0 || in_selected_mal_index >= static_cast<int>(mals.size()))
        return nullptr;
    return &mals[static_cast<std::size_t>(in_selected_mal_index)];
}

bool c_game_9_yut::seat_has_board_piece() const {
    return scene().find_with_tag(std::to_string(turn)) != nullptr;
}

// Spends one result on the selected piece: slot 2 of a window that starts at 3 is result 5. This
// sets the course and the step count, and walk() does the moving.
void c_game_9_yut::F_press_score_act(int idx) {
    if (turn < 0 || idx < 0) return;
    const int q = idx + in_score_ini;
    if (q >= static_cast<int>(scores.size())) return;
    const int result = scores[static_cast<std::size_t>(q)];
    in_move_mal_score = result;
    // This also covers a seat with a piece already home: enter_board cleared that piece's ui and
    // F_check_end leaves it so, hence the all-on-panel test in F_check_yut_act does not hold.
    if (result == -1 && !seat_has_board_piece() && scores.size() == 1) {
        F_reset_mal();
        F_next_turn(1);
        log().info("Unable Back Do");
    }
    if (phase != "select_score") return;
    yut_mal* p = selected();
    if (!p || p->home()) return;
    const int s = p->station();
    if (s == 1 && !p->ui) p->course = in_cource0, p->in_course_current = 1;
    if (result == -1) {
        // A piece still on its panel cannot step back. Returning here keeps the result in scores
        // and the phase unchanged, so another piece can be chosen.
        if (p->ui) return;
        // Station 0 on in_cource0 moves to in_cource4 at index 1, so walk() reads index 0 next. At
        // 5, 10 and 52 the course change made by F_reach_pan is undone with the index kept, so the
        // courses must agree on the index of these stations.
        if (s == 0 && p->course == in_cource0) {
            p->course = in_cource4, p->in_course_current = 1;
        } else if (s == 5 || s == 10) {
            p->course = in_cource0;
        } else if (s == 52 && p->course == in_cource3) {
            p->course = in_cource1;
        }
    }
    if (auto* t = current().score_pan->touch.get()) t->set_active(false);
    scores.erase(scores.begin() + q);
    F_ui_effect(*current().score_pan->im_scores[static_cast<std::size_t>(idx)]);
    F_show_score(0, true);
    if (p->ui) enter_board(*p);
    F_reset_mal();
    phase = "move_mal";
}

// Swaps the panel piece for a board piece on station 0. p must be the selected piece, since the
// object is named after in_selected_mal_index. F_kill_mal later finds the owner by the tag and the
// piece by the name.
void c_game_9_yut::enter_board(yut_mal& p) {
    if (engine::Object* panel = p.g_ui.get()) panel->set_active(false);
    engine::Object* piece = scene().instantiate(kMalTemplate);
    if (!piece) return;
    piece->transform().set_position(station_position(0));
    if (auto* r = piece->get_component<engine::MeshRenderer>())
        r->set_material(resources().load<engine::Material>(seat_material(turn)));
    p.touch = piece->find_child("touch");
    if (p.touch) p.touch->set_active(false);
    p.ui = false;
    piece->set_tag(std::to_string(turn));
    piece->set_name(std::to_string(in_selected_mal_index));
    p.v_scale = piece->transform().local_scale();
    p.root = piece;
}

// Advances the walk by one frame. in_move_mal_score holds the steps left: a 3 goes to 2, 1 and 0
// as stations are reached, and the next call hands over to F_reach_pan. A -1 is one step back and
// goes straight to 0.
void c_game_9_yut::walk() {
    yut_mal* p = selected();
    if (!p || !p->root) return;
    if (in_move_mal_score == 0) {
        F_reach_pan(*p);
        return;
    }
    const auto& course = *p->course;
    const bool back = in_move_mal_score == -1;
    const int next = p->in_course_current + (back ? -1 : 1);
    const int t = course[static_cast<std::size_t>(next)];
    // The entry -1 ends a course. Steps left over are dropped, so a piece goes home without
    // needing the exact count.
    if (t == -1) {
        F_check_end(*p);
        in_move_mal_score = 0;
        F_sound("fx_end");
        return;
    }
    engine::Transform& tr = p->root->transform();
    glm::vec3 goal = station_position(t);
    glm::vec3 at = tr.position();
    // Covers a share of the remaining way: at 60 frames a second f is about 0.13, and 80 units
    // shrink to under 2 in about 26 frames. The clamp keeps a frame longer than 0.125 s from
    // overshooting.
    float f = std::clamp(time().delta_time() * 8.0f, 0.0f, 1.0f);
    tr.set_position(at + (goal - at) * f);
    at = tr.position();
    if (std::abs(at.x - goal.x) >= 2 || std::abs(at.z - goal.z) >= 2) return;
    F_sound("fx_move");
    if (back) {
        p->in_course_current = next;
        in_move_mal_score = 0;
        // Stepping back onto station 0 puts the index at the last but one entry instead of next,
        // so the following forward step reads the course's final entry.
        if (t == 0) p->in_course_current = static_cast<int>(course.size()) - 2;
    } else {
        p->in_course_current = next;
        --in_move_mal_score;
    }
}

yut_mal* c_game_9_yut::piece_on(int station, const yut_mal& p) {
    yut_mal* found = nullptr;
    for (auto& player : yut_players)
        for (auto& q : player.mals)
            if (&q != &p && q.free_on_board() && q.station() == station) found = &q;
    return found;
}

// Settles a finished walk. The course changes at 5, 10 and 52 apply to a piece that stops there;
// one that passes keeps its course. A capture does not call F_next_turn, so the same player goes
// on.
void c_game_9_yut::F_reach_pan(yut_mal& p) {
    const int s = p.station();
    if (s == 52 && p.course != in_cource2) p.course = in_cource3;
    if (s == 10) p.course = in_cource2;
    if (s == 5) p.course = in_cource1;
    yut_mal* q = piece_on(s, p);
    if (!q) {
        F_next_turn(0);
    } else if (q->root->tag() != std::to_string(turn)) {
        F_kill_mal(*q);
    } else {
        join(p, *q);
        F_next_turn(0);
    }
}

// Puts p and its load on q. The pieces become direct children of q, because F_kill_mal looks one
// level deep, and q.in_children counts them: p carrying one onto a lone q makes it 1, then 2.
void c_game_9_yut::join(yut_mal& p, yut_mal& q) {
    engine::Object& pr = *p.root;
    engine::Object& qr = *q.root;
    std::vector<engine::Object*> carried;
    for (engine::Object* c : pr.children())
        if (c->name() != "touch") carried.push_back(c);
    pr.set_parent(&qr);
    p.parent = true;
    p.in_course_current = 0;
    q.in_children += 1;
    glm::vec3 pos = pr.transform().position();
    // The count already includes p but not yet p's own load: the lift is 25 on a lone q and 50
    // when q already carries one.
    pr.transform().set_position({pos.x, pos.y + q.in_children * 25.0f, pos.z});
    if (engine::Object* t = p.touch.get()) scene().destroy(*t);
    p.touch = nullptr;
    for (engine::Object* c : carried)
        c->set_parent(&qr);
    q.in_children += static_cast<int>(carried.size());
    p.in_children = 0;
    // v_scale has to follow the new local scale, or F_reset_mal would put the old board scale
    // back.
    pr.transform().set_local_scale(glm::vec3(1));
    p.v_scale = glm::vec3(1);
    if (auto* box = pr.get_component<engine::BoxCollider>()) scene().destroy(*box);
    if (auto* a = pr.get_component<engine::Animator>()) scene().destroy(*a);
}

// Sends q and its load back to their owner and gives the player on turn another throw. Names and
// explosions come before destroy, as both need the live objects. The tag must be numeric for
// std::stoi.
void c_game_9_yut::F_kill_mal(yut_mal& q) {
    engine::Object& qr = *q.root;
    const int owner = std::stoi(qr.tag());
    std::vector<int> captured{trailing_digit(qr.name())};
    std::vector<engine::Object*> carried;
    for (engine::Object* c : qr.children())
        if (c->name() != "touch")
            carried.push_back(c), captured.push_back(trailing_digit(c->name()));
    auto& mals = yut_players.at(static_cast<std::size_t>(owner)).mals;
    for (int number : captured)
        if (number >= 0 && number < static_cast<int>(mals.size()))
            mals[static_cast<std::size_t>(number)].F_return_ui(in_cource0);
    for (engine::Object* c : carried) {
        F_yut_exp(*c);
        c->set_parent(nullptr);
        scene().destroy(*c);
    }
    F_yut_exp(qr);
    scene().destroy(qr);
    F_sound("s_exp4");
    phase_ai = "상대말을잡았습니다";
    phase = "info_again";
    F_info(f_text("상대말을 잡았습니다. 한번 더 윷을 던지세요."), true);
}

void c_game_9_yut::F_yut_exp(engine::Object& t) {
    engine::Object* e =
        scene().instantiate(kExplosionTemplate, t.transform().position(), t.transform().rotation());
    if (!e) return;
    e->transform().rotate({0, static_cast<float>(random().range(0, 360)), 0}, engine::Space::World);
    auto* source = t.get_component<engine::MeshRenderer>();
    for (int k = 0; k < 5; ++k) {
        engine::Object* frag = e->find_child(std::to_string(k));
        auto* r = frag ? frag->get_component<engine::MeshRenderer>() : nullptr;
        if (r && source) r->materials = source->materials;
    }
}

// Takes p and its load home. The first unlit markers light up, one per piece, so in_children 1
// lights two. With fewer than four lit, play passes on.
void c_game_9_yut::F_check_end(yut_mal& p) {
    yut_player& player = current();
    int to_count = p.in_children + 1;
    for (auto& marker : player.scores) {
        if (!marker || marker->active_self() || to_count == 0) continue;
        marker->set_active(true);
        F_ui_effect(*marker);
        --to_count;
    }
    // The carried pieces go home with p: none of them keeps a handle to the board piece.
    for (auto& m : player.mals) {
        // The is_child_of test needs p.root, so this loop has to run before the board piece is
        // destroyed.
        if (&m == &p || !m.parent || !m.root || !m.root->is_child_of(*p.root)) continue;
        m.root = nullptr;
        m.touch = nullptr;
        m.parent = false;
        m.in_course_current = 0;
    }
    scene().destroy(*p.root);
    p.root = nullptr;
    p.touch = nullptr;
    p.in_course_current = 0;
    p.in_children = 0;
    if (player.markers_shown() < 4) {
        F_next_turn(0);
    } else if (f_network()) {
        // Every device waits for "end": no further step of the walk, no turn change.
        phase = "wait_end";
        // One device sends; when the message arrives, its own copy included, receive_message
        // checks the four markers and calls F_end.
        if (f_my_turn()) f_send("end:");
    } else {
        F_end();
    }
}

void c_game_9_yut::F_end() {
    F_info(f_player_name(turn) + " " + f_text("PLAYER WIN!"), true);
    phase = "info_victory";
    F_particle("p_flower", glm::vec3(0), glm::vec3(0), 2);
    F_sound("s_wow_02");
    // The player on turn brought their last piece home: the report names them.
    F_decided(turn);
}

}  // namespace games::yut
