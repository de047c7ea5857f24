// The board side of the game: set-up, start options and intro, the turn and its info box, the
// die, moves and landings, tolls, the free pass, the portal, the end and the developer keys.
#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "games/board/dice_knight/c_game_18_diceknight.hpp"
#include "games/board/dice_knight/c_game_18_pan.hpp"
#include "games/board/dice_knight/c_game_18_player.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "games/common/die.hpp"
#include "shell/back/c_ui_returnmenu.hpp"
#include "shell/common/c_common_function.hpp"
#include "shell/text/c_text.hpp"

namespace games::dice_knight {

namespace {

void show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* p = o.get()) p->set_active(on);
}

// Accepts a null object, so the result of find_child can be passed straight in.
void set_text(engine::Object* o, const std::string& text) {
    if (auto* t = o ? o->get_component<engine::ui::Text>() : nullptr) t->text = text;
}

/// The die's edge on the board.
constexpr float kDieEdge = 60;
/// The camera's speed toward and back from the portal view.
constexpr float kPortalCameraSpeed = 2500;

}  // namespace

// Without a text component the key itself is shown.
std::string c_game_18_diceknight::f_text(const std::string& key) const {
    return ct ? ct->f_text(key) : key;
}

// Seats come out in ascending order and only below entry, so the handles of destroyed seats are
// not looked at.
std::vector<int> c_game_18_diceknight::live_seats() const {
    std::vector<int> out;
    for (int s = 0; s < entry; ++s)
        if (players[static_cast<std::size_t>(s)] && players[static_cast<std::size_t>(s)]->bo_live)
            out.push_back(s);
    return out;
}

// A square outside the array throws from at(). The square's object and its pan component are used
// unchecked, so set_up_board must have found them.
c_game_18_pan& c_game_18_diceknight::pan_at(int square) const {
    return *g_pans.at(static_cast<std::size_t>(square))->get_component<c_game_18_pan>();
}

// Switching off first makes this a fresh activation even when the object is already showing.
void c_game_18_diceknight::restart(engine::Object* o) {
    if (!o) return;
    o->set_active(false);
    o->set_active(true);
}

// The order matters: the squares must be found before set_up_start_options writes the dragon's
// level on one of them, and set_up_seats must fix entry before the options are laid out for it.
void c_game_18_diceknight::start() {
    cf = object().get_component<shell::c_common_function>();
    ct = object().get_component<shell::c_text>();
    show(g_touch, false);
    set_up_board();
    set_up_fight();
    for (auto* o : {g_gain_skill.get(), g_golden.get(), g_info.get(), g_intro.get(),
                    g_fight_result.get(), g_fight_button.get(), g_circle_a.get(), btn_portal.get()})
        if (o) o->set_active(false);
    if (a_fight_info) a_fight_info->object().set_active(false);
    // The stage shows only during a fight.
    show(g_fight_position, false);
    set_up_seats();
    set_up_start_options();
    in_cards = cf->f_random_no_overlap(20);
    set_up_shop();
}

// The children are named by number, "0" to "27". F_press_selected_pan relies on the same names
// when it turns a chosen square back into its number.
void c_game_18_diceknight::set_up_board() {
    engine::Object* board = scene().find("DiceKnight_pan");
    for (int k = 0; k < kSquares; ++k)
        g_pans[static_cast<std::size_t>(k)] =
            board ? board->find_child(std::to_string(k)) : nullptr;
}

void c_game_18_diceknight::set_up_seats() {
    // Seats from entry up are gone, so every seat scan below runs over 0..entry-1.
    entry = std::clamp(settings().get_int("player", 2), 2, 4);
    // The two tests build on each other: with two seats both run and seats 3 and 2 go. With three
    // seats only g_3 is flattened, because the panel around it still holds seat 2.
    if (entry <= 3) {
        if (engine::Object* g3 = scene().find("Canvas/g_ui/23/g_3"))
            g3->transform().set_local_scale({1, 0, 0});
        if (players[3]) scene().destroy(players[3]->object());
    }
    if (entry == 2) {
        if (engine::Object* top = scene().find("Canvas/g_ui/23")) scene().destroy(*top);
        if (players[2]) scene().destroy(players[2]->object());
    }
    for (int s = 0; s < entry; ++s)
        if (auto& p = players[static_cast<std::size_t>(s)]; p && p->ui)
            set_text(p->ui->find_child("t_autolife/Label"), f_text("자동생명"));
}

