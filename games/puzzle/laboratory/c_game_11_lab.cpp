// The laboratory's controller: its set-up by player count, the rounds, the targets, the timer
// bar, the round results and the end.
#include "games/puzzle/laboratory/c_game_11_lab.hpp"

#include <algorithm>

#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::laboratory {

namespace {

// run_bar shifts this towards red at twice the rate at which the bar shrinks, so red is full and
// green gone after 20 s, with half the bar left.
const glm::vec4 kBarGreen{0, 1, 0, 1};

void remove(engine::Scene& scene, engine::Object* o) {
    if (o) scene.destroy(*o);
}

}  // namespace

// Works without the camera's c_text too, by falling back to the shared lookup.
std::string c_game_11_lab::f_text(std::string_view key) const {
    return ct ? ct->f_text(key) : shell::local_text(*this, key);
}

// ct has to be set before the first f_text, and entry before choose_layout, which picks the panels
// by it.
void c_game_11_lab::start() {
    engine::Object* cam = scene().find("Main Camera");
    ct = cam ? cam->get_component<shell::c_text>() : nullptr;
    // The menu may leave a stale count when its detail panel was left by the back key.
    entry = std::clamp(settings().get_int("player"), 2, 4);
    g_end = object().find_child("g_end");
    if (engine::Object* label = g_end ? g_end->find_child("g_end_button/Text") : nullptr)
        if (auto* t = label->get_component<engine::ui::Text>())
            t->text = f_text("메인메뉴로 돌아가기");
    if (g_end) g_end->set_active(false);
    choose_layout();
    audios.clear();
    // A missing source still adds an empty entry, so audios has three places in any case.
    for (const char* name : {"as0", "as1", "as2"}) {
        engine::Object* o = cam ? cam->find_child(name) : nullptr;
        audios.emplace_back(o ? o->get_component<engine::AudioSource>() : nullptr);
    }
    if (engine::Object* back = scene().find("g_returnmenu"))
        c_returnmenu = back->get_component<shell::c_ui_returnmenu>();
}

// Two players use "entry_2" with the bar under "line0"; three and four share "entry_4" with the
// bar under "line1", and with three its last panel is removed. The unused objects are destroyed,
// not hidden.
void c_game_11_lab::choose_layout() {
    engine::Object& canvas = object();
    std::vector<std::string> panels;
    if (entry == 2) {
        remove(scene(), canvas.find_child("entry_4"));
        remove(scene(), canvas.find_child("line1"));
        t_line = canvas.find_child("line0/time0");
        panels = {"entry_2/0", "entry_2/1"};
    } else {
        remove(scene(), canvas.find_child("entry_2"));
        if (entry == 3) remove(scene(), canvas.find_child("entry_4/3"));
        t_line = canvas.find_child("line1/time0");
        remove(scene(), canvas.find_child("line0/time0"));
        panels = {"entry_4/0", "entry_4/1", "entry_4/2"};
        if (entry == 4) panels.emplace_back("entry_4/3");
    }
    c_players.clear();
    for (const std::string& path : panels) {
        engine::Object* o = canvas.find_child(path);
        // An empty entry is kept for a missing panel so that the index still equals the digit in
        // the panel's name. Panels report a win by that digit, and F_win_sample uses it as an
        // index here.
        c_players.emplace_back(o ? o->get_component<c_game_11_lab_g>() : nullptr);
        if (!c_players.back()) log().error("laboratory: no panel " + path);
    }
}

// Phase "start" waits for panel 0 alone; the ready marks all begin with the same alpha and fade by
// the same frame time. "next" and "end" do nothing here.
void c_game_11_lab::update() {
    read_developer_keys();
    if (phase == "start") {
        if (!c_players.empty() && c_players[0] && c_players[0]->bo_ready) F_next();
    } else if (phase == "play") {
        run_bar();
    }
}

// Called before the phase is looked at, so the key ends the game in any phase.
void c_game_11_lab::read_developer_keys() {
    if (input().input_string() == "e") F_end();
}

// Shrinks the bar by 0.025 per second from a scale of 1, so 40 s go by before the round is lost
// for everybody. Without a bar no time-out happens.
void c_game_11_lab::run_bar() {
    engine::Object* bar = t_line.get();
    if (!bar) return;
    const float d = time().delta_time() * kBarPerSecond;
    if (auto* im = bar->get_component<engine::ui::Image>()) {
        im->color.x += 2 * d;
        im->color.y -= 2 * d;
        im->color.z -= 2 * d;
    }
    engine::Transform& t = bar->transform();
    glm::vec3 scale = t.local_scale();
    // The bar under "line0" shrinks along x, the one under "line1" along y. The reference lets the
    // same subtraction and test serve both.
    const bool across = bar->parent() && bar->parent()->name() == "line0";
    float& shrinking = across ? scale.x : scale.y;
    shrinking -= d;
    t.set_local_scale(scale);
    if (shrinking <= 0) {
        // Holds only during the call below: F_next sets "play" again, or F_end sets "end".
        phase = "next";
        F_win_sample(-1);
    }
}

