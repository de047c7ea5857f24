// Dice bell's play: the stage, the deal and its layout, the roll, turns and seats going out,
// turning cards, rings with their O/X mark, the card flights that settle a ring, the end, the
// label fade and the developer keys.
#include <algorithm>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bell/bell_rules.hpp"
#include "games/cards/bell/c_game_3_bell.hpp"
#include "games/cards/common/seat_table.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/common/c_game_cam.hpp"
#include "shell/common/chance.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::bell {

namespace {

// The cloth of a seat still in is gray, the cloth of the seat on turn yellow, and a seat that is
// out turns black, frame included.
const glm::vec4 kGray{0.5f, 0.5f, 0.5f, 1};
const glm::vec4 kYellow{1, 0.85f, 0.15f, 1};
const glm::vec4 kBlack{0.05f, 0.05f, 0.05f, 1};
/// Where the tables, the die and the end's flowers stand.
const glm::vec3 kTableCentre{-1000, 0, 0};
/// How fast the O/X mark fades, alpha per second.
constexpr float kMarkFade = 1.5f;
/// How fast the seat names fade, alpha per frame.
constexpr float kLabelFade = 0.015f;

// One seat's table. The position in the list returned by tables_for is the seat number, which
// f_make_stage then puts into the table's object names.
struct table_plan {
    const char* path;
    /// Keep the rotation the template gives its table. The quarter tables all turn as the
    /// first quarter's template does, so each keeps its own.
    bool template_rotation;
};

/// The tables of each seat for a number of seats.
std::vector<table_plan> tables_for(int entry) {
    // Both seats use the same half table. Its template turns it by 180 degrees, which puts seat 0
    // at the near edge; seat 1 drops that turn and so lands on the far half.
    if (entry <= 2) return {{"prefab/3/table0", true}, {"prefab/3/table0", false}};
    // Seat 0 gets the whole near half, and seats 1 and 2 share the far half through the top right
    // and top left quarters.
    if (entry == 3)
        return {
            {"prefab/3/table0", true}, {"prefab/3/table4-3", true}, {"prefab/3/table4-4", true}};
    return {{"prefab/3/table4-1", true},
            {"prefab/3/table4-2", true},
            {"prefab/3/table4-3", true},
            {"prefab/3/table4-4", true}};
}

/// Whether the object's parent carries the tag "1" (the quarter tables' smaller cards).
bool small_cards(const engine::Object& o) {
    return o.parent() && o.parent()->tag() == "1";
}

}  // namespace

c_game_3_bell::c_game_3_bell() {
    frame.gamestart_after_begin = true;
}

// The stage has to come before the deal, because f_make_stage sizes the decks and piles by entry
// and f_make_deck indexes straight into them.
void c_game_3_bell::start() {
    ct = object().get_component<shell::c_text>();
    // A network game has two seats whatever the player setting says. Otherwise the setting is held
    // to 2 to 4, so a stored 7 gives four seats and an absent one gives two.
    entry =
        settings().get_int("network") == 1 ? 2 : std::clamp(settings().get_int("player", 2), 2, 4);
    g_network_names = scene().find("g_network_names");
    if (engine::Object* o = scene().find("im_ox")) {
        im_ox = o->get_component<engine::ui::Image>();
        // An alpha of 0 means that no mark is showing; while it is above 0, f_bell judges no ring.
        if (im_ox) im_ox->color.w = 0;
    }
    f_make_stage();
    F_make_deck_name();
    if (F_network_scene_start(cn.get(), entry)) {
        // Nothing runs until the host's deck arrives.
        phase = "";
        return;
    }
    if (g_network_names) g_network_names->set_active(false);
    name_labels();
    f_make_deck();
}

// fade_mark runs ahead of the phase steps, so when it changes "bell" to "deckgain" the first card
// leaves in the same frame. "deckloose" has no step here because f_loose_deck launches all its
// cards at once. After "end" just the developer keys and the label fade go on.
void c_game_3_bell::update() {
    read_developer_keys();
    fade_labels();
    if (phase == "end") return;
    fade_mark();
    if (phase == "deck") {
        step_layout();
    } else if (phase == "rollingdice") {
        f_rollingdice(turn);
    } else if (phase == "deckgain") {
        step_gain();
    }
    if (!c_back || !c_back->b_active) read_pointer();
}