void c_game_18_diceknight::set_up_start_options() {
    if (!g_start_option) return;
    engine::Object* toggle = g_start_option->find_child("to_ui");
    if (entry >= 3) {
        set_text(toggle ? toggle->find_child("Label") : nullptr, f_text("te_s_4"));
    } else {
        // With two seats nobody sits across the screen, so the turning toggle and the labels of
        // seats 3 and 4 are scaled away.
        for (const char* n : {"to_ui", "4Player", "3Player"})
            if (engine::Object* o = g_start_option->find_child(n))
                o->transform().set_local_scale(glm::vec3(0));
    }
    if (engine::Object* field = g_start_option->find_child("g_dragonlevel/in_dragonlevel")) {
        auto* f = field->get_component<engine::ui::InputField>();
        // The placeholder supplies the starting level and is copied into the field as real text.
        // If it does not read as a level, the default is taken.
        if (auto* placeholder = f ? f->placeholder.get(*field) : nullptr) {
            in_dragon_level = dragon_level_of(placeholder->text).value_or(kDefaultDragonLevel);
            if (auto* t = field->get_component_in_children<engine::ui::Text>())
                t->text = placeholder->text;
        }
    }
    // The square's label is where the level is read from later, so it has to follow each change of
    // in_dragon_level.
    pan_at(kDragonSquare).set_level(in_dragon_level);
    set_text(g_start_option->find_child("g_dragonlevel/Text"), f_text("드래곤레벨"));
    for (int j = 1; j <= 4; ++j) {
        set_text(g_start_option->find_child(std::to_string(j) + "Player"),
                 std::to_string(j) + f_text("player"));
        if (engine::Object* mark = g_start_option->find_child("seat" + std::to_string(j)))
            mark->set_active(j <= entry);
    }
}

// Turns the panels and option labels of the third and fourth knights to face the far side. Labels
// count from 1, so seat 2 is "3Player". The flag is stored first because F_next_turn needs it for
// g_rot.
void c_game_18_diceknight::F_change_ui(bool on) {
    bo_rotui = on;
    if (entry < 3) return;
    const glm::vec3 angles(0, 0, on ? 180 : 0);
    for (int s = 2; s < entry; ++s) {
        if (auto& p = players[static_cast<std::size_t>(s)]; p && p->ui)
            p->ui->transform().set_local_euler_angles(angles);
        if (g_start_option)
            if (engine::Object* label =
                    g_start_option->find_child(std::to_string(s + 1) + "Player"))
                label->transform().set_local_euler_angles(angles);
    }
}

void c_game_18_diceknight::F_edit_dragonlevel(const std::string& text) {
    // Digits only, 1..99: a sign or a letter is taken out of the field, and an empty field or
    // 0 keeps the default level.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && digits.size() < 2) digits += c;
    // The field is rewritten only when something was dropped: "-1a25" becomes "12", whereas "25"
    // is left alone.
    if (digits != text && g_start_option)
        if (engine::Object* field = g_start_option->find_child("g_dragonlevel/in_dragonlevel"))
            if (auto* f = field->get_component<engine::ui::InputField>()) f->set_text(digits);
    in_dragon_level = dragon_level_of(digits).value_or(kDefaultDragonLevel);
    pan_at(kDragonSquare).set_level(in_dragon_level);
}

void c_game_18_diceknight::F_press_start() {
    show(g_start_option, false);
    start_routine(IE_intro());
}

