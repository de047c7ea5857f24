// The life game's start-up, intro and turn routine: the info box and its answers, the walk
// along the course, the landing rules of the squares and the money step.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/life/c_game_14_life.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/numbers.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/text/c_text.hpp"

namespace games::life {

namespace {

/// The roulette's two choices: the courses' text keys, or none for the lottery. Named
/// arrays, since a routine's argument must not be a temporary of the awaiting expression.
const std::array<std::string, 2> kCourseKeys = {"취업코스", "진학코스"};
const std::array<std::string, 2> kLotteryKeys = {"", ""};

}  // namespace

c_game_14_life::c_game_14_life() {
    frame.toggle_dev_log = true;
    frame.timer_key = true;
    frame.log_nicknames = true;
    frame.local_nicks = false;
    frame.flower_on_win = true;
    frame.print_received = true;
}

void c_game_14_life::start() {
    // Set before the labels below, because f_text falls back to the bare key while ct is null.
    ct = object().get_component<shell::c_text>();
    const bool network = settings().get_int("network") == 1;
    // Network play always has two seats. Local play takes the setting, held between 2 and 4: a
    // stored 7 becomes 4, and no setting gives 2.
    entry = network ? 2 : std::clamp(settings().get_int("player", 2), 2, 4);
    st_cource0 = course_start();
    for (std::size_t k = 0; k < aus.size(); ++k)
        if (engine::Object* a = object().find_child("as" + std::to_string(k)))
            aus[k] = a->get_component<engine::AudioSource>();
    if (engine::Object* spawn = object().find_child("g_dice/g_dice_spawn")) g_dice_respawn = spawn;
    g_info = scene().find("g_info");
    g_lotto = scene().find("g_lotto");
    g_rolling = scene().find("g_rolling");
    pan = scene().find("14pan");
    if (g_info) {
        set_label(g_info->find_child("g_info_bu_yes/Text"), f_text("yes"));
        set_label(g_info->find_child("g_info_bu_no/Text"), f_text("no"));
        set_label(g_info->find_child("g_info_money"), "");
        if (auto* im = g_info->find_child("g_info_image")
                           ? g_info->find_child("g_info_image")->get_component<engine::ui::Image>()
                           : nullptr)
            im->color.w = 0;
        g_info->set_active(false);
    }
    if (g_lotto) {
        set_label(g_lotto->find_child("te_title"), f_text("복권 번호를 고르세요"));
        g_lotto->set_active(false);
    }
    if (g_rolling) g_rolling->set_active(false);
    build_board();
    // Comes after entry, st_cource0 and pan are set: they give the number of seats, the first
    // course and the start square on which the pieces are placed.
    build_players();
    // No seat equals -1, so every turn frame becomes transparent.
    f_mark_turn(-1);
    f_name_panels();
    F_sound("s_start_0");
    // When this returns true the intro is not started here; f_begin starts the same routine
    // instead.
    if (F_network_scene_start(cn.get(), entry)) return;
    start_routine(IE_start());
}

// A turn does not start its successor. IE_turn leaves "turn_end" behind and the next update picks
// it up, changing the phase first so that one ending starts one turn. A phase of "end" never
// matches, which stops the chain.
void c_game_14_life::update() {
    read_developer_keys();
    if (phase == "turn_end") {
        phase = "turn_start";
        turn_routine_ = start_routine(IE_turn());
    }
}

void c_game_14_life::f_begin() {
    start_routine(IE_start());
}

void c_game_14_life::f_show_names() {
    if (!cn) return;
    if (cn->g_match) cn->g_match->set_active(false);
    f_name_panels();
}

void c_game_14_life::f_name_panels() {
    // "1 PLAYER" in the language in local play; the nicknames once a match has seated them.
    for (int seat = 0; seat < entry; ++seat)
        if (engine::Object* t = panel_child(seat, "title"))
            if (auto* text = t->get_component<engine::ui::Text>()) text->text = f_seat_name(seat);
}

// Intro and turns.

engine::Routine c_game_14_life::IE_start() {
    // The skip button reaches this routine through F_press_yes, which sets in_reply, so an old
    // answer must be cleared or the intro would end at once.
    in_reply = 0;
    auto* anim = object().get_component<engine::Animator>();
    if (anim) {
        anim->set_enabled(true);
        anim->play("intro");
    }
    co_await engine::wait_until(
        [this, anim] { return !anim || anim->normalized_time() >= 1 || in_reply != 0; });
    // The animator is switched off before the camera is placed, so that it does not go on driving
    // the position. After a skip this is where the camera jumps to its final place.
    if (anim) anim->set_enabled(false);
    transform().set_position(cam_start());
    if (engine::Object* skip = scene().find("Canvas/bu_skip")) skip->set_active(false);
    // Clears the skip press, which is not an answer to any box.
    in_reply = 0;
    turn_routine_ = start_routine(IE_turn());
}

void c_game_14_life::f_mark_turn(int seat) {
    // The comparison gives 1 or 0 as the alpha, so at most one frame is visible.
    for (int k = 0; k < entry; ++k)
        if (auto* frame = panel_child(k, "im_turn"))
            if (auto* im = frame->get_component<engine::ui::Image>()) im->color.w = k == seat;
}

glm::vec3 c_game_14_life::cam_start() const {
    auto* cam = object().get_component<shell::c_game_cam>();
    return cam ? cam->v_campos : transform().position();
}

// Runs one whole turn: the next seat, the throw, the walk and the landing. Every question sets
// in_reply to 0, shows the box and then waits, in that order, so that an earlier answer cannot
// count for it.
engine::Routine c_game_14_life::IE_turn() {
    if (g_dice) scene().destroy(*g_dice);
    g_dice = nullptr;
    // The game ends once no player's finished is "0". Passing this test also guarantees that the
    // search for the next seat below comes to a stop.
    end = std::none_of(l_players.begin(), l_players.end(),
                       [](const life_player& p) { return p.finished == "0"; });
    if (end) {
        F_end(-1);
        co_await wait_reply();
        co_return;
    }
    if (phase != "end") phase = "turn_start";
    do {
        // With three seats, 2 is followed by 0. Seats that have reached the last square are passed
        // over.
        turn = turn + 1 >= entry ? 0 : turn + 1;
    } while (current().finished == "1");
    if (cn) cn->turn = turn;
    f_mark_turn(turn);
    F_sound("btn_down_page");
    life_player& p = current();
    const std::string name = f_name(turn);
    if (p.rest == "1") {
        // Cleared as it is used, so a rest costs exactly one turn.
        p.rest = "0";
        in_reply = 0;
        F_show_info(false, false, name + f_text("player") + " " + f_text("한턴 쉬세요~"));
        co_await wait_reply();
    } else {
        engine::Object* plane = p.mal ? p.mal->find_child("plane") : nullptr;
        if (auto* a = plane ? plane->get_component<engine::Animator>() : nullptr)
            a->set_enabled(true);
        st_dice_test.clear();
        in_reply = 0;
        F_show_info(false, false,
                    name + " " + f_text("플레이어 버튼을 터치하여 주사위를 굴리세요"));
        co_await wait_reply();
        // bo_move is a single flag shared by camera and pieces, so each move has to finish before
        // another begins.
        start_routine(E_move_object(object().ref(), cam_start(), fl_speed_cam));
        co_await engine::wait_while([this] { return bo_move; });
        // In local play this throws the die directly. In network play it just sends the throw, and
        // each device performs it when the message arrives as a step.
        start_routine(f_dice_roll(10));
        if (f_network()) {
            co_await wait_step("f_dice_roll_act");
            // Copied because taken_ is overwritten by the next step. The order is that of the
            // message built in f_dice_roll: x, y, z, power, torque.
            const std::vector<float> v = taken_.values;
            f_dice_roll_act(v.at(3), {v.at(0), v.at(1), v.at(2)}, v.at(4));
        }
        // Zero means that no number is known yet; f_dice_roll resets it, and IE_check_dice or a
        // developer key fills it.
        co_await engine::wait_until([this] { return in_dice != 0; });
        in_reply = 0;
        F_show_info(false, false, std::to_string(in_dice));
        co_await wait_reply();
        // This is the square the piece stands on before the walk, so the camera is already close
        // when the piece sets off.
        engine::Object* sq = square(p.course[static_cast<std::size_t>(p.index)]);
        engine::Object* campos = sq ? sq->find_child("campos") : nullptr;
        if (campos) {
            start_routine(
                E_move_object(object().ref(), campos->transform().position(), fl_speed_cam));
            co_await engine::wait_while([this] { return bo_move; });
        }
        if (g_dice) scene().destroy(*g_dice);
        g_dice = nullptr;
        // As a child of the piece, the camera rides along during the walk.
        if (p.mal) object().set_parent(p.mal.get());
        co_await walk_and_land();
        if (plane) {
            if (auto* a = plane->get_component<engine::Animator>()) a->set_enabled(false);
            plane->transform().set_local_scale(glm::vec3(3));
        }
    }
    // After a leave or a time-out the turn under way ends, and no other begins.
    if (phase != "end") phase = "turn_end";
}

// In network play a button press only sends a message. The answer is applied here, on the
// presser's device as well, when that message comes up as a step, which keeps all devices in the
// same order.
engine::Routine c_game_14_life::wait_reply() {
    if (f_network()) {
        co_await wait_step("F_press_act");
        F_press_act(static_cast<int>(taken_.values.at(0)));
        co_return;
    }
    co_await engine::wait_until([this] { return in_reply != 0; });
}

// Takes the next message with this key from the queue into taken_. Messages ahead of it are
// dropped with a warning: waiting for "dice" with "F_press_act" in front discards the latter.
// Steps must therefore be awaited in the order in which they are sent, and taken_ is valid only
// until the next step.
engine::Routine c_game_14_life::wait_step(std::string key) {
    waiting_step_ = true;
    for (;;) {
        while (!steps_.empty() && steps_.front().key != key) {
            log().warn("dropped relay message \"" + steps_.front().key + "\": its step is \"" +
                       key + "\"");
            steps_.pop_front();
        }
        if (!steps_.empty()) break;
        co_await engine::next_frame();
    }
    waiting_step_ = false;
    taken_ = steps_.front();
    steps_.pop_front();
}

// Each frame covers a fraction of the remaining distance, so the move slows as it nears the
// target. At speed 5 and a frame of 0.02 seconds the fraction is 0.1, and a gap of 10 shrinks to
// 9. It ends within 0.1 of the target without snapping to it, or as soon as the object is gone.
engine::Routine c_game_14_life::E_move_object(engine::Ref<engine::Object> obj, glm::vec3 target,
                                              float speed) {
    bo_move = true;
    while (obj && glm::distance(obj->transform().position(), target) >= 0.1f) {
        glm::vec3 at = obj->transform().position();
        // The upper limit of 1 keeps a long frame from carrying the object past its target.
        const float f = std::clamp(speed * time().delta_time(), 0.0f, 1.0f);
        obj->transform().set_position(at + (target - at) * f);
        co_await engine::next_frame();
    }
    // Keeps bo_move raised for at least one frame, even when the object is already in place.
    co_await engine::next_frame();
    bo_move = false;
}

// The walk and the squares.

engine::Routine c_game_14_life::walk_and_land() {
    // Kept because turn is shared state and this routine waits many times.
    const int seat = turn;
    const std::string place = "malpos" + std::to_string(seat);
    for (int k = 0; k < in_dice; ++k) {
        life_player& p = l_players[static_cast<std::size_t>(seat)];
        // Steps beyond the end of the course are lost; no exact throw is needed to finish.
        if (p.index + 1 >= static_cast<int>(p.course.size())) break;
        ++p.index;
        // A copy, since F_select_course below replaces the course that holds the string.
        const std::string s = p.course[static_cast<std::size_t>(p.index)];
        f_sound("fx_move");
        engine::Object* sq = square(s);
        engine::Object* spot = sq ? sq->find_child(place) : nullptr;
        if (spot && p.mal) {
            start_routine(E_move_object(p.mal, spot->transform().position(), fl_speed_mal));
            co_await engine::wait_while([this] { return bo_move; });
        }
        // These squares stop every piece. A throw of 6 that reaches "07" on its second step ends
        // there, and the other four steps are lost.
        if (s == "07" || s == "last") break;
        // Only the holder of a lottery card is stopped here; others walk on.
        if (s == "42-2-01" && f_has_card(seat, "lotto")) break;
        // The salary is paid on passing as well as on stopping. A piece that stops here also gets
        // whatever amount land() finds for the square.
        if (s == "08") pay(seat, salary(p.course));
        // The course changes in mid-walk while the index stays, so the next step reads the
        // following square from the new course.
        if (s == "42") F_select_course("42");
    }
    life_player& p = l_players[static_cast<std::size_t>(seat)];
    co_await land(p.course[static_cast<std::size_t>(p.index)]);
}

// The index must be the place of that square in the player's current course; it is not checked,
// and the course itself is left alone.
engine::Routine c_game_14_life::walk_back(const std::string& to, int index) {
    life_player& p = current();
    engine::Object* sq = square(to);
    engine::Object* spot = sq ? sq->find_child("malpos" + std::to_string(turn)) : nullptr;
    if (spot && p.mal) {
        start_routine(E_move_object(p.mal, spot->transform().position(), fl_speed_mal));
        co_await engine::wait_while([this] { return bo_move; });
    }
    p.index = index;
}

// The amount on the square is the starting value of m. After the answer, the square's rule may
// replace, halve or cancel it, and what remains is paid once at the end. The id refers into
// p.course, which F_select_course replaces, so it must not be read after that call.
engine::Routine c_game_14_life::land(const std::string& s) {
    const int seat = turn;
    in_reply = 0;
    const std::string shown = F_show_info(s == "14", true, s);
    // "-20" becomes -20; an amount that cannot be read counts as 0.
    int m = static_cast<int>(network::relay::read_real(shown).value_or(0));
    co_await wait_reply();
    life_player& p = l_players[static_cast<std::size_t>(seat)];
    if (s == "07") {
        co_await IE_rolling_arrow(kCourseKeys);
        // The course's own money replaces the amount of the square. The roulette must come first,
        // because it leaves the choice in in_dice.
        m = F_select_course("07");
    } else if (s == "07-1-01") {
        co_await walk_back("0", 0);
    } else if (s == "07-1-03") {
        co_await walk_back("07", kIndex07);
        co_await IE_rolling_arrow(kCourseKeys);
        // The new course's money is paid at once; the box's 15 is charged as well.
        pay(seat, F_select_course("07"));
    } else if (s == "09") {
        F_get_card("insurance");
    } else if (s == "14") {
        if (in_reply == 1) {
            // Zero stands for "not chosen yet" and ends the local wait below once it changes, so
            // it is cleared before the panel opens.
            in_lotto = 0;
            bo_lotto_answered = false;
            if (g_lotto) g_lotto->set_active(true);
            if (f_ai_on_turn()) start_routine(IE_ai("lotto", false));
            if (f_network()) {
                co_await wait_step("F_press_lotto_number_act");
                F_press_lotto_number_act(static_cast<int>(taken_.values.at(0)));
            } else {
                co_await engine::wait_until([this] { return in_lotto != 0; });
            }
            p.lotto_number = in_lotto;
            F_get_card("lotto");
        } else {
            // Declining costs nothing; accepting leaves the square's amount in m to be paid below.
            m = 0;
        }
    } else if (s == "18" || s == "23") {
        // Integer division rounds towards zero, so an insured loss of 15 costs 7.
        if (f_has_card(seat, "insurance")) m /= 2;
    } else if (s == "21") {
        F_get_card("stock");
    } else if (s == "27") {
        p.rest = "1";
    } else if (s == "29" || s == "42-1-02") {
        if (!f_has_card(seat, "stock")) m = 0;
    } else if (s == "40") {
        // Everyone pays 10, the player on turn included, who then collects the lot. With four
        // players that is +40 and -10, a net gain of 30.
        m = entry * 10;
        for (int k = 0; k < entry; ++k)
            pay(k, -10);
    } else if (s == "42") {
        F_select_course("42");
    } else if (s == "42-1-01") {
        // The loss is worked out from the player's present money, in place of the square's amount.
        m = fraud_loss(p.money);
    } else if (s == "42-2-01") {
        m = 0;
        if (f_has_card(seat, "lotto")) {
            co_await IE_rolling_arrow(kLotteryKeys);
            const glm::vec3 at = aus[0] ? aus[0]->object().transform().position() : glm::vec3(0);
            // The roulette leaves the drawn number in in_dice; the player's own number was stored
            // when the card was bought.
            if (in_dice == p.lotto_number) {
                m = 100;
                F_particle("p_flower", at, 0.7f);
                F_sound("s_wow_suprise_0");
            } else {
                F_particle("p_skel", at, 0.7f);
                F_sound("s_no_0");
            }
        }
    } else if (s == "last") {
        const glm::vec3 at = aus[0] ? aus[0]->object().transform().position() : glm::vec3(0);
        F_particle("p_flower", at, 0.7f);
        F_sound("s_applau_0");
        // From now on IE_turn skips this seat, while the others play on until all have finished.
        l_players[static_cast<std::size_t>(seat)].finished = "1";
    }
    if (m != 0) {
        if (m < -90) F_sound("s_breath");
        if (m > 90) F_sound("s_wow_2_short");
        pay(seat, m);
    }
    co_await engine::wait_seconds(1);
}

// Returns at once: the banknotes and the counting run on their own, so several payments can
// overlap.
void c_game_14_life::pay(int seat, int m) {
    F_fly_paper(std::to_string(seat), static_cast<float>(m));
    start_routine(IE_cal_money({seat, m}));
}

// Reads in_dice in two senses. For "07" it is the roulette's choice, 1 for study and 2 for work;
// for "42" it is the throw, so a 3 gives the short course and a 4 the long one. The return value
// is money that the caller has to pay.
int c_game_14_life::F_select_course(const std::string& pan_name) {
    life_player& p = current();
    if (pan_name == "07") {
        if (in_dice == 1) {
            p.course = course_education_long();
            return -5;
        }
        p.course = course_employment();
        return 10;
    }
    if (pan_name == "42")
        p.course = in_dice % 2 == 1 ? course_education_short() : course_education_long();
    return 0;
}

// Answers.

void c_game_14_life::F_press_yes(engine::Object* o) {
    const bool skip = o && o->name() == "bu_skip";
    // In network and computer games the intro cannot be skipped.
    if ((f_network() || f_ai_game()) && skip) return;
    if (f_network()) {
        // One answer per box is sent, and nothing changes here until wait_reply takes the message
        // back.
        if (f_my_turn() && !bo_answered) {
            bo_answered = true;
            f_send("F_press_act:1");
        }
        return;
    }
    if (f_ai_on_turn()) return;
    // Hidden until F_show_info switches the button on again for the next box.
    if (o) o->set_active(false);
    F_press_act(1);
}

// Mirrors F_press_yes with -1, since 0 means that no answer has come.
void c_game_14_life::F_press_no(engine::Object* o) {
    if (f_network()) {
        if (f_my_turn() && !bo_answered) {
            bo_answered = true;
            f_send("F_press_act:-1");
        }
        return;
    }
    if (f_ai_on_turn()) return;
    if (o) o->set_active(false);
    F_press_act(-1);
}

void c_game_14_life::F_press_act(int n) {
    in_reply = n;
    if (g_info) g_info->set_active(false);
}

// Works like the yes and no buttons, with its own flag because this panel opens while the box
// before it has already been answered.
void c_game_14_life::F_press_lotto_number(int n) {
    if (f_network()) {
        if (f_my_turn() && !bo_lotto_answered) {
            bo_lotto_answered = true;
            f_send("F_press_lotto_number_act:" + std::to_string(n));
        }
        return;
    }
    if (f_ai_on_turn()) return;
    F_press_lotto_number_act(n);
}

void c_game_14_life::F_press_lotto_number_act(int n) {
    in_lotto = n;
    if (g_lotto) g_lotto->set_active(false);
}

// Developer keys.

void c_game_14_life::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed.size() != 1) return;
    const char k = typed[0];
    if (k == 'z') {
        if (turn >= 0) log().info("money : " + std::to_string(current().money));
        return;
    }
    // The others change the game: one board only in network play.
    if (!f_dev_keys_allowed()) return;
    if (k >= '0' && k <= '9') {
        F_dice_test(typed);
    } else if (k == 'w') {
        start_routine(IE_rolling_arrow(kCourseKeys));
    } else if (k == 'q') {
        // The check for an empty string matters because std::stoi throws when there are no digits.
        if (turn < 0 || !g_dice || st_dice_test.empty()) return;
        // Against the computer the message comes straight back; on one device it is applied.
        in_dice = std::stoi(st_dice_test);
    }
}