// Stage and deck.

void c_game_3_bell::f_make_stage() {
    engine::Scene& s = scene();
    g_dice = s.instantiate("prefab/3/dice");
    if (g_dice) g_dice->transform().set_position(kTableCentre + glm::vec3(0, 0.5f, 0));
    te_exs = cards::f_seat_labels(s, entry);
    const std::vector<table_plan> plan = tables_for(entry);
    // A table that can't be created leaves a null at its seat, so the later seats keep their
    // numbers; colour_table skips the null.
    g_tables.assign(plan.size(), nullptr);
    for (std::size_t seat = 0; seat < plan.size(); ++seat) {
        engine::Object* table = s.instantiate(plan[seat].path);
        if (!table) continue;
        g_tables[seat] = table;
        table->transform().set_position(kTableCentre);
        if (!plan[seat].template_rotation) table->transform().set_rotation(glm::quat(1, 0, 0, 0));
        // The seat number has to be in the names before anything is laid out or touched:
        // seat_object looks for names such as "p_deck_player0", and f_ip reads the seat back from
        // them.
        cards::f_rename_table(*table, std::to_string(seat));
    }
    for (engine::Object* o : s.find_all_named_containing("card"))
        s.destroy(*o);
    g_decks.assign(static_cast<std::size_t>(entry), {});
    g_shows.assign(static_cast<std::size_t>(entry), {});
    보이는카드들.assign(static_cast<std::size_t>(entry), nullptr);
}

void c_game_3_bell::F_make_deck_name() {
    names = deck_names();
    shell::f_randomsort(random(), names);
}

// Builds one card for each shuffled name and deals them round the seats. The cards get no place
// here; step_layout puts them on the tables over the following frames.
void c_game_3_bell::f_make_deck() {
    engine::Scene& s = scene();
    for (std::size_t k = 0; k < names.size(); ++k) {
        engine::Object* card = s.instantiate("prefab/3/card");
        if (!card) continue;
        auto* r = card->get_component<engine::MeshRenderer>();
        auto face = resources().load<engine::Sprite>("texture/3/" + names[k]);
        // Material 0 is the card's back and material 1 its face, the one that build_card appends.
        // Without the size check a card with a single material would be indexed out of range.
        if (r && r->materials.size() > 1 && face) r->materials[1].texture = face->image;
        card->set_name(names[k]);
        if (auto* c = card->get_component<c_game_3_bell_card>()) {
            c->f_value();
            c->controller = this;
        }
        // Card k goes to seat k modulo entry. With three seats, cards 0, 3 and 6 go to seat 0, and
        // the first decks hold one card more when the count doesn't divide evenly.
        g_decks[k % static_cast<std::size_t>(entry)].emplace_back(card);
    }
    dealt_ = true;
    f_deckcount();
}

// The longest deck sets how many frames the layout takes, since step_layout places one card of
// each deck per frame.
void c_game_3_bell::f_deckcount() {
    in_deck_count = 0;
    for (const auto& d : g_decks)
        in_deck_count = std::max(in_deck_count, static_cast<int>(d.size()));
}

// Places card n of each deck that has one. Index 0 is the bottom card and the back of the vector
// the top one, which f_show_card takes.
void c_game_3_bell::f_pos_deck(int n) {
    for (int seat = 0; seat < entry; ++seat) {
        auto& deck = g_decks[static_cast<std::size_t>(seat)];
        // An empty deck shows its 0 from the layout's start.
        if (deck.empty() && n == 0) set_text_mesh("te_deck_player" + std::to_string(seat), 0);
        if (static_cast<int>(deck.size()) <= n) continue;
        engine::Object* point = seat_object("p_deck", seat);
        engine::Object* card = deck[static_cast<std::size_t>(n)].get();
        if (!point || !card) continue;
        // Each card is shifted by 0.2 units on all three axes against the one below, so card 10
        // lies 2 units higher than card 0.
        card->transform().set_position(point->transform().position() +
                                       glm::vec3(0.2f * static_cast<float>(n)));
        card->transform().set_rotation(point->transform().rotation());
        // A quarter table is built at scale 78, so its cards shrink from the template's 100 to
        // match.
        if (small_cards(*point)) card->transform().set_local_scale(glm::vec3(78));
        set_text_mesh("te_deck_player" + std::to_string(seat), n + 1);
    }
}