// Types the lines letter by letter until they are done or F_press_skip sets bo_intro. Both loops
// test that flag, so a skip takes effect at the next wake-up, within about 0.1 s.
engine::Routine c_game_18_diceknight::IE_intro() {
    show(g_intro, true);
    std::array<std::string, 6> lines;
    std::array<engine::ui::Text*, 6> widgets{};
    for (std::size_t i = 0; i < 6; ++i) {
        lines[i] = f_text("나이트인트로" + std::to_string(i));
        engine::Object* w = g_intro ? g_intro->find_child(std::to_string(i)) : nullptr;
        widgets[i] = w ? w->get_component<engine::ui::Text>() : nullptr;
        if (widgets[i]) widgets[i]->text.clear();
    }
    for (std::size_t i = 0; i < 6 && !bo_intro; ++i) {
        const std::string& line = lines[i];
        // One UTF-8 code point at a time: a Korean or Japanese letter is several bytes.
        for (std::size_t at = 0; at < line.size() && !bo_intro;) {
            // The lead byte tells the length of the letter. "나" begins with 0xEB, so at moves on
            // by 3; cutting inside it would put broken text on the screen. The min below keeps a
            // cut-off last letter within the string.
            std::size_t len = 1;
            const auto lead = static_cast<unsigned char>(line[at]);
            if (lead >= 0xF0)
                len = 4;
            else if (lead >= 0xE0)
                len = 3;
            else if (lead >= 0xC0)
                len = 2;
            at = std::min(line.size(), at + len);
            if (widgets[i]) widgets[i]->text = line.substr(0, at);
            co_await engine::wait_real_seconds(0.1);
        }
    }
    // Serves both ways out of the loops: after a skip it fills in what was not typed yet.
    for (std::size_t i = 0; i < 6; ++i)
        if (widgets[i]) widgets[i]->text = lines[i];
    bo_intro = true;
    set_text(g_intro ? g_intro->find_child("Button/Text") : nullptr, "START");
}

// While the text is still being typed the first press only completes it, and the second starts the
// game. Once the typing has ended by itself, one press is enough.
void c_game_18_diceknight::F_press_skip(engine::ui::Text& label) {
    if (bo_intro) {
        show(g_intro, false);
        F_next_turn(true);
        return;
    }
    bo_intro = true;
    label.text = "START";
}

// Puts the knights back under g_mals, chooses the seat and starts its turn routine. With next
// false the same knight plays again, which needs a turn that has already been set.
void c_game_18_diceknight::F_next_turn(bool next) {
    st_dice_test.clear();
    for (int s = 0; s < entry; ++s) {
        auto& p = players[static_cast<std::size_t>(s)];
        if (!p) continue;
        p->object().set_parent(g_mals.get());
        show(p->g_level, false);
        show(p->g_arrow, false);
    }
    // Must stand before the search below, which would never end if no seat were live.
    if (live_seats().size() < 2) {
        log().info("Game Over");
        return;
    }
    if (next) {
        // Goes round the seats and passes over those that are out: with three seats, after seat 2
        // comes 0, or 1 if seat 0 is out.
        do {
            turn = turn + 1 >= entry ? 0 : turn + 1;
        } while (!players[static_cast<std::size_t>(turn)]->bo_live);
    }
    for (int s = 0; s < entry; ++s)
        if (auto& p = players[static_cast<std::size_t>(s)]; p && p->ui)
            if (engine::Object* edge = p->ui->find_child("im_edge")) edge->set_active(s == turn);
    // cp and player change together, as IE_move_mal moves the object but reads the square from the
    // component.
    cp = players[static_cast<std::size_t>(turn)];
    player = &cp->object();
    show(cp->g_arrow, true);
    F_rotation_ui(bo_rotui && (turn == 2 || turn == 3) ? 180 : 0);
    // A turn passed by a card or a developer key before the die was thrown leaves no second
    // turn routine waiting for the next throw.
    stop_routine(h_play);
    h_play = start_routine(IE_play());
}

void c_game_18_diceknight::F_rotation_ui(float z) {
    if (g_rot) g_rot->transform().set_local_euler_angles({0, 0, z});
}

// One turn up to the move, written as a chain of waits: OK sets "RollingDice", releasing the touch
// sets "ShowDice", and a second OK sets "MoveMal". A button that fails to set its phase leaves the
// turn standing at that wait.
engine::Routine c_game_18_diceknight::IE_play() {
    cf->F_sound("match");
    phase = "TurnChange";
    F_show_info("TurnChange");
    co_await engine::wait_until([this] { return phase == "RollingDice"; });
    show(g_touch, true);
    co_await engine::wait_until([this] { return phase == "ShowDice"; });
    in_dice = 0;
    if (g_dice) {
        co_await games::common::IE_wait_die_rest(g_dice);
        // The die is tested again because it may have been destroyed while the routine waited for
        // it to rest.
        if (g_dice) in_dice = games::common::stop_die(*g_dice);
    }
    // A die that is gone or gives no face counts as 1, so the knight moves at least one square.
    if (in_dice < 1) in_dice = 1;
    F_show_info("CheckDice");
    show(g_touch, false);
    co_await engine::wait_until([this] { return phase == "MoveMal"; });
    start_routine(IE_move_mal(in_dice, -1));
}

