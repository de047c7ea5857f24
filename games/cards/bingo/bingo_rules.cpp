// Bingo's rules: a press on a card, its judgement on every device alike, the fill, the
// penalty, the lines with their frames, and the end.
#include <array>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bingo/bingo_assets.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "network/play/c_game_networkplay.hpp"
#include "network/relay/numbers.hpp"

namespace games::bingo {

namespace {

/// The rows, the columns and the diagonals of a board.
constexpr std::array<std::array<int, 3>, 8> kLines = {
    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}}};
/// The penalty's rectangles, large enough to be seen over the card that goes.
constexpr float kPenaltyEffect = 3;
/// The lines that win.
constexpr int kWinningLines = 3;

}  // namespace

void c_game_5_bingo::f_pan_start(glm::vec2 v) {
    if (phase.find("player") == std::string::npos) return;
    if (engine::Object* hit = f_raycast(v)) f_press(*hit);
}

void c_game_5_bingo::f_press(engine::Object& o) {
    auto* c = card_of(&o);
    if (!c) return;
    if (!cn || cn->bo_1device) {
        f_press_act(c->in_player, c->in_number, in_number, c->bo_fill, o.name());
        return;
    }
    // One press in flight: taps until it comes back would send the same view again.
    if (c->in_player != playerindex || f_in_flight()) return;
    f_send("f_press_act:" + std::to_string(c->in_player) + "^" + std::to_string(c->in_number) +
           "^" + std::to_string(in_number) + "^" +
           std::string(network::relay::format_flag(c->bo_fill)) + "^" + o.name());
}

void c_game_5_bingo::f_press_act(int p, int n, int n0, bool fill, const std::string& oname) {
    // Once decided, nothing moves the game on: not a late press, not the computer's.
    if (phase == "end" || f_decided()) return;
    engine::Object* o = nullptr;
    if (p >= 0 && p < entry)
        for (auto& card : g_decks[static_cast<std::size_t>(p)])
            if (card && card->name() == oname) o = card.get();
    auto* c = card_of(o);
    if (!c) return;
    // Judged on the card as this device holds it, its own number and its own filled state:
    // the sender's view of the fill is no proof.
    static_cast<void>(fill);
    if (n == n0 && c->in_number == n && !c->bo_fill) {
        phase = "fill";
        f_fill(*o);
        if (phase != "end") f_change();
        f_sound("match");
        return;
    }
    auto& mark = im_oxs.at(static_cast<std::size_t>(p));
    if (mark) mark->color = glm::vec4(1);
    f_unfilled(p);
    f_sound("error");
}

void c_game_5_bingo::f_fill(engine::Object& o) {
    auto* c = card_of(&o);
    if (!c) return;
    f_face(o, 1);
    c->bo_fill = true;
    f_show_edge(c->g_edge.get(), true, false);
    if (f_bongocheck0(c->in_player) >= kWinningLines) {
        f_end(c->in_player);
        return;
    }
    phase = "showdice";
}

void c_game_5_bingo::f_unfilled(int p) {
    for (auto& card : g_decks.at(static_cast<std::size_t>(p))) {
        auto* c = card_of(card.get());
        if (!c || !c->bo_fill) continue;
        f_face(*card, 0.5f);
        c->bo_fill = false;
        f_show_edge(c->g_edge.get(), false, false);
        f_bongocheck0(p);
        f_particle("p_rect", card->transform().position(), kPenaltyEffect);
        return;
    }
}

int c_game_5_bingo::f_bongocheck0(int p) {
    for (int i = 0; i < kBoardCards; ++i)
        if (auto* c = card_of(f_bc(p, i))) f_show_edge(c->g_edge.get(), c->bo_fill, false);
    int lines = 0;
    for (const auto& l : kLines) {
        if (!f_bingocheck(p, l[0], l[1], l[2])) continue;
        ++lines;
        for (int i : l)
            if (auto* c = card_of(f_bc(p, i))) f_show_edge(c->g_edge.get(), true, true);
    }
    return lines;
}

bool c_game_5_bingo::f_bingocheck(int p, int a0, int a1, int a2) {
    for (int i : {a0, a1, a2}) {
        auto* c = card_of(f_bc(p, i));
        if (!c || !c->bo_fill) return false;
    }
    return true;
}

engine::Object* c_game_5_bingo::f_bc(int p, int n) {
    if (p < 0 || p >= static_cast<int>(g_decks.size())) return nullptr;
    const auto& deck = g_decks[static_cast<std::size_t>(p)];
    return n >= 0 && n < static_cast<int>(deck.size()) ? deck[static_cast<std::size_t>(n)].get()
                                                       : nullptr;
}

void c_game_5_bingo::f_end(int p) {
    f_particle("p_flower", {kTableX, 0, 0}, 1);
    if (p >= 0 && p < static_cast<int>(te_exs.size()))
        if (auto& l = te_exs[static_cast<std::size_t>(p)]) {
            l->text = "WIN!";
            l->color = glm::vec4(1);
        }
    phase = "end";
    f_sound("s_wow_02");
    // The report and the way back, from the frame.
    F_decided(p);
}

engine::Object* c_game_5_bingo::f_raycast(glm::vec2 v) {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return nullptr;
    auto hit = engine::Physics::raycast_from_screen(*cam, v);
    return hit ? hit->object : nullptr;
}

}  // namespace games::bingo
