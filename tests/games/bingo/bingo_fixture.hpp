#pragma once
// Bingo on the app's own headless device, played through clicks on the boards' cards as the
// players at the table make them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/cards/bingo/c_game_5_bingo.hpp"
#include "tests/support/game_scene.hpp"

namespace bingo_testing {

using games::bingo::c_game_5_bingo;
using games::bingo::c_game_5_bingo_card;

/// Frames enough for the reveal and the number card.
inline constexpr int kRevealFrames = 400;

inline c_game_5_bingo_card* card_of(const engine::Object* o) {
    return c_game_5_bingo::card_of(o);
}

/// Clicks where a scene object shows on a device's screen.
inline void click_object(engine::Device& device, engine::Scene& scene, const engine::Object& o) {
    auto* cam = engine::Camera::main(scene);
    ASSERT_NE(cam, nullptr);
    device.input().click(
        glm::vec2(cam->world_to_screen_point(o.transform().position(), device.screen_size())));
}

/// The indices of a board's filled cards.
inline std::vector<int> filled(c_game_5_bingo& g, int seat) {
    std::vector<int> out;
    for (int i = 0; i < games::bingo::kBoardCards; ++i)
        if (auto* c = card_of(g.f_bc(seat, i)); c && c->bo_fill) out.push_back(i);
    return out;
}

/// A board card's face alpha (its second material).
inline float face_alpha(const engine::Object* card) {
    auto* r = card ? card->get_component<engine::MeshRenderer>() : nullptr;
    return r && r->materials.size() > 1 ? r->materials[1].color.w : -1;
}

/// What a frame shows: hidden, a still yellow frame, or a pulsing green one.
enum class edge { hidden, filled, line };
inline edge edge_of(c_game_5_bingo& g, int seat, int i) {
    auto* c = card_of(g.f_bc(seat, i));
    engine::Object* e = c ? c->g_edge.get() : nullptr;
    if (!e || !e->active_self()) return edge::hidden;
    auto* a = e->get_component<engine::Animator>();
    return a && a->enabled() ? edge::line : edge::filled;
}

/// The first unfilled card of a seat that carries a number, or nullptr.
inline engine::Object* unfilled_with(c_game_5_bingo& g, int seat, int number) {
    for (int i = 0; i < games::bingo::kBoardCards; ++i)
        if (auto* c = card_of(g.f_bc(seat, i)); c && !c->bo_fill && c->in_number == number)
            return g.f_bc(seat, i);
    return nullptr;
}

class BingoTest : public testing_support::GameSceneTest {
  protected:
    c_game_5_bingo& game() { return *scene().find("Main Camera")->get_component<c_game_5_bingo>(); }
    const std::string& phase() { return game().phase; }

    /// Opens scene "5" for a number of players and steps until play begins.
    void start(int players, std::uint64_t seed = 1, const std::string& lang = "English") {
        open_game("5", players, seed, lang);
        for (int i = 0; i < kRevealFrames && phase() != "player"; ++i)
            step();
        ASSERT_EQ(phase(), "player");
    }
    /// Opens scene "5" with boards of the test's own, the number timer held, and steps until
    /// play begins.
    void start_with(const std::vector<std::vector<int>>& boards) {
        open_game("5", static_cast<int>(boards.size()));
        game().f_ready_card_act(boards);
        for (int i = 0; i < kRevealFrames && phase() != "player"; ++i)
            step();
        ASSERT_EQ(phase(), "player");
        hold_timer();
    }
    /// No number changes by the clock from now on: the test draws them.
    void hold_timer() { game().fl_change_time = 1e9f; }
    /// The number card shows a number.
    void show(int n) { game().f_change_act(n); }
    /// A player clicks a card of a board and the press is judged.
    void press(int seat, int i) {
        engine::Object* card = game().f_bc(seat, i);
        ASSERT_NE(card, nullptr);
        click_object(device(), scene(), *card);
        step(2);
    }
    /// Fills cards as right presses: each shows its number first.
    void fill(int seat, const std::vector<int>& cards) {
        for (int i : cards) {
            show(card_of(game().f_bc(seat, i))->in_number);
            press(seat, i);
            ASSERT_TRUE(card_of(game().f_bc(seat, i))->bo_fill) << "card " << i;
        }
    }
    float mark_alpha(int seat) { return game().im_oxs.at(static_cast<std::size_t>(seat))->color.w; }
    float label_alpha(int seat) {
        return game().te_exs.at(static_cast<std::size_t>(seat))->color.w;
    }
    std::string label(int seat) { return game().te_exs.at(static_cast<std::size_t>(seat))->text; }
};

}  // namespace bingo_testing