// Lays out one card per deck and frame, then leaves the phase. After a wrong ring the die keeps
// its face and the turn goes on where it was; after the other layouts a new roll follows.
void c_game_3_bell::step_layout() {
    f_pos_deck(in_deck_count_n);
    ++in_deck_count_n;
    if (in_deck_count_n < in_deck_count) return;
    if (phase_tmp == "deckloose") {
        F_turn(false);
    } else {
        phase = "rollingdice";
        dice_sent_ = false;
    }
}

// Die and turns.

void c_game_3_bell::f_rollingdice(int) {
    if (in_dice_n <= 0) {
        if (!f_network()) {
            F_turn(false);
        } else if (f_own_seat() == 0 && !dice_sent_) {
            // The host's roll draws the face that counts, sent once; every device ends its
            // roll when it arrives.
            dice_sent_ = true;
            f_send("dice:" + std::to_string(in_dice));
        }
        return;
    }
    --in_dice_n;
    F_set_dice(random().range(0, 6));
}

// The clamp keeps the number on one of the six faces, so the texture name stays between "dice0"
// and "dice5". The stored value is zero-based: 4 is the face with five pips.
void c_game_3_bell::F_set_dice(int rr) {
    in_dice = std::clamp(rr, 0, 5);
    if (!g_dice) return;
    if (auto* r = g_dice->get_component<engine::MeshRenderer>()) {
        auto sprite = resources().load<engine::Sprite>("texture/3/dice" + std::to_string(in_dice));
        if (sprite) r->material().texture = sprite->image;
    }
}

// Starts the next turn, or with next false the current seat's turn again, and passes over seats
// that are out. With four seats, seat 3 on turn and seat 0 out, a call with next true gives seat
// 1.
void c_game_3_bell::F_turn(bool next) {
    // This comes first because the last card may just have left a deck: that seat must be out
    // before the turn is chosen. It may also end the game, and the phase "end" must not be
    // overwritten below.
    f_table_out();
    if (phase == "end") return;
    if (next) turn = turn + 1 >= entry ? 0 : turn + 1;
    // The bound of entry steps ends the loop even if all the seats were out.
    for (int k = 0; k < entry && f_out(turn); ++k)
        turn = turn + 1 >= entry ? 0 : turn + 1;
    if (cn) cn->turn = turn;
    phase = "player" + std::to_string(turn);
    f_table_light();
    in_dice_n = 60;
    if (f_network() || f_ai_game()) F_start_time_gage();
    // An earlier turn's routine must not act in this one. A computer player that arrives here by
    // turning its own card has cleared ai_ beforehand, so its routine survives and can still ring.
    stop_ai();
    if (f_ai_game() && cn && turn == cn->aiturn) ai_ = start_routine(IE_ai("touch_card"));
}

// Marks each seat with an empty deck as out and ends the game when at most one seat is left. The
// label, the bell and the sound change just once, when the seat goes out.
void c_game_3_bell::f_table_out() {
    int outs = 0;
    for (int seat = 0; seat < entry; ++seat) {
        if (!g_decks[static_cast<std::size_t>(seat)].empty()) {
            // A seat already marked stays out even if its deck holds cards.
            outs += f_out(seat) ? 1 : 0;
            continue;
        }
        colour_table(seat, kBlack, true);
        if (!f_out(seat)) {
            if (auto l = label(seat)) {
                l->text = "OUT";
                l->color = glm::vec4(1);
            }
            // Scale 0 makes the bell of a seat that is out vanish from the table.
            if (engine::Object* bell = seat_object("bell", seat))
                bell->transform().set_local_scale(glm::vec3(0));
            set_text_mesh("te_deck_player" + std::to_string(seat), 0);
            F_sound("error");
        }
        ++outs;
    }
    if (outs >= entry - 1 && phase != "end") f_end();
}

