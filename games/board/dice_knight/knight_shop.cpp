// The weapon shop: eighty items in four columns, one per equipment slot, prices drawn on each
// visit, the item chosen, bought and worn, and the potion for sale.
#include <string>

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "games/board/dice_knight/c_game_18_diceknight.hpp"
#include "games/board/dice_knight/c_game_18_player.hpp"
#include "games/board/dice_knight/knight_rules.hpp"
#include "shell/common/c_common_function.hpp"

namespace games::dice_knight {

namespace {

// A null object gives a null result, so callers can pass a find_child result straight in and test
// only what comes back.
engine::ui::Text* text_of(engine::Object* o) {
    return o ? o->get_component_in_children<engine::ui::Text>(true) : nullptr;
}

void set_text(engine::Object* o, const std::string& s) {
    if (auto* t = text_of(o)) t->text = s;
}

// The sprite name doubles as the item's key: the shop hands it to item_of to learn slot, value and
// price. An object that is null or has no image gives an empty string.
std::string sprite_of(engine::Object* o) {
    auto* img = o ? o->get_component<engine::ui::Image>() : nullptr;
    return img ? img->sprite_name() : std::string();
}

}  // namespace

// Fills four lists in step, so one index reaches the edge, image, price and text of the same cell.
// With all cells present, cell "2/5" lands at 2 * 20 + 4 = 44; a missing cell is skipped in all
// four lists, which moves later cells down by one.
void c_game_18_diceknight::set_up_shop() {
    if (!g_item) return;
    set_text(g_item->find_child("itemshop"), f_text("무기상점"));
    set_text(g_item->find_child("btn_buy"), f_text("구입"));
    engine::Object* content = g_item->find_child("Scroll View/Viewport/Content");
    for (int l = 0; l < 4; ++l)
        for (int i = 1; i <= 20; ++i) {
            engine::Object* cell =
                content ? content->find_child(std::to_string(l) + "/" + std::to_string(i))
                        : nullptr;
            if (!cell) continue;
            const auto item = item_of(sprite_of(cell));
            l_itemedges.push_back(cell->find_child("edge"));
            l_itemeimages.push_back(cell);
            // A cell whose sprite matches no item still gets an entry, priced 0, so that the lists
            // stay aligned.
            l_itemprices.push_back(item ? item->base_price() : 0);
            engine::Object* price = cell->find_child("tx_price");
            auto* t = price ? price->get_component<engine::ui::Text>() : nullptr;
            l_itemtexts.push_back(t);
            if (t) t->text = std::to_string(l_itemprices.back());
        }
    g_item->set_active(false);
}

void c_game_18_diceknight::cell_state(std::size_t k, bool reset) {
    engine::Object* cell = l_itemeimages[k].get();
    if (!cell) return;
    // The draw is added to the stored base price, not to the text on show, so changes don't pile
    // up over visits: base 300 with a draw of -30 shows 270.
    if (reset && l_itemtexts[k])
        l_itemtexts[k]->text = std::to_string(l_itemprices[k] + random().range(-50, 200));
    auto* img = cell->get_component<engine::ui::Image>();
    auto* button = cell->get_component<engine::ui::Button>();
    bool tappable = true;
    // Only an item strictly better than the one worn in its slot can be tapped. With 5 worn, items
    // of value 5 or less go dark and 6 stays lit.
    if (const auto item = item_of(sprite_of(cell)); item && cp)
        tappable =
            cp->equips[static_cast<std::size_t>(item->slot)] < static_cast<float>(item->value);
    if (img) img->color = tappable ? glm::vec4(1) : glm::vec4(0.2f, 0.2f, 0.2f, 1);
    if (button) button->interactable = tappable;
}

// With reset true, new prices are drawn; with false, the prices stand and only the cell states are
// refreshed. Either way the empty itemprice text makes F_press_itembuy return early until a cell
// is picked.
void c_game_18_diceknight::F_show_itemshop(bool reset) {
    g_item->set_active(true);
    set_text(g_item->find_child("iteminfo"), "");
    set_text(g_item->find_child("itemprice"), "");
    if (auto* img = g_item->find_child("Image")->get_component<engine::ui::Image>())
        img->set_sprite("texture/ui/screen_edge");
    for (std::size_t k = 0; k < l_itemeimages.size(); ++k)
        cell_state(k, reset);
    if (reset) set_text(g_item->find_child("lifeprice"), std::to_string(random().range(20, 50)));
}

// The choice is kept in the panel itself, as the sprite of "Image" and the text of "itemprice",
// and F_press_itembuy reads both back. An index outside the lists is ignored.
void c_game_18_diceknight::F_press_itemslot(int cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= l_itemeimages.size()) return;
    const auto k = static_cast<std::size_t>(cell);
    if (auto* img = g_item->find_child("Image")->get_component<engine::ui::Image>())
        if (auto* own = l_itemeimages[k]->get_component<engine::ui::Image>())
            img->set_sprite(own->sprite());
    for (std::size_t i = 0; i < l_itemedges.size(); ++i)
        if (l_itemedges[i])
            if (auto* e = l_itemedges[i]->get_component<engine::ui::Image>())
                e->color = i == k ? glm::vec4(1) : glm::vec4(0, 0, 0, 1);
    set_text(g_item->find_child("itemprice"), l_itemtexts[k] ? l_itemtexts[k]->text : "");
}

