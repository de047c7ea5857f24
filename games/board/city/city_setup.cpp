// Set-up of the scene: panels for the seated players, the squares and pieces, the start
// options, and the count-up of the start money before the first turn.
#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_data.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "games/board/city/city_layout.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/message.hpp"

namespace games::city {

namespace {

// Button tints of the start options: pale green for the value in force, dark grey for the other
// one.
const glm::vec4 kChosen{0.787f, 1, 0.787f, 1};
const glm::vec4 kNotChosen{0.412f, 0.412f, 0.412f, 1};

/// A stored option reads 0 unless it is 1: the options index pairs of values.
int stored_option(engine::Settings& s, int group) {
    // A stored 7 gives 0. The result is used as an index into the pairs of start money and salary,
    // so it has to be 0 or 1.
    return s.get_int("city" + std::to_string(group)) == 1 ? 1 : 0;
}

}  // namespace

c_game_8_city::c_game_8_city() {
    frame.wait_match_ok = true;
    frame.timer_key = true;
    frame.log_nicknames = true;
    frame.flower_on_win = true;
    frame.print_received = true;
}

// The order matters: the objects are looked up first, the surplus panels go before names and
// positions are set, and the squares exist before the pieces, which take their places from "pan0".
void c_game_8_city::start() {
    phase = "all_ready";
    // Out-of-range player counts are pulled into 2 .. 4, so a stored 9 seats four players.
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    // The last seat counts as having just played, so one step of the turn wraps round to seat 0.
    turn = entry - 1;
    data_ = object().get_component<c_game_8_city_data>();
    find_scene_objects();
    remove_unseated_panels();
    f_name_panels();
    f_make_stage();
    f_make_mals();
    // The normal colours of the level buttons are remembered as the scene built them; a missing
    // button or image counts as white.
    if (engine::Object* dialog = g_info1.get())
        for (std::size_t k = 0; k < 4; ++k) {
            engine::Object* b = dialog->find_child("bu_" + std::to_string(k));
            auto* img = b ? b->get_component<engine::ui::Image>() : nullptr;
            co_buttons[k] = img ? img->color : glm::vec4(1);
        }
    if (g_info) g_info->set_active(false);
    if (g_golden) g_golden->set_active(false);
    if (g_cheat) g_cheat->set_active(false);
    f_set_option_labels();
    f_refine_ui_pos();
    // A network game takes fixed rules, the second start money and salary among them, and not the
    // options stored on this device, which could differ from player to player. The phase stays
    // "all_ready" until f_begin.
    if (F_network_scene_start(cn.get(), entry)) {
        if (g_option) g_option->set_active(false);
        in_startmoney = data_startmoney[1];
        in_salary = data_salary[1];
        in_esc = 0;
        in_building = 1;
        in_34ui = 0;
        return;
    }
    f_show_option();
    // Local play waits with an empty phase for the start button; f_press_start accepts both this
    // and "all_ready".
    phase.clear();
}

void c_game_8_city::f_name_panels() {
    // "1 PLAYER" in the language in local play; the nicknames once a match has seated them.
    for (int seat = 0; seat < entry; ++seat)
        if (engine::Object* s = g_s[static_cast<std::size_t>(seat)].get())
            if (engine::Object* t = s->find_child("te_player"))
                t->get_component<engine::ui::Text>()->text = f_seat_name(seat);
}

void c_game_8_city::f_show_names() {
    // The base class does its part first, then the panel titles are written again from
    // f_seat_name.
    networked_game::f_show_names();
    f_name_panels();
}

void c_game_8_city::find_scene_objects() {
    g_info = scene().find("Canvas/g_info");
    // Without the layer both dialog references stay empty, and code that uses them has to check.
    if (g_info) {
        g_info0 = g_info->find_child("g_info0");
        g_info1 = g_info->find_child("g_info1");
    }
    g_option = scene().find("g_option");
    g_bottom = scene().find("g_bottom");
    g_golden = scene().find("g_golden");
    g_cheat = scene().find("g_cheat");
    g_colls = scene().find("g_colls");
}

void c_game_8_city::remove_unseated_panels() {
    // cg is filled in seat order, so cg[i] belongs to seat i as long as each seated panel exists.
    // With three players panel 3 is destroyed and cg holds three entries.
    cg.clear();
    for (int i = 0; i < 4; ++i) {
        engine::Object* s = g_s[static_cast<std::size_t>(i)].get();
        if (!s) continue;
        if (i >= entry) {
            scene().destroy(*s);
            // The entry is cleared along with the panel so that later loops over the seats skip
            // it.
            g_s[static_cast<std::size_t>(i)] = nullptr;
            continue;
        }
        cg.emplace_back(s->get_component<c_game_8_city_g>());
    }
}

void c_game_8_city::f_make_stage() {
    engine::Object* points = scene().find("g_pan_points");
    if (!points) return;
    // Sized up front with nulls, so that g_pans[i] stays square i even when a point or a template
    // is missing.
    g_pans.assign(points->child_count(), nullptr);
    for (std::size_t i = 0; i < points->child_count(); ++i) {
        // Looked up by name and not by child position, because the name is the square's number.
        engine::Object* at = points->find_child(std::to_string(i));
        if (!at) continue;
        const int n = static_cast<int>(i);
        engine::Object* sq =
            scene().instantiate(is_corner_square(n) ? kCornerPan : kCityPan,
                                at->transform().position(), at->transform().rotation());
        if (!sq) continue;
        g_pans[i] = sq;
        // The square receives its table row, whose first entry is its own number.
        if (auto* pan = sq->get_component<c_game_8_city_pan>())
            pan->f_ready(c_game_8_city_data::f_make_pan(n));
    }
}

void c_game_8_city::f_make_mals() {
    g_mals.clear();
    // Every player begins on square 0.
    in_location.assign(static_cast<std::size_t>(entry), 0);
    engine::Object* start_square = scene().find("pan0");
    for (int p = 0; p < entry; ++p) {
        // The start square has a spot for each seat, which keeps the pieces from standing inside
        // one another. Without a spot the piece stays where the template put it.
        engine::Object* spot =
            start_square ? start_square->find_child("malpos" + std::to_string(p)) : nullptr;
        engine::Object* mal = scene().instantiate(kMalTemplate);
        if (!mal) {
            // The empty entry keeps g_mals[p] in step with seat p.
            g_mals.emplace_back(nullptr);
            continue;
        }
        if (spot) mal->transform().set_position(spot->transform().position());
        if (auto* a = mal->get_component<engine::Animator>()) a->set_enabled(false);
        mal->transform().set_local_scale(glm::vec3(5));
        if (auto* r = mal->get_component<engine::MeshRenderer>())
            r->set_material(resources().load<engine::Material>(mal_material(p)));
        mal->set_name("mal" + std::to_string(p));
        g_mals.emplace_back(mal);
    }
}

void c_game_8_city::f_set_option_labels() {
    engine::Object* opt = g_option.get();
    if (!opt) return;
    // A button carries its caption in a "Text" child, a plain label on the object itself; the
    // lambda writes to whichever is there and skips names it does not find.
    auto label = [&](const std::string& child, const std::string& key) {
        engine::Object* o = opt->find_child(child);
        if (!o) return;
        engine::Object* inner = o->find_child("Text");
        auto* t = (inner ? inner : o)->get_component<engine::ui::Text>();
        if (t) t->text = f_text(key);
    };
    for (int k = 0; k < 4; ++k)
        label("te_s_" + std::to_string(k), "te_s_" + std::to_string(k));
    // The captions of groups 2 and 3 come from the text table. Those of groups 0 and 1 are amounts
    // of money, which f_show_option writes.
    label("bu_s_2_1", "Odd even number");
    label("bu_s_2_0", "Double Dice");
    label("bu_s_start", "start");
    label("bu_s_3_1", "yes");
    label("bu_s_3_0", "no");
    if (engine::Object* toggle = opt->find_child("to_ui"))
        if (engine::Object* l = toggle->find_child("Label"))
            if (auto* t = l->get_component<engine::ui::Text>()) t->text = f_text("te_s_4");
}

void c_game_8_city::f_refine_ui_pos() {
    // Only the panels of seated players are lined up; the others are gone.
    auto at = [this](int i) -> engine::Object* {
        return i < entry ? g_s[static_cast<std::size_t>(i)].get() : nullptr;
    };
    auto pos = [](engine::Object* o) { return o->transform().local_position(); };
    // Panel 1 takes its height from panel 0, panel 2 its x from panel 1, and panel 3 its x from
    // panel 0 and its height from panel 2, so the four form a rectangle. With two players just the
    // first step applies.
    if (engine::Object* p1 = at(1); p1 && at(0))
        p1->transform().set_local_position({pos(p1).x, pos(at(0)).y, 0});
    if (engine::Object* p2 = at(2); p2 && at(1))
        p2->transform().set_local_position({pos(at(1)).x, pos(p2).y, 0});
    if (engine::Object* p3 = at(3); p3 && at(0) && at(2))
        p3->transform().set_local_position({pos(at(0)).x, pos(at(2)).y, 0});
}

void c_game_8_city::f_show_option() {
    engine::Object* opt = g_option.get();
    if (!opt) return;
    opt->set_active(true);
    for (int v = 0; v < 2; ++v) {
        auto show = [&](int group, money m) {
            engine::Object* b =
                opt->find_child("bu_s_" + std::to_string(group) + "_" + std::to_string(v));
            engine::Object* t = b ? b->find_child("Text") : nullptr;
            if (auto* text = t ? t->get_component<engine::ui::Text>() : nullptr)
                text->text = f_money_string(m);
        };
        show(0, data_startmoney[static_cast<std::size_t>(v)]);
        show(1, data_salary[static_cast<std::size_t>(v)]);
    }
    // The stored choices run through the same method as a press, which sets the rule and the
    // colours together and writes the value back; a stored value other than 0 or 1 is thereby
    // replaced by 0.
    for (int group = 0; group < 4; ++group)
        f_press_start_option(group, stored_option(settings(), group));
    // Read before the toggle is touched. Should set_is_on report a change, f_press_toui arrives at
    // the same value, since on stands for 0.
    in_34ui = stored_option(settings(), 4);
    if (engine::Object* toggle = opt->find_child("to_ui"))
        if (auto* t = toggle->get_component<engine::ui::Toggle>()) t->set_is_on(in_34ui == 0);
    // The panels are built turned toward the far side, so there is something to do here for the
    // upright setting alone.
    if (in_34ui != 0) turn_far_panels(true);
}

void c_game_8_city::turn_far_panels(bool upright) {
    // Seats 2 and 3 only when they are seated: with three players the fourth panel is gone.
    for (int i = 2; i < entry; ++i)
        if (engine::Object* s = g_s[static_cast<std::size_t>(i)].get())
            s->transform().set_local_euler_angles({0, 0, upright ? 0.0f : 180.0f});
}

void c_game_8_city::f_press_start_option(int group, int option) {
    // Groups 0 .. 4 have two values each; other arguments are ignored before they can serve as an
    // index or a settings key.
    if (group < 0 || group > 4 || option < 0 || option > 1) return;
    const auto v = static_cast<std::size_t>(option);
    if (group < 4) {
        if (engine::Object* opt = g_option.get())
            for (int k = 0; k < 2; ++k) {
                engine::Object* b =
                    opt->find_child("bu_s_" + std::to_string(group) + "_" + std::to_string(k));
                if (auto* img = b ? b->get_component<engine::ui::Image>() : nullptr)
                    img->color = k == option ? kChosen : kNotChosen;
            }
        // Group 1 with option 1, for example, sets in_salary to data_salary[1], tints "bu_s_1_1"
        // green and "bu_s_1_0" grey, and stores 1 under "city1".
        if (group == 0) in_startmoney = data_startmoney[v];
        if (group == 1) in_salary = data_salary[v];
        if (group == 2) in_esc = option;
        if (group == 3) in_building = option;
    } else {
        in_34ui = option;
        turn_far_panels(option == 1);
    }
    // Stored at once, so the next local game opens with the same choices through stored_option.
    settings().set_int("city" + std::to_string(group), option);
}

void c_game_8_city::f_press_toui(bool on) {
    // On means that the far panels face their own players, option 0; off turns them upright,
    // option 1.
    f_press_start_option(4, on ? 0 : 1);
}

void c_game_8_city::f_press_start() {
    // The button starts the game once.
    if (!phase.empty() && phase != "all_ready") return;
    F_sound("music_mambo");
    if (g_option) g_option->set_active(false);
    in_n = 30;
    // The new phase no longer passes the check at the top, so a second press does nothing.
    phase = "start";
}

void c_game_8_city::f_start() {
    for (auto& p : cg) {
        if (!p) continue;
        p->f_show_money(in_startmoney);
        // Full alpha brings out the large seat number, which was built transparent.
        if (auto* t = p->g_info ? p->g_info->get_component<engine::ui::Text>() : nullptr)
            t->color = glm::vec4(1);
    }
    in_n = 200;
    phase = "show_money";
}

void c_game_8_city::f_begin() {
    // Every device draws the golden keys from the host's deck; against the computer the one
    // device's own deck comes straight back.
    if (data_ && (playerindex == 0 || f_ai_game())) {
        // The cards go out in deck order, one integer each, because the order decides who draws
        // what.
        network::relay::MessageBuilder m("goldenkey_inds");
        for (int card : data_->inds)
            m.add_int(card);
        f_send(m.build().value_or(""));
    }
    // Runs on the other devices too, not just on the one that sent the deck. The phase "all_ready"
    // left by start() lets it through.
    f_press_start();
}

}  // namespace games::city