// Collects up to two digits: 1 and then 2 gives 12, and a third digit starts a new number. The
// result goes straight into in_dice, where a waiting turn takes it as the throw.
void c_game_14_life::F_dice_test(const std::string& st) {
    st_dice_test = st_dice_test.size() >= 2 ? st : st_dice_test + st;
    in_dice = std::stoi(st_dice_test);
    log().info("st_dice_test : " + st_dice_test);
}

// Moves only the index; the piece stays where it is until the next walk. An id that is not in the
// current course changes nothing.
void c_game_14_life::F_press_test(const std::string& text) {
    log().info(text);
    if (turn < 0 || !f_dev_keys_allowed()) return;
    life_player& p = current();
    auto it = std::find(p.course.begin(), p.course.end(), text);
    if (it == p.course.end()) return;
    p.index = static_cast<int>(it - p.course.begin());
}

// Helpers.

std::string c_game_14_life::f_text(const std::string& key) const {
    return ct ? ct->f_text(key) : key;
}

std::string c_game_14_life::f_name(int seat) const {
    if ((f_network() || f_ai_game()) && cn && seat >= 0 &&
        seat < static_cast<int>(cn->st_nicks.size()))
        return cn->st_nicks[static_cast<std::size_t>(seat)];
    // Seats count from 0, but players are shown from 1.
    return std::to_string(seat + 1);
}