// Sets the phase as well as the box, so calling it moves the game on and is more than a display
// change. A string without a branch here still becomes the phase and leaves the old texts
// standing.
void c_game_18_diceknight::F_show_info(const std::string& st) {
    show(g_info, true);
    phase = st;
    auto picture = [this](bool on, const std::string& sprite) {
        if (!g_info_image) return;
        g_info_image->object().set_active(on);
        if (on) g_info_image->set_sprite(sprite);
    };
    auto texts = [this](const std::string& title, const std::string& body) {
        if (g_info_title) g_info_title->text = title;
        if (g_info_te) g_info_te->text = body;
    };
    // Seats count from 0 but players read them from 1.
    const std::string seat_text = std::to_string(turn + 1) + f_text("player");
    if (st == "TurnChange") {
        show(g_info_no, false);
        picture(true, "texture/ui/icon_192");
        texts(seat_text, f_text("화면을 터치하여 주사위를 굴리세요"));
    } else if (st == "CheckDice") {
        show(g_info_no, false);
        picture(false, "");
        texts(f_text("전진하자!"), std::to_string(in_dice));
    } else if (st == "FightMonster?" || st == "FightDragon?") {
        show(g_info_no, true);
        const bool dragon = st == "FightDragon?";
        // Ordinary monsters have one picture per square, found by the square's name; the dragon
        // has a fixed one.
        picture(true, dragon ? "texture/18/pan/m21" : "texture/18/pan/m" + pan->object().name());
        texts("Level" + std::to_string(pan->level()) + " " +
                  f_text(dragon ? "드래곤출현" : "몬스터가 출현") + "!!",
              f_text(dragon ? "드래곤토벌" : "몬스터토벌"));
    } else if (st == "MyLand" || st == "PayLand") {
        show(g_info_no, false);
        picture(false, "");
        const std::string owner =
            std::to_string(pan->owner + 1) + f_text("player") + f_text("의 땅");
        if (st == "MyLand") {
            texts(owner, f_text("자신의 땅입니다. 싸우지않고 승리합니다."));
        } else {
            // The same product as in pay_toll, so the box names the sum that is taken: a price of
            // 50 at level 3 asks for 150.
            texts(owner, std::to_string(pan->price * pan->level()) + f_text("골드를 지불하세요."));
            // The free pass is offered only to a knight that holds one, which its active g_item
            // shows.
            if (cp->g_item && cp->g_item->active_self()) show(cp->g_use_item, true);
        }
    } else if (st == "Portal") {
        show(g_info_no, false);
        picture(false, "");
        texts(f_text("knigtcard_title1"), f_text("원하는 곳을 터치하여 이동합니다."));
    } else if (st == "GameEnd") {
        show(g_info_no, false);
        picture(false, "");
        texts(std::to_string(winner + 1) + "Player Won !!",
              std::to_string(winner + 1) + f_text("승리하였습니다"));
    }
    // OK stands in the middle when it is the box's only button.
    if (engine::Object* ok = g_info ? g_info->find_child("bu_ok") : nullptr)
        if (auto* rt = ok->get_component<engine::ui::RectTransform>()) {
            // Worked out after the branches above, since they decide whether the No button is
            // visible. Only x changes.
            const glm::vec2 at = rt->anchored_position();
            const bool both = g_info_no && g_info_no->active_self();
            rt->set_anchored_position({both ? -90.0f : 0.0f, at.y});
        }
}

