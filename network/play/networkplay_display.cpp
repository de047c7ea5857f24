// The nickname displays and the on-screen developer log.
#include <algorithm>

#include "engine/core/object.hpp"
#include "network/play/c_game_networkplay.hpp"

namespace network {

// Without a localisation the key itself is shown, which is why many keys are readable captions.
std::string c_game_networkplay::text_of(std::string_view key) const {
    return ct ? ct->f_text(key) : std::string(key);
}

void c_game_networkplay::F_show_players_nickname(const std::vector<std::string>& sts) {
    F_show_players_nickname(sts, {});
}

// With "player" as the label, the first name "Nick1" gives "1player : Nick1". Names without a row
// are skipped, and rows beyond the last name keep their old text.
void c_game_networkplay::F_show_players_nickname(const std::vector<std::string>& sts,
                                                 std::span<engine::ui::Text* const> t) {
    if (im_match) {
        im_match->set_active(true);
        const std::string player = text_of("player");
        for (std::size_t i = 0; i < sts.size(); ++i) {
            engine::Object* row = im_match->find_child("te_player_nick" + std::to_string(i));
            auto* text = row ? row->get_component<engine::ui::Text>() : nullptr;
            if (text) text->text = std::to_string(i + 1) + player + " : " + sts[i];
        }
    }
    // The list lies inside the match panel, so activating the list alone does not reveal it.
    // F_ready_ai clears this flag, so a computer game does not open the panel here.
    if (bo_network) {
        if (g_match) g_match->set_active(true);
        if (cb) cb->F_push_enable(true);
    }
    // Stops at the shorter of the two lists; null entries are passed over but still use up their
    // name.
    for (std::size_t i = 0; i < std::min(sts.size(), t.size()); ++i)
        if (t[i]) t[i]->text = sts[i];
}

void c_game_networkplay::F_playertext(std::span<engine::ui::Text* const> l,
                                      const std::vector<std::string>& nm) {
    for (std::size_t i = 0; i < std::min(l.size(), nm.size()); ++i)
        if (l[i]) l[i]->text = nm[i];
}

// Looked up afresh on each call, so no text pointers are kept between calls.
std::vector<engine::ui::Text*> c_game_networkplay::log_lines() const {
    std::vector<engine::ui::Text*> lines;
    engine::Object* log = g_test ? g_test->find_child("g_test_log") : nullptr;
    if (!log) return lines;
    // Lines are the children "0", "1", ... in that order; the first gap ends them.
    for (std::size_t k = 0;; ++k) {
        engine::Object* line = log->find_child(std::to_string(k));
        auto* text = line ? line->get_component<engine::ui::Text>() : nullptr;
        if (!text) break;
        lines.push_back(text);
    }
    return lines;
}

void c_game_networkplay::F_print(const std::string& st) {
    std::vector<engine::ui::Text*> lines = log_lines();
    // With no lines, size() - 1 below would wrap round to a huge index.
    if (lines.empty()) return;
    // Copies from the last line upward so that no text is overwritten before it has moved: A, B, C
    // becomes D, A, B when D is printed, and C drops out.
    for (std::size_t k = lines.size() - 1; k > 0; --k)
        lines[k]->text = lines[k - 1]->text;
    lines[0]->text = st;
}

void c_game_networkplay::F_press_test_clear() {
    for (engine::ui::Text* line : log_lines())
        line->text.clear();
}

// Flattens the log through its x scale instead of deactivating it, and the next press restores it
// to 1, whatever nonzero width it had before.
void c_game_networkplay::F_press_test_close() {
    engine::Object* log = g_test ? g_test->find_child("g_test_log") : nullptr;
    if (!log) return;
    glm::vec3 s = log->transform().local_scale();
    s.x = s.x != 0 ? 0.0f : 1.0f;
    log->transform().set_local_scale(s);
}

}  // namespace network