std::string c_game_18_diceknight::selected_sprite() const {
    auto* img = g_item->find_child("Image")->get_component<engine::ui::Image>();
    return img ? img->sprite_name() : std::string();
}

void c_game_18_diceknight::F_press_itembuy() {
    auto* price_text = text_of(g_item->find_child("itemprice"));
    if (!price_text || price_text->text.empty()) return;
    const auto price = integer_of(price_text->text);
    const auto item = item_of(selected_sprite());
    if (!price || !item) return;
    engine::Object* info = g_item->find_child("iteminfo");
    restart(info);
    // Having exactly the price is enough: 300 coins buy an item at 300.
    if (cp->coin < *price) {
        set_text(info, f_text("코인부족"));
        return;
    }
    set_text(info, f_text("장비착용"));
    const auto slot = static_cast<std::size_t>(item->slot);
    cp->equips[slot] = static_cast<float>(item->value);
    if (engine::Object* old = cp->g_armors[slot].get()) {
        // The sprite name is also the prefab name, so the two must match. The new model copies the
        // old one's parent, local transform and name, which has to happen before the old one is
        // destroyed.
        engine::Object* worn =
            scene().instantiate("prefab/18/weapon/knight/" + selected_sprite(), old->parent());
        if (worn) {
            worn->transform().set_local_position(old->transform().local_position());
            worn->transform().set_local_rotation(old->transform().local_rotation());
            worn->transform().set_local_scale(old->transform().local_scale());
            worn->set_name(old->name());
            scene().destroy(*old);
            cp->g_armors[slot] = worn;
        }
    }
    F_move_coin(turn, kBank, *price);
    cp->F_check_value_add_armor();
    // Keeps this visit's prices, clears the choice and darkens the item just bought, as its value
    // no longer exceeds what is worn.
    F_show_itemshop(false);
}

// Needs no chosen cell, as the price is read from the "lifeprice" text. That text is left as it
// is, so the same price holds for further purchases in this visit.
void c_game_18_diceknight::F_press_itemlife() {
    const auto price = integer_of(text_of(g_item->find_child("lifeprice"))
                                      ? text_of(g_item->find_child("lifeprice"))->text
                                      : "");
    if (!price) return;
    engine::Object* info = g_item->find_child("iteminfo");
    restart(info);
    if (cp->coin < *price) {
        set_text(info, f_text("코인부족"));
        return;
    }
    if (engine::Object* life = g_item->find_child("life")) start_routine(cf->IE_effect_ui(*life));
    F_move_coin(turn, kBank, *price);
    cp->F_set_health_text(1);
}

// Buying leaves the panel open, so several purchases fit in one visit; it is leaving that moves
// play to the next turn.
void c_game_18_diceknight::F_press_itemexit() {
    g_item->set_active(false);
    F_next_turn();
}

}  // namespace games::dice_knight