void c_game_3_bell::f_table_light() {
    for (int seat = 0; seat < entry; ++seat)
        if (!f_out(seat)) colour_table(seat, kGray, false);
    colour_table(turn, kYellow, false);
}

// Labels each seat still in as a winner and reports one of them. Normally a single seat is left;
// when the developer key ends a game with seats 0, 1 and 2 in, all three read "WIN!" and seat 2 is
// reported.
void c_game_3_bell::f_end() {
    f_particle("p_flower", kTableCentre, 1);
    int winner = turn;
    for (int seat = 0; seat < entry; ++seat) {
        if (f_out(seat)) continue;
        winner = seat;
        if (auto l = label(seat)) {
            l->text = "WIN!";
            l->color = glm::vec4(1);
        }
        F_sound("s_wow_02");
    }
    phase = "end";
    stop_ai();
    // The report names the seat still in.
    F_decided(winner);
}

// Touch, cards and bell.

void c_game_3_bell::read_pointer() {
    engine::Input& in = input();
    if (in.get_mouse_button_down(0)) f_pan_start(in.mouse_position());
    if (in.touch_count() > 0 && in.touch(0).phase == engine::TouchPhase::Began)
        f_pan_start(in.touch(0).position);
}

// Turns a press into a ring or a turned card. In a network game the move is just sent here, with
// the count of judged rings so far, and the table stays as it is until the message comes back.
void c_game_3_bell::f_pan_start(glm::vec2 v) {
    if (!f_player_phase()) return;
    engine::Object* hit = f_raycast(v);
    if (!hit) return;
    const std::string& name = hit->name();
    const bool seated_play = f_network() || f_ai_game();
    // On a shared screen all the seats may be touched; against the network or the computer, a
    // player reaches the things of their own seat alone.
    if (seated_play && cards::f_name_seat(name) != playerindex) return;
    // One move in flight at a time: taps until its echo is back do nothing.
    if (f_in_flight()) return;
    // A bell may be rung during another seat's turn, so turn isn't checked here, unlike for the
    // deck below.
    if (name.find("bell") != std::string::npos && !f_out(f_ip(name))) {
        if (f_network()) {
            f_send("f_bell:" + name + "^" + std::to_string(in_rings));
        } else {
            f_bell(*hit);
        }
        return;
    }
    // The phase is also the end of the deck's name: "player1" matches "p_deck_player1" and no
    // other seat's deck. The cards lie on a layer that rays ignore, so the press reaches the
    // collider of the deck's point.
    if (name == "p_deck_" + phase && !f_out(turn)) {
        if (f_network()) {
            f_send("f_show_card:" + std::to_string(in_rings));
        } else {
            f_show_card();
        }
    }
}

engine::Object* c_game_3_bell::f_raycast(glm::vec2 v) {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return nullptr;
    auto hit = engine::Physics::raycast_from_screen(*cam, v);
    return hit ? hit->object : nullptr;
}

// Reads the seat from an object's name: "bell_player2" gives 2, and a name without 1, 2 or 3 gives
// 0. The first match wins, so a 1 elsewhere in the name would hide the seat's own digit.
int c_game_3_bell::f_ip(const std::string& ss) {
    if (ss.find('1') != std::string::npos) return 1;
    if (ss.find('2') != std::string::npos) return 2;
    if (ss.find('3') != std::string::npos) return 3;
    return 0;
}

// Moves the top card of the deck on turn to its face-up pile and passes the turn.
void c_game_3_bell::f_show_card() {
    // A card turns only on a turn, from a deck that has one.
    if (phase != "player" + std::to_string(turn)) return;
    auto& deck = g_decks[static_cast<std::size_t>(turn)];
    if (deck.empty()) return;
    // A copy of the reference, since pop_back destroys the one in the deck.
    engine::Ref<engine::Object> card = deck.back();
    deck.pop_back();
    auto& pile = g_shows[static_cast<std::size_t>(turn)];
    pile.push_back(card);
    // g_cards gathers the cards turned by all seats since the last right ring. That is what the
    // next right ring wins; a wrong ring leaves it untouched.
    g_cards.push_back(card);
    보이는카드들[static_cast<std::size_t>(turn)] = card;
    if (engine::Object* point = scene().find("p_show_" + phase); point && card) {
        const float m = static_cast<float>(pile.size());
        card->transform().set_position(point->transform().position() + glm::vec3(0.5f * m));
        card->transform().set_rotation(point->transform().rotation());
    }
    // The counts are written before F_turn, because f_te_text reads the seat from turn, which
    // F_turn moves on.
    f_te_text("te_deck_player");
    f_te_text("te_show_player");
    F_turn(true);
    F_sound("card");
}

