#pragma once
#include <optional>
#include <string>

namespace shell {

/// The web addresses the menu opens: each game's help page, the other-games page and the
/// app's page in the store. Defaults are built in; a scene builder or a test may set others.
struct menu_links {
    /// Where the help pages and the other-games page live.
    std::string st_site = "https://partygames.example.org/";
    /// The store's address for an app package, followed by the package identifier.
    std::string st_store = "https://play.google.com/store/apps/details?id=";
    /// The app's package identifier in the store.
    std::string st_package = "org.example.partygames";

    /// Game n's help page; games 9 and 10 share one; nothing for a number outside 0..19.
    std::optional<std::string> help_page(int game) const;
    std::string other_games_page() const { return st_site + "games"; }
    std::string store_page() const { return st_store + st_package; }
};

}  // namespace shell