bool c_game_14_life::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_14_life::f_ai_game() const {
    return cn && cn->bo_ai;
}

// A seat belongs to this device when its nickname equals the local one; before the first turn the
// answer is false.
bool c_game_14_life::f_my_turn() const {
    if (!cn || turn < 0 || turn >= static_cast<int>(cn->st_nicks.size())) return false;
    return cn->st_nicks[static_cast<std::size_t>(turn)] == cn->nickname;
}

bool c_game_14_life::f_ai_on_turn() const {
    return f_ai_game() && !f_network() && cn && turn == cn->aiturn;
}

void c_game_14_life::f_send(const std::string& text) {
    if (cn) cn->F_press_send_data(text);
}

void c_game_14_life::set_label(engine::Object* o, const std::string& text) {
    if (auto* t = o ? o->get_component<engine::ui::Text>() : nullptr) t->text = text;
}

// Searched afresh on each call, and null for a seat whose panel build_players has removed.
engine::Object* c_game_14_life::panel_child(int seat, const std::string& name) const {
    engine::Object* panel = scene().find("Canvas/" + std::to_string(seat));
    return panel ? panel->find_child(name) : nullptr;
}

engine::Object* c_game_14_life::square(const std::string& id) const {
    // The stored handle is tested first, so a square that has been destroyed is passed over.
    for (const life_pan& p : l_pans)
        if (p.object && p.object->name() == id) return p.object.get();
    return nullptr;
}

bool c_game_14_life::f_has_card(int seat, const std::string& card) const {
    engine::Object* c = panel_child(seat, card);
    // The scale has to be exactly 1 on all axes, so a card whose scale is still changing does not
    // count as held.
    return c && c->transform().local_scale() == glm::vec3(1);
}

}  // namespace games::life