// The bell sounds on each call, but a ring that comes too early or too late changes nothing else.
// A judged one holds the game in "bell" until its mark has faded, and fade_mark then starts the
// card flights.
void c_game_3_bell::f_bell(engine::Object& o) {
    F_sound("bell");
    // A ring is judged only on a turn, once the last ring's mark has gone.
    if (f_mark_visible() || !f_player_phase()) return;
    phase = "bell";
    ++in_rings;
    f_particle("p_bell", o.transform().position(), 1);
    if (engine::Camera* cam = engine::Camera::main(scene()))
        if (auto* shake = cam->object().get_component<shell::c_game_cam>()) shake->f_shake(6, 25);
    // The check reads the cards on show, so it has to run before a right ring clears them. The
    // card objects themselves stay reachable through g_cards for step_gain.
    if (F_check_card()) {
        F_sound("correct");
        f_im_ox("o", "deckgain");
        for (auto& pile : g_shows)
            pile.clear();
        std::fill(보이는카드들.begin(), 보이는카드들.end(), nullptr);
    } else {
        F_sound("beepbeep");
        f_im_ox("x", "deckloose");
    }
    turn_bell = f_ip(o.name());
    in_card_count = static_cast<int>(g_cards.size());
    in_card_count_n = 0;
    if (f_network() || f_ai_game()) F_start_time_gage();
}

// Passes one entry per seat to the rule, empty for a seat with no card on show. Card values and
// the die are both stored from zero, so 1 is added to each: in_dice 4 is passed as 5.
bool c_game_3_bell::F_check_card() const {
    std::vector<std::optional<shown_card>> visible;
    for (const auto& ref : 보이는카드들) {
        const engine::Object* o = ref.get();
        const auto* c = o ? o->get_component<c_game_3_bell_card>() : nullptr;
        visible.push_back(c ? std::optional<shown_card>({c->in_class, c->in_number + 1})
                            : std::nullopt);
    }
    return bell_is_right(visible, in_dice + 1);
}

// Shows the mark at full alpha and stores the phase that follows once it has faded. At 1.5 alpha
// per second that takes about two thirds of a second.
void c_game_3_bell::f_im_ox(const std::string& ss, const std::string& pt) {
    if (im_ox) {
        im_ox->set_sprite("texture/ui/" + ss);
        im_ox->color = glm::vec4(1);
    }
    phase_tmp = pt;
}

void c_game_3_bell::fade_mark() {
    if (!im_ox || im_ox->color.w <= 0) return;
    im_ox->color.w -= kMarkFade * time().delta_time();
    // The frame in which alpha drops below 0 makes the change of phase, so it happens once per
    // mark. phase_tmp keeps its value, because step_layout reads it later to decide whether the
    // die is rolled.
    if (im_ox->color.w >= 0 || phase_tmp.empty()) return;
    im_ox->color.w = 0;
    if (phase != "bell") return;
    phase = phase_tmp;
    if (phase == "deckloose") f_loose_deck();
}

// Sends one won card per frame to the ringer's deck. The full number is announced with the first
// card, so that early landings can't finish the transfer while others have yet to leave.
void c_game_3_bell::step_gain() {
    if (in_card_count_n == 0) begin_transfer(in_card_count, true);
    if (in_card_count_n >= in_card_count) {
        phase = "";
        return;
    }
    engine::Object* target = seat_object("p_deck", turn_bell);
    engine::Ref<engine::Object> card = g_cards[static_cast<std::size_t>(in_card_count_n)];
    const bool last = in_card_count_n + 1 == in_card_count;
    ++in_card_count_n;
    if (!target || !card) return;
    // The flight is listed before the card moves, since f_add_deck matches each landing against
    // this list.
    transfer_.push_back({card, target, false});
    if (auto* c = card->get_component<c_game_3_bell_card>()) c->f_move(*target, true, last);
    // With the last card on its way the phase goes blank, and play waits until finish_transfer
    // sets "deck".
    if (last) phase = "";
}

