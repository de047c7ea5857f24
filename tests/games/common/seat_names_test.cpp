// The seat panels of every game with them, in each language: "1 PLAYER" as the text table has it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/text.hpp"
#include "shell/text/text_lookup.hpp"
#include "tests/support/game_scene.hpp"

namespace {

class SeatNames : public testing_support::GameSceneTest {
  protected:
    /// Every text the scene shows, on the interface and in the world.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (engine::Object* o : scene().all_objects()) {
            if (auto* t = o->get_component<engine::ui::Text>()) out.push_back(t->text);
            if (auto* t = o->get_component<engine::TextMesh>()) out.push_back(t->text);
        }
        return out;
    }
    static bool has(const std::vector<std::string>& all, const std::string& text) {
        for (const auto& t : all)
            if (t == text) return true;
        return false;
    }
};

TEST_F(SeatNames, EveryGamesSeatPanelsSpeakTheLanguage) {
    // Dice bell, duck escape, city trading, yut, quick five, the life game, memory cards.
    for (const char* game : {"3", "6", "8", "9", "10", "14", "19"})
        for (const char* lang : {"English", "Korean", "Japanese"}) {
            SCOPED_TRACE(std::string("scene ") + game + " in " + lang);
            open_game(game, 2, 1, lang);
            step(5);
            const std::vector<std::string> all = texts();
            const std::string player(shell::text_for("PLAYER", lang));
            for (int seat = 1; seat <= 2; ++seat)
                EXPECT_TRUE(has(all, std::to_string(seat) + " " + player)) << seat;
            if (std::string(lang) != "English") {
                EXPECT_FALSE(has(all, "1 PLAYER"));
            }
        }
}

}  // namespace
