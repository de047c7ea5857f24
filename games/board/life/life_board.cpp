// The life board and the players' purses: squares with their amounts, pieces, the info box,
// cards, banknotes, money counting and the end.
#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/common/c_autodestroy.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::life {

namespace {

const glm::vec4 kRed{0.85f, 0.12f, 0.12f, 1};
const glm::vec4 kBlue{0.12f, 0.3f, 0.85f, 1};

engine::ui::RectTransform* rect_of(engine::Object* o) {
    return o ? o->get_component<engine::ui::RectTransform>() : nullptr;
}

// A slot the mesh does not have is ignored. When the picture cannot be loaded the slot keeps its
// old texture, but it still takes the tint.
void set_texture(engine::MeshRenderer& r, std::size_t slot, engine::Resources& res,
                 const std::string& path, glm::vec4 tint = glm::vec4(1)) {
    if (slot >= r.materials.size()) return;
    auto sprite = res.load<engine::Sprite>(path);
    if (sprite) r.materials[slot].texture = sprite->image;
    r.materials[slot].color = tint;
}

}  // namespace

// Each object tagged "0" is a square, and its name is the id behind its text row, its picture and
// the later search in square(). The list is cleared first, so calling this again leaves no
// duplicates.
void c_game_14_life::build_board() {
    l_pans.clear();
    for (engine::Object* o : scene().find_all_with_tag("0")) {
        const std::string id = o->name();
        auto [text, amount] = split_row(f_text("life" + id));
        // The square is listed before the renderer check, so one without a mesh renderer can still
        // be found and landed on.
        l_pans.push_back({o->ref(), "texture/14/" + id, text, amount});
        auto* r = o->get_component<engine::MeshRenderer>();
        if (!r) continue;
        set_texture(*r, 2, resources(), "texture/14/" + id);
        // The digits of the amount from the right: units, tens, hundreds.
        const bool negative = !amount.empty() && amount[0] == '-';
        const std::string digits = negative ? amount.substr(1) : amount;
        // With "-15" the digits are "15": slot 0 gets a red 5, slot 3 a red 1, and slot 4 turns
        // transparent because there is no third digit. An empty amount or "0" hides all three, and
        // digits beyond the hundreds are not drawn.
        const std::size_t slots[3] = {0, 3, 4};
        for (std::size_t k = 0; k < 3; ++k) {
            if (amount == "0" || k >= digits.size()) {
                if (slots[k] < r->materials.size()) r->materials[slots[k]].color.w = 0;
                continue;
            }
            const char d = digits[digits.size() - 1 - k];
            set_texture(*r, slots[k], resources(), std::string("texture/14/number") + d,
                        negative ? kRed : glm::vec4(0.1f, 0.1f, 0.12f, 1));
        }
    }
}

// Needs entry, pan and st_cource0 to be set already. Panels from seat entry up to 3 are destroyed,
// so panel_child() must cope with a panel that is gone.
void c_game_14_life::build_players() {
    for (int seat = entry; seat < 4; ++seat)
        if (engine::Object* p = scene().find("Canvas/" + std::to_string(seat))) scene().destroy(*p);
    l_players.clear();
    for (int seat = 0; seat < entry; ++seat) {
        life_player p;
        p.money = in_start_money;
        p.panel = scene().find("Canvas/" + std::to_string(seat));
        p.mal = F_make_mals(seat);
        p.course = st_cource0;
        l_players.push_back(std::move(p));
        // Comes after the push because F_set_paper reads l_players.at(seat), which throws for a
        // seat not yet in the list.
        F_set_paper(seat);
    }
}

// Returns null when the prefab cannot be made, and callers test p.mal for that. Without a "malpos"
// spot for the seat, the piece stays where the prefab puts it.
engine::Object* c_game_14_life::F_make_mals(int i) {
    engine::Object* start = pan ? pan->find_child("0") : nullptr;
    engine::Object* spot = start ? start->find_child("malpos" + std::to_string(i)) : nullptr;
    engine::Object* mal = scene().instantiate("prefab/14/mal0");
    if (!mal) return nullptr;
    if (spot) mal->transform().set_position(spot->transform().position());
    mal->set_name("mal" + std::to_string(i));
    if (engine::Object* plane = mal->find_child("plane")) {
        if (auto* r = plane->get_component<engine::MeshRenderer>())
            r->set_material(
                resources().load<engine::Material>("mesh/Materials/m_14mal" + std::to_string(i)));
        // The plane's animator runs just during its own player's turn: IE_turn switches it on and
        // off again.
        if (auto* a = plane->get_component<engine::Animator>()) a->set_enabled(false);
    }
    // The body wears the seat's colour, as the panel does.
    if (engine::Object* body = mal->find_child("body"))
        if (auto* r = body->get_component<engine::MeshRenderer>())
            r->set_material(
                resources().load<engine::Material>("mesh/Materials/m_14mal" + std::to_string(i)));
    return mal;
}

