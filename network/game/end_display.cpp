#include "network/game/end_display.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/builders.hpp"

namespace network {

namespace ui = engine::ui;

namespace {
const glm::vec4 kBanner{0.06f, 0.06f, 0.1f, 0.88f};
const glm::vec4 kWinnerText{1, 0.86f, 0.3f, 1};
}  // namespace

void c_game_end::f_show(const std::string& line) {
    if (te_winner) te_winner->text = line;
    if (g_banner) g_banner->set_active(!line.empty());
}

std::string c_game_end::f_shown() const {
    if (!g_banner || !g_banner->active_self() || !te_winner) return {};
    return te_winner->text;
}

c_game_end& add_game_end(ui::Canvas& layer) {
    engine::Object& holder = ui::add_filling_rect(layer.object(), "g_game_end").object();
    auto& end = holder.add_component<c_game_end>();
    // Just above the return button, which stands in the lower middle, and below the middle
    // of the screen, where the games show their own messages.
    ui::Image& banner =
        ui::add_image(holder, "g_game_end_banner", {{0.5f, 0.5f}, {0, -138}, {860, 80}}, kBanner);
    banner.raycast_target = false;
    ui::Text& text =
        ui::add_text(banner.object(), "te_game_end", "", {{0.5f, 0.5f}, {0, 0}, {820, 72}}, 40);
    text.color = kWinnerText;
    text.wrap = false;
    end.g_banner = &banner.object();
    end.te_winner = &text;
    banner.object().set_active(false);
    return end;
}

}  // namespace network