// Carries out what the box was asking, judged by the phase it was shown with. In a phase without a
// branch the press does nothing and the box stays.
void c_game_18_diceknight::F_press_ok() {
    // Copied because the branches overwrite phase, directly or through the routines they start.
    const std::string st = phase;
    bool keep = false;
    if (st == "TurnChange") {
        phase = "RollingDice";
    } else if (st == "CheckDice") {
        phase = "MoveMal";
    } else if (st == "FightMonster?" || st == "FightDragon?") {
        phase = "Fighting";
        start_routine(IE_fight());
    } else if (st == "MyLand") {
        // A win on the knight's own land still needs an opponent for IE_fight_result, so the
        // square's monster is created at scale 0 and given the square's level without ever being
        // seen.
        engine::Object* m = scene().instantiate(pan->monster);
        if (m) {
            m->transform().set_local_scale(glm::vec3(0));
            mon = m;
            cm = m->get_component<c_game_18_player>();
            if (cm) cm->level = pan->level();
        }
        if (cm) start_routine(IE_fight_result(true, 0));
    } else if (st == "PayLand") {
        keep = true;
        pay_toll();
    } else if (st == "Card_Ok") {
        keep = true;
        // Set before the card runs, so that a phase set by the card itself is not overwritten.
        phase = "Card_End";
        F_card(in_cards[static_cast<std::size_t>(in_card)]);
    } else if (st == "Portal") {
        phase = "Portal_Touch";
    } else if (st == "GameEnd") {
        if (g_back)
            if (auto* r = g_back->get_component<shell::c_ui_returnmenu>()) r->f_show_returnbutton();
    } else {
        return;
    }
    // The pass can be played only while the toll box is open; accepting the box withdraws the
    // offer.
    if (cp) show(cp->g_use_item, false);
    // The toll and the card may show the box again at once; it stays for them.
    if (!keep) show(g_info, false);
}

// Refusing a fight ends the turn. Refusing a card only changes the phase, and ending the turn is
// then left to whoever waits for "Card_No". In other phases the box just closes.
void c_game_18_diceknight::F_press_no() {
    show(g_info, false);
    if (phase == "FightMonster?" || phase == "FightDragon?") {
        F_next_turn(true);
    } else if (phase == "Card_Ok") {
        phase = "Card_No";
    }
}

void c_game_18_diceknight::F_press_change_phase(const std::string& st) {
    phase = st;
}

void c_game_18_diceknight::F_press_touch() {
    // One throw per turn: a die still on the board or any other phase ignores the press.
    if (g_dice || phase != "RollingDice") return;
    bo_touch = true;
    g_circle = g_circle_a;
    show(g_circle, true);
}

void c_game_18_diceknight::F_up_touch() {
    if (!g_circle) return;
    bo_touch = false;
    // The circle's x scale at the moment of release is the strength of the throw.
    const float power = g_circle->transform().local_scale().x;
    F_dice_roll(power);
    show(g_circle, false);
    g_circle = nullptr;
    // Has to come after F_dice_roll, which sets "DiceRolling". It also lets IE_play go on, and by
    // then g_dice must already hold the new die.
    phase = "ShowDice";
}

// Throws from g_fire in a random direction with a force proportional to power: 2 gives 100000. The
// spin about two of the die's axes is random too and does not depend on power.
void c_game_18_diceknight::F_dice_roll(float power) {
    cf->F_sound("dice0");
    auto& r = random();
    g_fire->transform().set_euler_angles(
        glm::vec3(r.range(0, 360), r.range(0, 360), r.range(0, 360)));
    engine::Object* die = games::common::make_die(
        scene(), g_fire->transform().position(), g_fire->transform().rotation(),
        games::common::die_scale_for_edge(kDieEdge), "dice");
    g_dice = die;
    if (die)
        if (auto* rb = die->get_component<engine::Rigidbody>()) {
            // Raises the limit on spin far beyond what the torques reach, so that they are not cut
            // down.
            rb->set_max_angular_velocity(100000000);
            rb->add_force(g_fire->transform().forward() * power * 50000.0f);
            const float r1 = static_cast<float>(r.range(10, 15));
            const float r2 = static_cast<float>(r.range(10, 15));
            rb->add_torque(games::common::die_right(*die) * r1 * 100000.0f);
            rb->add_torque(games::common::die_up(*die) * r2 * 100000.0f);
        }
    phase = "DiceRolling";
}