// A wrong ring costs one card for each other seat still in, as far as the ringer's deck reaches.
// If seat 2 rings with two cards left against seats 0, 1 and 3, then 0 and 1 get one each and 3
// gets none. The cards come from the bottom of the deck and stay listed in it until the transfer
// ends.
void c_game_3_bell::f_loose_deck() {
    std::vector<engine::Object*> targets;
    for (int seat = 0; seat < entry; ++seat)
        if (!f_out(seat) && seat != turn_bell)
            if (engine::Object* p = seat_object("p_deck", seat)) targets.push_back(p);
    const auto& deck = g_decks[static_cast<std::size_t>(turn_bell)];
    const std::size_t n = std::min(deck.size(), targets.size());
    begin_transfer(static_cast<int>(n), false);
    // With no card to fly there is no landing to end the transfer, so it is finished here;
    // otherwise the game would stay in "deckloose".
    if (n == 0) {
        finish_transfer();
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        transfer_.push_back({deck[i], targets[i], false});
        if (auto* c = deck[i] ? deck[i]->get_component<c_game_3_bell_card>() : nullptr)
            c->f_move(*targets[i], true, i + 1 == n);
    }
}

void c_game_3_bell::begin_transfer(int cards, bool gain) {
    transfer_.clear();
    transfer_expected_ = cards;
    transfer_gain_ = gain;
}

// Takes a card's landing: fits its size to the table it reached and ticks off its flight. A card
// without an open flight changes no deck.
void c_game_3_bell::f_add_deck(engine::Object& t, engine::Object& o, bool) {
    o.transform().set_local_scale(glm::vec3(small_cards(t) ? 78 : 100));
    auto it = std::find_if(transfer_.begin(), transfer_.end(),
                           [&](const flight& f) { return f.card.get() == &o && !f.landed; });
    if (it == transfer_.end()) return;
    it->landed = true;
    // A transfer ends when all its cards have landed; they join their decks in its order, so
    // every device builds the same decks whatever order the flights end in.
    const bool all_landed =
        static_cast<int>(transfer_.size()) == transfer_expected_ &&
        std::all_of(transfer_.begin(), transfer_.end(), [](const flight& f) { return f.landed; });
    if (all_landed) finish_transfer();
}

// Moves the flown cards into their new decks and has all the decks laid out again.
void c_game_3_bell::finish_transfer() {
    int receiver = turn_bell;
    for (const flight& f : transfer_) {
        if (!f.card || !f.target) continue;
        // Lost cards are still in the ringer's deck and would otherwise be in two decks at once.
        // Won cards had already left theirs when they were turned.
        for (auto& deck : g_decks)
            std::erase_if(deck, [&](const engine::Ref<engine::Object>& c) {
                return c.get() == f.card.get();
            });
        receiver = f_ip(f.target->name());
        g_decks[static_cast<std::size_t>(receiver)].push_back(f.card);
        // Shared-screen play mixes every deck at each arrival; network play never does, so
        // both devices keep the same order.
        if (!f_network())
            for (auto& deck : g_decks)
                shell::f_randomsort(random(), deck);
    }
    const bool gain = transfer_gain_;
    transfer_.clear();
    transfer_expected_ = 0;
    // The game may have been ended while cards were in the air, and a new layout would bring it
    // back to life.
    if (phase == "end") return;
    in_deck_count_n = 0;
    phase = "deck";
    f_deckcount();
    // After a right ring the ringer has the next turn and the piles start empty. After a wrong one
    // the turn, the piles and g_cards stay as they were.
    if (gain) {
        turn = receiver;
        g_cards.clear();
        for (auto& pile : g_shows)
            pile.clear();
        f_te_text_all();
    }
}

