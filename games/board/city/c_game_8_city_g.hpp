#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "games/board/city/city_rules.hpp"

namespace engine {
class Object;
}

namespace games::city {

class c_game_8_city;

/// One player's panel: money with its count-up and banknote stack, the cities owned, the
/// three held golden keys, and the player's island and UFO state.
struct c_game_8_city_g : engine::Behaviour<c_game_8_city_g> {
    /// "" idle, "show_money" counting, "over" shrinking away, "end" gone.
    std::string phase;
    money in_money = 0;
    /// Building levels bought, each counted once when bought.
    int in_building_count = 0;
    /// Cities owned, as counted at the player's last purchase.
    int in_ceri_count = 0;
    /// Desert-island turns left.
    int in_desert = 0;
    /// The seat, from the digit in the panel's name.
    int p = -1;
    /// The held-card slot tapped last.
    int in_select = -1;
    /// Count-up: shown value, target, direction (+1 or -1), step per frame.
    std::array<money, 4> in_changemoneys{};
    /// The banknotes of the stack.
    std::vector<engine::Ref<engine::Object>> g_papers;
    /// The banknote the stack is copied from.
    engine::Ref<engine::Object> g_paper;
    /// A text that fades out after the start.
    engine::Ref<engine::Object> g_info;
    engine::Ref<engine::Object> te_money;
    /// Held golden-key cards, -1 for an empty slot.
    std::array<int, 3> in_goldens{-1, -1, -1};
    /// A UFO ride waits for the next turn.
    bool bo_ufo = false;
    bool bo_live = true;
    engine::Ref<c_game_8_city> c;

    void awake() override;
    void update() override;

    /// Sets the money and starts the display; m <= 0 puts the player out.
    void f_show_money(money m);
    /// Finishes the count-up at once.
    void f_show_money();
    /// Rebuilds the banknote stack for m: one note per 500,000, at most 56.
    void f_show_paper(money m);
    /// Recounts and shows the cities owned.
    void f_certi();
    static std::string f_money_string(money m);
    /// Keeps a card in the first empty slot; a fourth card is lost.
    void f_get_golden(int card);
    /// Empties the slot in_select.
    void f_use_golden();
    /// A tap on held slot k (refused on the computer's turn).
    void f_press_golden(int slot);
    /// Shows the card's title, and offers it when it can be used now.
    void f_press_golden_act(int slot);
    /// Shows the title of the card in slot k and the card whole for a few seconds; its title,
    /// empty for an empty slot.
    std::string f_show_golden(int slot);
    /// A tap on the panel: collects the seat for the developer panel.
    void f_press_ui();

  private:
    void fade_info();
    void shrink();
    void show_slot(int slot, int card);
    void set_golden_info(const std::string& text);
    /// Shows a held card whole (title and text) over the panel for a few seconds.
    void show_card_view(int card);
    engine::Routine IE_hide_card_view();

    engine::RoutineHandle view_hide_;
};

}  // namespace games::city