// Walks the knight square by square, then waits for its arrival animation and lets the square act.
// Cards, the portal and the developer key use it as well as the die, so the end of each move comes
// through here.
engine::Routine c_game_18_diceknight::IE_move_mal(int nn, int directpos) {
    show(g_touch, false);
    int p = cp->current_pan;
    const int s = nn < 0 ? -1 : 1;
    // Kept for the whole walk, so the spots are chosen for the knight that began it even if turn
    // changes during a wait.
    const int seat = turn;
    for (int k = 0; k < std::abs(nn); ++k) {
        p = directpos != -1 ? directpos : ring_step(p, s);
        engine::Object* spot = pan_at(p).t_malpos[static_cast<std::size_t>(seat)].get();
        const glm::vec3 target = spot ? spot->transform().position()
                                      : g_pans[static_cast<std::size_t>(p)]->transform().position();
        // The exact comparison can end the loop because the last step is set to target itself and
        // not added up. It also keeps a zero vector away from normalize.
        while (player && player->transform().position() != target) {
            const glm::vec3 at = player->transform().position();
            const glm::vec3 d = target - at;
            const float step = mal_speed * time().delta_time();
            player->transform().set_position(
                glm::length(d) <= step ? target : at + glm::normalize(d) * step);
            co_await engine::next_frame();
        }
        // Called for each square on the way, so passing the start square pays as well as stopping
        // on it.
        arrive(p);
        if (spot && player) player->transform().set_rotation(spot->transform().rotation());
        co_await engine::wait_real_seconds(0.05);
    }
    cp->current_pan = p;
    cp->F_ani(2);
    // The animation has to report state 0 back through on_message before the square takes effect.
    co_await engine::wait_until([this] { return !cp || cp->ani == 0; });
    // Removing the die here is what allows the next knight to throw, as F_press_touch refuses
    // while g_dice is set.
    if (g_dice) scene().destroy(*g_dice);
    g_dice = nullptr;
    // Must be set before land(), which reads the kind and owner from it, as do the info box and
    // the toll.
    pan = &pan_at(p);
    land();
}

void c_game_18_diceknight::arrive(int p) {
    if (a_mal_move) cf->F_sound(a_mal_move);
    // A direct jump onto the start square comes through here as well and is paid in the same way.
    if (p == kStartSquare) F_move_coin(kBank, turn, kStartPay);
}

// Chooses what the square does by its kind. An unowned monster square offers a fight, the knight's
// own is won at once and another's asks for toll. Only the start square goes on to the next turn
// by itself; the others leave that to their box or routine.
void c_game_18_diceknight::land() {
    const std::string& type = pan->st_type;
    if (type == "monster") {
        if (pan->owner < 0) {
            F_show_info(pan->monster_name() == "mon_dragon1" ? "FightDragon?" : "FightMonster?");
        } else if (pan->owner == turn) {
            F_show_info("MyLand");
        } else {
            F_show_info("PayLand");
        }
    } else if (type == "card") {
        start_routine(IE_card());
    } else if (type == "item") {
        F_show_itemshop(true);
    } else if (type == "start") {
        // The controller is passed as a parameter and not captured: a coroutine copies its
        // parameters into its frame, while captures die with the lambda object, which is gone
        // before the 1.5 s are over.
        start_routine([](c_game_18_diceknight* self) -> engine::Routine {
            co_await engine::wait_real_seconds(1.5);
            self->F_next_turn(true);
        }(this));
    } else if (type == "portal") {
        // Forgets the choice of an earlier portal visit, so the confirm button does nothing until
        // a square is touched.
        g_selected_pan = nullptr;
        start_routine(IE_portal());
    } else {
        log().error("square " + pan->object().name() + " has no kind: " + type);
    }
}

// The toll goes to the owner, or to the bank once the owner is out. If the gold cannot be moved,
// the knight has to fight for the square instead and the box stays open for that question.
void c_game_18_diceknight::pay_toll() {
    const int toll = pan->price * pan->level();
    // The range is tested before the array is read, so an unowned square at -1 never indexes it.
    const bool owner_live = pan->owner >= 0 && pan->owner < entry &&
                            players[static_cast<std::size_t>(pan->owner)]->bo_live;
    const int receiver = owner_live ? pan->owner : kBank;
    if (F_move_coin(turn, receiver, toll)) {
        show(g_info, false);
        F_next_turn(true);
        return;
    }
    F_show_info("FightMonster?");
}

// Uses up the free pass: the toll question turns into a fight and hiding g_item takes the pass
// away. n is the seat whose button was pressed, and only the seat on turn may use its own.
void c_game_18_diceknight::F_press_item_freelocation(int n) {
    if (n != turn || !cp || !cp->g_use_item || !cp->g_use_item->active_self()) return;
    if (cp->g_item) start_routine(cf->IE_effect_ui(*cp->g_item));
    show(cp->g_use_item, false);
    show(cp->g_item, false);
    F_show_info("FightMonster?");
}

