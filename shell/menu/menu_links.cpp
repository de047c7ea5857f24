#include "shell/menu/menu_links.hpp"

#include "shell/menu/menu_games.hpp"

namespace shell {

std::optional<std::string> menu_links::help_page(int game) const {
    if (game < 0 || game >= kGameCount) return std::nullopt;
    // Yut and quick five-in-a-row are explained on one page.
    int page = game == 10 ? 9 : game;
    return st_site + "help/" + std::to_string(page);
}

}  // namespace shell
