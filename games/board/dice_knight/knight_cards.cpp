// The knight cards: the deck drawn once at the start and used round and round, the card panel
// and the twenty effects.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "games/board/dice_knight/c_game_18_diceknight.hpp"
#include "games/board/dice_knight/c_game_18_pan.hpp"
#include "games/board/dice_knight/c_game_18_player.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "shell/common/c_common_function.hpp"

namespace games::dice_knight {

namespace {

// Skips a null object, so a missed lookup can be passed straight in.
void show(engine::Object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

// Builds both text keys from the card number, so card 7 reads "knigtcard_title7" and "knigtcard7";
// the spelling is part of the key. It also decides whether bu_no is visible, so a caller that
// wants the button hidden must hide it after this call.
void c_game_18_diceknight::show_card_text(int n) {
    engine::Object* card = g_golden->find_child("im_card");
    const std::string info = f_text("knigtcard" + std::to_string(n));
    if (auto* t = card->find_child("te_title")->get_component<engine::ui::Text>())
        t->text = f_text("knigtcard_title" + std::to_string(n));
    if (auto* t = card->find_child("te_info")->get_component<engine::ui::Text>()) t->text = info;
    // A card whose text offers a way out may be declined.
    show(card->find_child("bu_no"), info.find('-') != std::string::npos);
}

// Goes through two waits that end only when other code changes phase: "Card_Ready" holds the
// closed card and "Card_Ok" the open one. The effect is not applied here; of the answers, only
// "Card_No" is handled, by ending the turn.
engine::Routine c_game_18_diceknight::IE_card() {
    in_card += 1;
    // The index wraps from 19 to 0, so the same order of cards repeats.
    if (in_card >= 20) in_card = 0;
    const int n = in_cards[static_cast<std::size_t>(in_card)];
    g_golden->set_active(true);
    engine::Object* back = g_golden->find_child("im_golden");
    engine::Object* card = g_golden->find_child("im_card");
    restart(back);
    engine::Ref<engine::Animator> anim = back->get_component<engine::Animator>();
    // The animator is stopped so that the back stays still until the first wait ends.
    if (anim) anim->set_enabled(false);
    back->transform().set_local_scale(glm::vec3(1));
    show(card, false);
    show(card->find_child("bu_no"), false);
    show_card_text(n);
    // Hidden again because show_card_text may just have switched it on.
    show(card->find_child("bu_no"), false);
    phase = "Card_Ready";
    co_await engine::wait_while([this] { return phase == "Card_Ready"; });
    if (anim) anim->set_enabled(true);
    cf->F_sound("cardopen");
    // A missing animator counts as finished, otherwise the routine would wait here forever.
    co_await engine::wait_until([anim] { return !anim || anim->normalized_time() >= 1; });
    show(back, false);
    show(card, true);
    // This second call brings bu_no back if the text calls for it.
    show_card_text(n);
    phase = "Card_Ok";
    co_await engine::wait_while([this] { return phase == "Card_Ok"; });
    g_golden->set_active(false);
    if (phase == "Card_No") F_next_turn(true);
}

void c_game_18_diceknight::pay_from_each(int ta, int amount) {
    for (int s : live_seats())
        if (s != ta) F_move_coin(s, ta, amount);
}

// Collects level or coins for seats 0 to entry - 1, dead ones included, so that an index in both
// lists is also the seat number.
void c_game_18_diceknight::give_to_least(bool by_level) {
    std::vector<bool> live;
    std::vector<int> values;
    for (int s = 0; s < entry; ++s) {
        const auto& p = players[static_cast<std::size_t>(s)];
        live.push_back(p->bo_live);
        values.push_back(by_level ? p->level : p->coin);
    }
    // Nothing is paid when no seat is found or when the player on turn is the one with the least.
    const int to = least_seat(live, values);
    if (to >= 0 && to != turn) F_move_coin(turn, to, 100);
}

// Applies card n. Effects that finish at once leave next true and the turn ends below; those that
// start a move clear it, since the turn must not pass while the piece is still travelling.
void c_game_18_diceknight::F_card(int n) {
    auto fly = [this](int square) {
        cf->F_sound("twa01");
        start_routine(IE_move_mal(1, square));
    };
    bool next = true;
    switch (n) {
        case 0:
            show(cp->g_item.get(), true);
            break;
        case 1:
            fly(kPortalSquare), next = false;
            break;
        case 2:
            fly(kShopSquare), next = false;
            break;
        case 3:
            F_move_coin(kBank, turn, 100);
            break;
        case 4:
            F_move_coin(kBank, turn, 200);
            break;
        case 5:
            F_move_coin(turn, kBank, 100);
            break;
        case 6:
            cp->F_set_health_text(2);
            break;
        case 7:
            cp->F_set_health_text(5);
            break;
        case 8:
            cp->start_routine(cp->IE_change_exp(cp->exp_next / 2));
            break;
        case 9: {
            // Counts the squares owned by the player on turn and charges 50 for each: three
            // squares cost 150, and none skips the transfer altogether.
            int owned = 0;
            for (int k = 0; k < kSquares; ++k)
                if (pan_at(k).owner == turn) ++owned;
            if (owned > 0) F_move_coin(turn, kBank, 50 * owned);
            break;
        }
        case 10:
            cp->F_add_health(cp->health_full);
            break;
        case 11:
            fly(kStartSquare), next = false;
            break;
        case 12:
            pay_from_each(turn, 100);
            break;
        case 13:
            give_to_least(false);
            break;
        case 14:
            give_to_least(true);
            break;
        case 15:
            fly(kDragonSquare), next = false;
            break;
        case 16:
            // Calls F_next_turn itself with false, so next is cleared to keep the turn from being
            // passed twice.
            F_next_turn(false), next = false;
            break;
        case 17:
            start_routine(IE_move_mal(1, -1)), next = false;
            break;
        case 18:
            F_move_coin(turn, kBank, 100);
            cp->F_set_health_text(10);
            break;
        case 19:
            start_routine(IE_move_mal(-1, -1)), next = false;
            break;
        default:
            next = false;
            break;
    }
    if (next) F_next_turn(true);
}

}  // namespace games::dice_knight