// The count goes up first because F_sample passes it to the panels as the round to show, 1 for the
// first. Panels are back at their start content before "play" lets taps through.
void c_game_11_lab::F_next() {
    ++in_sample;
    for (auto& p : c_players)
        if (p) p->F_reset();
    if (engine::Object* bar = t_line.get()) {
        // Resets all axes, so it does not matter which of them run_bar has shrunk.
        bar->transform().set_local_scale(glm::vec3(1));
        if (auto* im = bar->get_component<engine::ui::Image>()) im->color = kBarGreen;
    }
    phase = "play";
    F_sample();
}

// Draws a slot for each ball and draws again while that slot is taken; with only six balls there
// is a free one left to find. Every panel gets the same target.
void c_game_11_lab::F_sample() {
    F_sound("twa01");
    Content in_all{};
    for (int ball : kTargetBalls) {
        int slot = random().range(0, kValues);
        while (in_all[static_cast<std::size_t>(slot)] != 0)
            slot = random().range(0, kValues);
        in_all[static_cast<std::size_t>(slot)] = ball;
    }
    // Each tube's part is packed separately, so a ball stays in the tube it was drawn for.
    for (int s = 0; s < kValues; s += kSlots)
        F_sample_sub(in_all, s, s + kSlots - 1);
    for (auto& p : c_players)
        if (p) p->F_sample(in_all, in_sample);
}

// s and e are both included. {0, 3, 0, 1, 0} becomes {3, 1, 0, 0, 0}. The win test compares empty
// slots too, and a pour fills the lowest empty slot, so gaps below a ball would not match what
// pouring builds.
void c_game_11_lab::F_sample_sub(Content& in_all, int s, int e) {
    std::vector<int> kept;
    for (int i = s; i <= e; ++i)
        if (in_all[static_cast<std::size_t>(i)] != 0)
            kept.push_back(in_all[static_cast<std::size_t>(i)]);
    for (int i = s; i <= e; ++i) {
        const auto k = static_cast<std::size_t>(i - s);
        in_all[static_cast<std::size_t>(i)] = k < kept.size() ? kept[k] : 0;
    }
}

// Every panel gets the cross first, then the winner's is replaced. The next round starts within
// this call, and the marks fade out while it is already being played, since a panel's F_reset
// leaves them alone.
void c_game_11_lab::F_win_sample(int n) {
    for (auto& p : c_players)
        if (p) p->show_mark(shell::kMarkX);
    if (n != -1) {
        c_game_11_lab_g* winner = n >= 0 && n < static_cast<int>(c_players.size())
                                      ? c_players[static_cast<std::size_t>(n)].get()
                                      : nullptr;
        if (winner) {
            winner->show_mark(shell::kMarkO);
            winner->F_score(1);
        } else {
            log().error("laboratory: no panel " + std::to_string(n) + " to win the round");
        }
    }
    // in_sample is the round just finished, so the tenth ends the game.
    if (in_sample >= kRounds) {
        F_end();
    } else {
        F_next();
    }
}

// A tie names all its players: scores 4, 2, 4 give "1,3". If nobody scored, best stays 0 and
// everyone is named.
void c_game_11_lab::F_end() {
    F_sound("music_end01");
    F_sound("s_wow_02");
    int best = 0;
    for (auto& p : c_players)
        if (p) best = std::max(best, p->in_score);
    std::string names;
    for (std::size_t i = 0; i < c_players.size(); ++i)
        if (c_players[i] && c_players[i]->in_score == best)
            names += (names.empty() ? "" : ",") + std::to_string(i + 1);
    if (engine::Object* text = g_end ? g_end->find_child("g_end_text") : nullptr)
        if (auto* t = text->get_component<engine::ui::Text>())
            t->text = names + f_text("PLAYER WIN!");
    if (g_end) g_end->set_active(true);
    // Stops the bar, and the panels refuse taps and wins outside "play".
    phase = "end";
}

// Without the return menu this does the work itself, setting the time scale back to 1 before
// loading the menu scene.
void c_game_11_lab::F_press_mainmenu() {
    if (c_returnmenu) {
        c_returnmenu->f_press_returnmenu();
    } else {
        time().set_time_scale(1);
        device().load_scene(shell::c_ui_returnmenu::kMenuScene);
    }
}

void c_game_11_lab::F_sound(std::string_view nm) {
    shell::play_source_list(audios, in_wave, shell::wav(*this, nm));
}

}  // namespace games::laboratory