void c_game_18_diceknight::move_camera(glm::vec3 cam_to, glm::vec3 rig_to) {
    // Covers a share of the remaining way per frame: 0.2 at 0.02 s. The clamp stops a frame longer
    // than 0.1 s from overshooting.
    const float t = std::clamp(time().delta_time() * 10, 0.0f, 1.0f);
    cam->transform().set_position(glm::mix(cam->transform().position(), cam_to, t));
    g_cam->transform().set_position(glm::mix(g_cam->transform().position(), rig_to, t));
}

// Flies the camera to the middle of the board, polls for a chosen square each frame and flies
// back. The knight's move is a routine of its own, started by F_press_selected_pan, so it runs
// while the camera returns.
engine::Routine c_game_18_diceknight::IE_portal() {
    F_show_info("Portal");
    co_await engine::wait_until([this] { return phase == "Portal_Touch"; });
    // Taken only after the box is confirmed, directly before the flight, so the way back ends
    // exactly where the camera was.
    v_cam_origin_pos = cam->transform().position();
    const glm::vec3 centre = g_cam_center->transform().position();
    while (cam->transform().position() != centre) {
        const glm::vec3 at = cam->transform().position();
        const float step = kPortalCameraSpeed * time().delta_time();
        cam->transform().set_position(
            glm::distance(at, centre) <= step ? centre : at + glm::normalize(centre - at) * step);
        co_await engine::next_frame();
    }
    show(g_colliders, false);
    show(btn_portal, true);
    while (phase != "Portal_Selected") {
        F_touch();
        co_await engine::next_frame();
    }
    show(btn_portal, false);
    show(g_colliders, true);
    // Hides the arrows but keeps g_selected_pan, since a null square returns before that
    // assignment.
    F_touch_pan(nullptr);
    while (cam->transform().position() != v_cam_origin_pos) {
        const glm::vec3 at = cam->transform().position();
        const float step = kPortalCameraSpeed * time().delta_time();
        cam->transform().set_position(glm::distance(at, v_cam_origin_pos) <= step
                                          ? v_cam_origin_pos
                                          : at + glm::normalize(v_cam_origin_pos - at) * step);
        co_await engine::next_frame();
    }
}

// Takes a mouse press or a touch that has just begun; when both arrive in one frame the touch
// wins. The ray may hit a part of the square, in which case its parent is taken.
void c_game_18_diceknight::F_touch() {
    engine::Input& in = input();
    std::optional<glm::vec2> at;
    if (in.get_mouse_button_down(0)) at = in.mouse_position();
    if (in.touch_count() > 0 && in.touch(0).phase == engine::TouchPhase::Began)
        at = in.touch(0).position;
    if (!at) return;
    engine::Object* o = cf->f_raycast(*at);
    if (o && o->compare_tag("0")) F_touch_pan(o->get_component<c_game_18_pan>() ? o : o->parent());
}

void c_game_18_diceknight::F_touch_pan(engine::Object* o) {
    // Clears the arrows first so that at most one square is marked.
    for (auto& g : g_pans)
        if (g)
            if (auto* p = g->get_component<c_game_18_pan>()) show(p->arrow, false);
    if (!o) return;
    if (auto* p = o->get_component<c_game_18_pan>()) show(p->arrow, true);
    g_selected_pan = o;
}

void c_game_18_diceknight::F_press_selected_pan() {
    if (!g_selected_pan || phase != "Portal_Touch") return;
    const auto target = integer_of(g_selected_pan->name());
    if (!target) return;
    // Changed at once, so a second press fails the phase test above and cannot start a second
    // move.
    phase = "Portal_Selected";
    // One step with a direct target: for the square named "12" the knight goes straight to 12 and
    // the squares between do not count.
    start_routine(IE_move_mal(1, *target));
}

// Called by each knight that goes out. The phase test keeps a finished game from ending again, and
// -1 stands for nobody being left.
void c_game_18_diceknight::F_check_end() {
    if (phase == "GameEnd") return;
    const std::vector<int> live = live_seats();
    if (live.size() <= 1) start_routine(IE_end(live.empty() ? -1 : live.front()));
}

void c_game_18_diceknight::F_end() {
    F_close_fight();
    start_routine(IE_end(turn));
    // live_seats returns a list of its own, so the loop is not disturbed when F_die clears the
    // flags it was built from.
    for (int s : live_seats())
        if (s != turn) players[static_cast<std::size_t>(s)]->F_die();
}

