// The city dialog (buying and tolls), events, banknote flights, bankruptcy and the end.
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "games/board/city/c_game_8_city.hpp"
#include "games/board/city/c_game_8_city_g.hpp"
#include "games/board/city/c_game_8_city_pan.hpp"
#include "games/board/city/c_game_8_city_paper.hpp"
#include "games/board/city/city_layout.hpp"
#include "engine/ui/painter.hpp"
#include "engine/core/resources.hpp"
#include "shell/common/chance.hpp"

namespace games::city {

namespace {

// Offers city levels for sale or asks a toll, settles the money, flies banknotes, places boom
// marks and ends the game. offer_city fills the dialog and sets st_pantype, presses change
// in_price, and OK leads to f_buy or f_toll, which move the money at once and start a flight. The
// string phase decides which presses count. The dialog is also state: a picture's alpha and a
// button's grey are read back as selection and permission. In network play the press handlers send
// a message instead of calling the _act method.
const glm::vec4 kGrey{0.55f, 0.55f, 0.55f, 1};
constexpr money kPaperUnit = 20000;

engine::ui::Graphic* graphic_of(engine::Object* o) {
    return o ? o->get_component<engine::ui::Graphic>() : nullptr;
}

}  // namespace

std::string c_game_8_city::f_money_string(money m) {
    return shell::f_money_string(m);
}

void c_game_8_city::prepare_city_dialog() {
    f_info_show(1);
    engine::Object* d = g_info1.get();
    set_text(d, "te_gold", "0");
    set_text(d, "te_title", c_pan ? c_pan->st_name : "");
    if (engine::Object* boom = d ? d->find_child("im_boom") : nullptr) boom->set_active(false);
}

void c_game_8_city::offer_city() {
    engine::Object* d = g_info1.get();
    c_game_8_city_pan* pan = c_pan.get();
    if (!d || !pan) return;
    const bool bank = pan->in_owner == -1;
    const bool own = pan->in_owner == turn;
    int lowest = -1;
    // Runs downwards so that lowest ends as the smallest level not yet built: with land and villa
    // built it becomes 3, then 2, and stays there. It remains -1 when everything is built.
    for (int k = 3; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        const bool built = pan->bo_building[i];
        const std::string n = std::to_string(k);
        // Full alpha marks a level as built or chosen, 0.5 as neither; the selection code compares
        // with exactly 1.
        if (auto* g = graphic_of(d->find_child("im_" + n))) g->color = {1, 1, 1, built ? 1 : 0.5f};
        if (auto* g = graphic_of(d->find_child("bu_" + n)))
            g->color = (built && !bank) || (!built && bank) ? co_buttons[i] : kGrey;
        if (!built) lowest = k;
        set_text(d, "bu_" + n,
                 f_money_string(bank || own ? level_price(pan->pro, k) : level_toll(pan->pro, k)));
        if (built) in_price += pan->pro[i + 5];
    }
    set_text(d, "te_info",
             f_text("owner") +
                 (bank ? " : X" : " : " + std::to_string(pan->in_owner + 1) + f_text("player")));
    if (bank || own) {
        in_price = 0;
        // The buy type, the zero price and the button colours must be set before the land is
        // preselected below, because F_press_building_act refuses a toll dialog or a grey button
        // and adds to in_price.
        st_pantype = "buy";
        set_text(d, "bu_ok", f_text("pass"));
        static const char* kOffers[] = {"대지를 구입할 수 있습니다.", "별장을 구입할 수 있습니다.",
                                        "빌딩을 구입할 수 있습니다.", "호텔을 구입할 수 있습니다."};
        for (int k = 0; k < 4; ++k) {
            const bool built = pan->bo_building[static_cast<std::size_t>(k)];
            // With in_building at 1 each missing level is open, otherwise the lowest missing one
            // alone. Grey on the others is what blocks a press on them.
            const bool open = lowest >= 0 && !built && (in_building == 1 || k == lowest);
            if (auto* g = graphic_of(d->find_child("bu_" + std::to_string(k))))
                g->color = open ? co_buttons[static_cast<std::size_t>(k)] : kGrey;
        }
        if (lowest < 0) {
            set_text(d, "te_info1", f_text("모든 건물 구입 완료."));
        } else {
            set_text(
                d, "te_info1",
                f_text(in_building == 1 ? "모든 건물을 설치할 수 있습니다." : kOffers[lowest]));
            // The land is chosen for the player only when it can be paid: otherwise the OK
            // reads "Pass", the way on.
            const c_game_8_city_g* me = current();
            if (lowest == 0 && me && can_afford(me->in_money, level_price(pan->pro, 0)))
                F_press_building_act(0);
        }
    } else {
        ask_toll();
    }
}

// Expects a dialog and a square, which offer_city has checked before calling. Setting the phase to
// toll_ready is what lets f_city_ok_open accept the OK.
void c_game_8_city::ask_toll() {
    engine::Object* d = g_info1.get();
    c_game_8_city_pan* pan = c_pan.get();
    st_pantype = "toll";
    set_text(d, "te_info1", f_text("통행료를 지불 하셔야 합니다."));
    set_text(d, "bu_ok", f_text("pay"));
    if (pan->in_boom > 1)
        if (engine::Object* boom = d->find_child("im_boom")) {
            boom->set_active(true);
            set_text(boom, "Text", "X" + std::to_string(pan->in_boom));
        }
    in_price = pan->f_toll(in_x);
    set_text(d, "te_gold", f_money_string(in_price));
    phase = "toll_ready";
}

// Over the network a press is checked for turn, phase and range and then sent, leaving the dialog
// unchanged here. Otherwise a press during the computer's turn is dropped.
void c_game_8_city::F_press_building(int n) {
    if (f_network()) {
        if (f_my_turn() && phase == "check_pan" && n >= 0 && n <= 3)
            f_send("F_press_building_act:" + std::to_string(n));
        return;
    }
    if (f_ai_on_turn()) return;
    F_press_building_act(n);
}

bool c_game_8_city::F_press_building_act(int n) {
    engine::Object* d = g_info1.get();
    c_game_8_city_pan* pan = c_pan.get();
    if (n < 0 || n > 3 || !d || !pan || st_pantype == "toll" || phase != "check_pan") return false;
    auto* button = graphic_of(d->find_child("bu_" + std::to_string(n)));
    // Built levels have grey buttons on the buy dialog, so this test also keeps the price of a
    // level already owned from being added or subtracted.
    if (!button || button->color == kGrey) return false;
    auto picture = [d](int k) { return graphic_of(d->find_child("im_" + std::to_string(k))); };
    auto selected = [&](int k) { return picture(k) && picture(k)->color.w == 1; };
    auto mark = [&](int k, bool on) {
        if (auto* g = picture(k)) g->color.w = on ? 1 : 0.5f;
    };
    // A press toggles a level. Choosing a higher one without land adds the land too: a hotel on a
    // free city costs the prices of level 0 and level 3 together. Giving up the land drops the
    // other choices as well and returns the price to 0.
    if (!selected(n)) {
        if (n > 0 && !selected(0)) {
            in_price += level_price(pan->pro, 0);
            mark(0, true);
        }
        in_price += level_price(pan->pro, n);
        mark(n, true);
    } else if (n == 0) {
        for (int k = 0; k < 4; ++k)
            mark(k, false);
        in_price = 0;
    } else {
        in_price -= level_price(pan->pro, n);
        mark(n, false);
    }
    set_text(d, "bu_ok", f_text(in_price != 0 ? "buy" : "pass"));
    set_text(d, "te_gold", f_money_string(in_price));
    return false;
}

// True for levels already built as well as for those chosen now, because both are shown with full
// alpha.
bool c_game_8_city::f_level_selected(int k) const {
    engine::Object* d = g_info1.get();
    auto* g = graphic_of(d ? d->find_child("im_" + std::to_string(k)) : nullptr);
    return g && g->color.w == 1;
}

void c_game_8_city::clear_city_selection() {
    engine::Object* d = g_info1.get();
    for (int k = 0; k < 4; ++k)
        if (auto* g = graphic_of(d ? d->find_child("im_" + std::to_string(k)) : nullptr))
            if (c_pan && !c_pan->bo_building[static_cast<std::size_t>(k)]) g->color.w = 0.5f;
    in_price = 0;
    set_text(d, "bu_ok", f_text("pass"));
    set_text(d, "te_gold", f_money_string(0));
}

void c_game_8_city::f_press_bu_ok() {
    if (f_network()) {
        if (f_my_turn() && f_city_ok_open() && f_answer_once("city_ok"))
            f_send("F_press_bu_ok_act:");
        return;
    }
    if (f_ai_on_turn()) return;
    F_press_bu_ok_act();
}

bool c_game_8_city::f_city_ok_open() const {
    // A purchase on the dialog of a free or own city, a toll once asked for.
    if (st_pantype == "buy") return phase == "check_pan";
    if (st_pantype == "toll") return phase == "toll_ready" || phase == "use_dc_ok";
    return false;
}

// Checks the phase itself, since without a network f_press_bu_ok calls it untested. A completed
// payment sets the phase to move_paper, so a second OK is ignored.
void c_game_8_city::F_press_bu_ok_act() {
    if (!f_city_ok_open()) return;
    // Hidden before the handler runs, so that this line cannot hide a message f_buy opens.
    if (g_info) g_info->set_active(false);
    if (st_pantype == "buy") {
        f_buy();
    } else if (st_pantype == "toll") {
        f_toll();
    }
}

void c_game_8_city::f_buy() {
    c_game_8_city_g* me = current();
    c_game_8_city_pan* pan = c_pan.get();
    if (!me || !pan) return;
    if (in_price == 0) {
        F_turn(true);
        return;
    }
    // Tested before anything changes, so a refused purchase leaves owner, money and levels as they
    // were.
    if (!can_afford(me->in_money, in_price)) {
        F_sound("error");
        f_info("", f_text("자금부족"), true, false, false);
        phase = "money_no";
        return;
    }
    pan->in_owner = turn;
    me->f_show_money(me->in_money - in_price);
    me->f_certi();
    engine::Object* d = g_info1.get();
    // The pictures serve as the order list. Alpha 1 covers earlier levels as well as those chosen
    // now, which is why a level is counted only if it was missing.
    for (int k = 0; k < 4; ++k) {
        engine::Object* pic = d ? d->find_child("im_" + std::to_string(k)) : nullptr;
        auto* g = graphic_of(pic);
        if (!g || g->color.w != 1) continue;
        auto& built = pan->bo_building[static_cast<std::size_t>(k)];
        // A level counts once, when it is bought; the levels shown from earlier visits are
        // already counted.
        if (!built) ++me->in_building_count;
        built = true;
        pan->f_show_level(k, true);
    }
    pan->f_picture(owner_texture(turn));
    f_move_paper(in_price, f_panel_point(turn), f_screen_centre(), "move_paper");
}

void c_game_8_city::f_toll() {
    c_game_8_city_g* me = current();
    c_game_8_city_pan* pan = c_pan.get();
    if (!me || !pan) return;
    // Unlike f_buy, this charges without testing the balance, which may fall below zero.
    // f_show_money is given the new balance, not the change.
    me->f_show_money(me->in_money - in_price);
    if (c_game_8_city_g* owner = panel(pan->in_owner))
        owner->f_show_money(owner->in_money + in_price);
    f_move_paper(in_price, f_panel_point(turn), f_panel_point(pan->in_owner), "move_paper");
}

// Keeps the type for f_add_boom2 and switches g_colls off until that method switches it on again.
// The phase is set before f_start_ai so that the computer player starts from select_boom.
void c_game_8_city::f_add_boom_start(int type) {
    in_boom_type = type;
    f_destroy_dice();
    if (g_colls) g_colls->set_active(false);
    phase = "select_boom";
    f_start_ai();
}

void c_game_8_city::f_add_boom(engine::Object& sq) {
    g_boom = &sq;
    auto* pan = sq.get_component<c_game_8_city_pan>();
    if (!pan || is_special_square(pan->in_idx)) return;
    f_info(f_text(sq.name()), f_text("sure"), true, true, false);
}

void c_game_8_city::f_add_boom2() {
    // The old mark of this type is taken off the squares first, so that one square at most carries
    // it; clearing after placing would remove the new mark too. The range test protects the index
    // into bo_boom.
    for (std::size_t i = 0; i < g_pans.size(); ++i)
        if (c_game_8_city_pan* pan = square(static_cast<int>(i)))
            if (in_boom_type >= 0 && in_boom_type < 3 &&
                pan->bo_boom[static_cast<std::size_t>(in_boom_type)])
                pan->f_boom(in_boom_type, false);
    if (auto* host = g_boom ? g_boom->get_component<c_game_8_city_pan>() : nullptr)
        host->f_boom(in_boom_type, true);
    if (g_colls) g_colls->set_active(true);
    F_turn(true);
}

void c_game_8_city::f_move_paper(money n, glm::vec2 from, glm::vec2 to, const std::string& ph) {
    F_sound("money_gain");
    // An empty phase name leaves phase and in_n alone, so notes can fly without changing the
    // current step, as in f_move_paper_simple.
    if (!ph.empty()) {
        phase = ph;
        in_n = 20;
    }
    v_target = to;
    v_ori = from;
    // The cap is applied before narrowing to int, so a huge sum still fits. 100000 gives 5, and
    // anything below 20000 gives 0 and flies no note.
    in_n_paper = static_cast<int>(std::min<money>(n / kPaperUnit, 2000));
}

void c_game_8_city::fly_papers() {
    if (in_n_paper <= 0) return;
    // Counts down by one per call and releases a note when the new count is even. From 5 the
    // counts are 4, 3, 2, 1, 0, which makes three notes; a start of 1 still gives one.
    if (--in_n_paper % 2 != 0) return;
    engine::Object* note = scene().instantiate(kPaperTemplate, scene().find("Canvas"));
    if (!note) return;
    // Beneath the dialogs, whose texts it would hide.
    if (g_info && g_info->parent() == note->parent())
        note->set_sibling_index(g_info->sibling_index());
    if (auto* rt = note->get_component<engine::ui::RectTransform>()) rt->set_screen_position(v_ori);
    glm::vec3 e = note->transform().local_euler_angles();
    e.z += static_cast<float>(random().range(-30, 30));
    note->transform().set_local_euler_angles(e);
    if (auto* paper = note->get_component<c_game_8_city_paper>()) paper->f_move(v_target);
}

void c_game_8_city::f_move_paper_simple(money amount, bool gain) {
    c_game_8_city_g* me = current();
    if (!me) return;
    if (gain) {
        me->f_show_money(me->in_money + amount);
        f_move_paper(amount, f_screen_centre(), f_panel_point(turn), "");
    } else {
        me->f_show_money(me->in_money - amount);
        f_move_paper(amount, f_panel_point(turn), f_screen_centre(), "");
    }
}

void c_game_8_city::f_over_player(int n) {
    F_sound("s_exp11");
    if (n >= 0 && n < static_cast<int>(g_mals.size()))
        if (engine::Object* mal = g_mals[static_cast<std::size_t>(n)].get()) {
            // A copy of the position: the blast goes off where the piece stood, then the piece
            // drops to height 0 at the same x and z.
            glm::vec3 at = mal->transform().position();
            F_particle("p_exp0", at, 0.65f);
            mal->transform().set_position({at.x, 0, at.z});
        }
    for (std::size_t i = 0; i < g_pans.size(); ++i)
        if (c_game_8_city_pan* pan = square(static_cast<int>(i)); pan && pan->in_owner == n)
            pan->f_to_bank();
}

void c_game_8_city::f_end(int winner) {
    F_sound("s_wow_02");
    phase = "end";
    F_particle("p_flower", glm::vec3(0), 0.2f);
    // The frame's end display asks for the result dialog (f_show_result).
    F_decided(winner - 1);
}

bool c_game_8_city::f_show_result(int winner_seat) {
    // Network and computer games go by nicknames, kept after a player has left.
    const std::string name =
        f_network() || f_ai_game() ? f_seat_name(winner_seat) : std::to_string(winner_seat + 1);
    f_info("", name + " " + f_text("승리하였습니다"), true, false, false);
    return true;
}

void c_game_8_city::toll_rise_ok() {
    // Raised before the picture is loaded, so that g_bottom shows the new factor; ask_toll passes
    // the same in_x to the square's f_toll.
    in_x += 1;
    if (auto* r = g_bottom ? g_bottom->get_component<engine::MeshRenderer>() : nullptr) {
        auto sprite = resources().load<engine::Sprite>(bottom_texture(in_x));
        r->material().texture = sprite ? sprite->image : nullptr;
    }
    F_turn(true);
}

}  // namespace games::city