void c_game_3_bell::f_te_text(const std::string& tename) {
    const auto seat = static_cast<std::size_t>(turn);
    const bool deck = tename == "te_deck_player";
    set_text_mesh(tename + std::to_string(turn),
                  static_cast<int>(deck ? g_decks[seat].size() : g_shows[seat].size()));
}

void c_game_3_bell::f_te_text_all() {
    for (int seat = 0; seat < entry; ++seat) {
        set_text_mesh("te_deck_player" + std::to_string(seat), deck_size(seat));
        set_text_mesh("te_show_player" + std::to_string(seat), pile_size(seat));
    }
}

void c_game_3_bell::fade_labels() {
    for (auto& l : te_exs) {
        // "OUT" and "WIN!" stay on the screen. Names lose 0.015 per frame, so one at full alpha is
        // gone after about 67 frames.
        if (!l || l->text == "OUT" || l->text == "WIN!" || l->color.w <= 0) continue;
        l->color.w = std::min(1.0f, l->color.w - kLabelFade);
    }
}

// Developer keys.

void c_game_3_bell::read_developer_keys() {
    if (input().get_key_down(engine::Key::Escape) || input().get_mouse_button_down(1))
        log().info("phase = " + phase);
    const std::string& typed = input().input_string();
    if (typed.size() != 1) return;
    // Keys that change the game would change one board of a network game only.
    if (!f_dev_keys_allowed()) return;
    if (typed == "n" && f_player_phase()) {
        // Passes the turn without turning a card.
        F_turn(true);
    } else if (typed == "z" && phase != "end" && dealt_) {
        f_end();
    }
}

// Helpers.

bool c_game_3_bell::f_out(int seat) const {
    auto l = label(seat);
    return l && l->text == "OUT";
}

bool c_game_3_bell::f_mark_visible() const {
    return im_ox && im_ox->color.w > 0;
}

engine::Ref<engine::ui::Text> c_game_3_bell::label(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(te_exs.size())) return nullptr;
    // The labels stand still on the screen: seen from seat 1 the table is turned round, and
    // the lower label is seat 1's.
    if (playerindex == 1 && entry == 2) seat = 1 - seat;
    return te_exs[static_cast<std::size_t>(seat)];
}

void c_game_3_bell::name_labels() {
    for (int seat = 0; seat < entry; ++seat)
        if (auto l = label(seat)) l->text = f_seat_name(seat);
}

engine::Object* c_game_3_bell::seat_object(const std::string& base, int seat) const {
    return scene().find(base + "_player" + std::to_string(seat));
}

void c_game_3_bell::set_text_mesh(const std::string& name, int value) {
    engine::Object* o = scene().find(name);
    if (auto* t = o ? o->get_component<engine::TextMesh>() : nullptr)
        t->text = std::to_string(value);
}

// Material 0 is the table's wood and the following one its cloth: both true paints the two, both
// false leaves the wood alone.
void c_game_3_bell::colour_table(int seat, glm::vec4 colour, bool both) {
    if (seat < 0 || seat >= static_cast<int>(g_tables.size())) return;
    engine::Object* table = g_tables[static_cast<std::size_t>(seat)].get();
    auto* r = table ? table->get_component<engine::MeshRenderer>() : nullptr;
    if (!r) return;
    for (std::size_t i = both ? 0 : 1; i < r->materials.size(); ++i)
        r->materials[i].color = colour;
}

// With neither a network nor a computer opponent, all the seats share this one screen.
bool c_game_3_bell::f_network() const {
    return cn && cn->bo_network;
}

bool c_game_3_bell::f_ai_game() const {
    return cn && cn->bo_ai;
}

void c_game_3_bell::F_sound(const std::string& nm) {
    shell::play_three_source(scene(), in_wave, shell::wav(*this, nm));
}

void c_game_3_bell::F_particle(const std::string& name, glm::vec3 pos, glm::vec3 rot, float scale) {
    shell::spawn_effect(scene(), name, pos, rot, scale);
}

void c_game_3_bell::f_particle(const std::string& nm, glm::vec3 pos, float scl) {
    shell::spawn_effect(scene(), nm, pos, scl);
}

}  // namespace games::bell