engine::Routine c_game_18_diceknight::IE_end(int w) {
    // Stored before the wait because F_show_info builds its text from it. A winner of -1 matches
    // no seat, so no panel is framed.
    winner = w;
    phase = "GameEnd";
    // The winner's panel keeps the gold frame and says so; no other is framed.
    for (int s = 0; s < entry; ++s)
        if (auto& p = players[static_cast<std::size_t>(s)]; p && p->ui) {
            if (engine::Object* edge = p->ui->find_child("im_edge")) edge->set_active(s == w);
            if (s == w) p->f_show_state("WIN!", {1, 0.85f, 0.3f, 1});
        }
    cf->F_sound("s_wow_2_short");
    cf->F_sound("s_wow_02");
    cf->F_particle("p_flower", {-1000, 10, 0}, 1.5f);
    co_await engine::wait_real_seconds(2);
    F_show_info("GameEnd");
}

void c_game_18_diceknight::update() {
    read_developer_keys();
    // The fight camera looks at its rig wherever the two stand.
    if (cam && g_cam) cam->transform().look_at(g_cam->transform().position());
    // Done each frame because both the knight and the camera move.
    if (cp) face_the_camera(cp->g_level.get());
}

// Keeps digits typed as the dragon's level from also being taken as a developer's dice number.
bool c_game_18_diceknight::typing_in_field() const {
    for (auto* f : scene().find_objects_of_type<engine::ui::InputField>())
        if (f->is_focused()) return true;
    return false;
}

void c_game_18_diceknight::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed.empty() || typing_in_field()) return;
    for (char k : typed)
        apply_developer_key(k);
}

// Digits build a number in in_dice for the keys that follow: 1 then 2 gives 12, and a third digit
// starts afresh. For example 1, 2, d sends the current knight to square 12.
void c_game_18_diceknight::apply_developer_key(char k) {
    if (k >= '0' && k <= '9') {
        if (st_dice_test.empty()) {
            st_dice_test = std::string(1, k);
            in_dice = k - '0';
        } else {
            in_dice = (st_dice_test[0] - '0') * 10 + (k - '0');
            st_dice_test.clear();
        }
        log().info("Dice:" + std::to_string(in_dice));
        return;
    }
    const bool on_knight = std::string("adefgory").find(k) != std::string::npos;
    // Keys that act on the current knight do nothing before the first turn.
    if (on_knight && (turn < 0 || !cp)) return;
    switch (k) {
        case 'a':
            st_dice_test.clear();
            if (in_dice > 19) {
                log().warn("no knight card " + std::to_string(in_dice));
                return;
            }
            F_card(in_dice);
            break;
        case 'd':
            st_dice_test.clear();
            // Checked here because pan_at throws for a square beyond 27.
            if (in_dice > kSquares - 1) {
                log().warn("no square " + std::to_string(in_dice));
                return;
            }
            start_routine(IE_move_mal(1, in_dice));
            break;
        case 'e':
            cp->F_add_health(50);
            break;
        case 'f':
            F_show_itemshop(true);
            break;
        case 'g':
            if (cp->ui)
                if (engine::Object* b = cp->ui->find_child("im_back"))
                    start_routine(cf->IE_effect_ui(*b));
            break;
        case 'i':
            // With four seats this leaves only seat 3, which brings about the end of the game
            // without playing it.
            for (int s = 0; s < std::min(3, entry); ++s)
                if (players[static_cast<std::size_t>(s)]->bo_live)
                    players[static_cast<std::size_t>(s)]->F_die();
            break;
        case 'o':
            cp->F_set_health_text(2);
            break;
        case 'p':
            log().info(phase);
            break;
        case 'q':
            log().info(std::to_string(random().range(0.0f, 0.02f)));
            break;
        case 'r':
            // Goes through F_show_coin, so the gold may drop below 0 without the knight going out.
            cp->F_show_coin(-250);
            break;
        case 's':
            F_next_turn(true);
            break;
        case 't':
            F_move_coin(0, 1, 500);
            break;
        case 'u':
            if (g_dragon)
                if (auto* d = g_dragon->get_component<c_game_18_player>()) d->run_attack_effect(5);
            break;
        case 'y':
            // The level is set directly, past F_level_up, so health, attack and exp_next follow
            // but skill stays as it was.
            cp->level = 15;
            cp->F_check_value();
            break;
        default:
            break;
    }
}

}  // namespace games::dice_knight