// With bo_pan set, content is a square's id and the text, picture and amount are looked up from
// it; otherwise content is the text itself. The signed amount is returned as a string for land()
// to turn into money, and it is empty without a square or without a box.
std::string c_game_14_life::F_show_info(bool show_no, bool bo_pan, const std::string& content) {
    if (!g_info) return "";
    engine::Object* money = g_info->find_child("g_info_money");
    engine::Object* image = g_info->find_child("g_info_image");
    auto* picture = image ? image->get_component<engine::ui::Image>() : nullptr;
    set_label(money, "");
    if (picture) picture->color.w = 0;
    std::string amount;
    if (bo_pan) {
        if (picture) picture->set_sprite("texture/14/" + content);
        auto [text, signed_amount] = split_row(f_text("life" + content));
        amount = signed_amount;
        set_label(g_info->find_child("g_info_text"), text);
        const bool negative = !amount.empty() && amount[0] == '-';
        if (auto* t = money ? money->get_component<engine::ui::Text>() : nullptr) {
            // Colour carries the sign here: "-20" is shown as a red 20, "20" as a blue 20, and "0"
            // as nothing.
            t->text = amount == "0" ? "" : (negative ? amount.substr(1) : amount);
            t->color = negative ? kRed : kBlue;
        }
        if (picture) picture->color = glm::vec4(1);
    } else {
        set_label(g_info->find_child("g_info_text"), content);
    }
    // The text takes the picture's room when there is none; a lone button stands in the middle.
    if (auto* rt = rect_of(g_info->find_child("g_info_text")))
        rt->anchor_at({0.5f, 0.5f}, {bo_pan ? 85.0f : 0.0f, 52}, {bo_pan ? 380.0f : 560.0f, 120});
    if (auto* rt = rect_of(g_info->find_child("g_info_bu_yes")))
        rt->anchor_at({0.5f, 0}, {show_no ? -90.0f : 0.0f, 44}, {160, 56});
    if (engine::Object* no = g_info->find_child("g_info_bu_no")) no->set_active(show_no);
    if (engine::Object* yes = g_info->find_child("g_info_bu_yes")) yes->set_active(!end);
    g_info->set_active(true);
    // Opens this box for one network answer; F_press_yes and F_press_no set the flag again when
    // they send.
    bo_answered = false;
    if (!end) {
        // Only the device of the player on turn sends this, so a box does not start the timer once
        // per device.
        if (f_network() && f_my_turn() && !f_decided()) f_send("start_timer:");
        if (f_ai_game()) {
            F_start_time_gage();
            if (f_ai_on_turn()) start_routine(IE_ai("F_show_info", show_no));
        }
    }
    return amount;
}

// Nothing is noted in l_players: f_has_card later judges possession by the card object's scale.
// For "lotto", in_lotto must already hold the chosen number, since it is written on the card here.
void c_game_14_life::F_get_card(const std::string& st) {
    engine::Object* card = panel_child(turn, st);
    if (!card) return;
    if (auto* a = card->get_component<engine::Animator>()) {
        a->set_enabled(true);
        a->play("card");
    }
    if (st == "lotto") set_label(card->find_child("number"), std::to_string(in_lotto));
}

// Brings the label and the notes in line with the stored money. Notes are named from "m0 (1)"
// upwards, and those past the count from banknotes() are scaled to zero rather than deactivated.
void c_game_14_life::F_set_paper(int n) {
    const life_player& p = l_players.at(static_cast<std::size_t>(n));
    set_label(panel_child(n, "money"), std::to_string(p.money));
    engine::Object* papers = panel_child(n, "papers");
    if (!papers) return;
    const int shown = banknotes(p.money);
    for (std::size_t k = 1; k <= papers->child_count(); ++k)
        if (engine::Object* note = papers->find_child("m0 (" + std::to_string(k) + ")"))
            note->transform().set_local_scale(glm::vec3(static_cast<int>(k) <= shown ? 1 : 0));
}

// The start point is the seat number as text, looked up under the side for gains or losses: -10
// for seat 2 starts at "money_minus/2". The sound plays even if no start point is found.
void c_game_14_life::F_fly_paper(const std::string& startpoint, float money) {
    F_sound("money_gain");
    engine::Object* side = object().find_child(money < 0 ? "money_minus" : "money_plus");
    engine::Object* from = side ? side->find_child(startpoint) : nullptr;
    if (!from) return;
    engine::Object* effect = scene().instantiate("particle/p_money");
    if (!effect) return;
    effect->transform().set_position(from->transform().position());
    effect->transform().set_rotation(from->transform().rotation());
    // The amount is capped at 30 before scaling, so -10 gives 50 while 100 gives 150.
    if (auto* d = effect->get_component<shell::c_autodestroy>())
        d->in_n = static_cast<int>(std::min(std::abs(money), 30.0f) * 5);
    // Attached to the object that IE_turn moves as the camera, so the effect travels with the
    // view.
    effect->set_parent(&object());
}

// Takes the seat and the change in money. The new total is stored before the first wait, so a
// second payment started while this one is still counting adds to the right sum.
engine::Routine c_game_14_life::IE_cal_money(std::array<int, 2> ins) {
    // A negative seat becomes a huge unsigned value and fails the range check below.
    const auto seat = static_cast<std::size_t>(ins[0]);
    if (seat >= l_players.size()) co_return;
    const int old_money = l_players[seat].money;
    const int new_money = old_money + ins[1];
    l_players[seat].money = new_money;
    engine::Object* text = panel_child(ins[0], "money");
    int shown = old_money;
    // Counts by one every 0.05 seconds for at most 30 steps. A change of -5 takes five steps; a
    // change of 100 counts 30 and then jumps to the total in F_set_paper.
    for (int k = 0; k < 30 && shown != new_money; ++k) {
        shown += new_money > shown ? 1 : -1;
        set_label(text, std::to_string(shown));
        co_await engine::wait_seconds(0.05);
    }
    F_set_paper(ins[0]);
}

void c_game_14_life::F_end(int) {
    const glm::vec3 at = aus[0] ? aus[0]->object().transform().position() : glm::vec3(0);
    F_particle("p_particle", at, 0.7f);
    F_particle("p_flower", at, 0.7f);
    F_sound("s_applau_0");
    F_sound("music_win1");
    std::vector<int> money;
    for (const life_player& p : l_players)
        money.push_back(p.money);
    // Money alone decides the winner; who reached the last square first plays no part.
    const int winner = richest(money);
    if (f_network() || f_ai_game())
        for (std::size_t k = 0; k < l_players.size() && k < 2; ++k)
            l_players[k].finished = "1";
    // The report names the richest player; the frame's end display adds the way back.
    F_decided(winner);
}

// Returns false, with nothing shown, when the seat is not one of the players.
bool c_game_14_life::f_show_result(int winner_seat) {
    // Every end, a time-out or a leave too, names the winner in the info box.
    if (winner_seat < 0 || winner_seat >= static_cast<int>(l_players.size())) return false;
    in_reply = 0;
    F_show_info(false, false, f_name(winner_seat) + " " + f_text("PLAYER WIN!"));
    f_mark_turn(winner_seat);
    return true;
}

// Sound and effects.

void c_game_14_life::F_sound(const std::string& name) {
    // The three sources take turns, so a new sound does not go to the source used just before it.
    // The index moves on even when a source is missing.
    auto& src = aus[static_cast<std::size_t>(in_wave)];
    if (src) shell::play_clip(*src, shell::wav(*this, name));
    in_wave = (in_wave + 1) % 3;
}

void c_game_14_life::f_sound(const std::string& name) {
    F_sound(name);
}

void c_game_14_life::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot,
                                float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

void c_game_14_life::F_particle(const std::string& name, glm::vec3 pos, float scale) {
    shell::spawn_effect(scene(), name, pos, scale);
}

}  // namespace games::life
