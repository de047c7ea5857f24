/*
 * Fills one engine::Catalog by handing it in turn to the menu, each game, the built-in assets and
 * the shared shell and prop registrars, then returns it read-only. Each registrar adds its own
 * entries to the same object, so a new game is reachable only once its add function is called
 * here. The "main" scene is the only one put together in this function, from two parts owned by
 * different modules.
 */
#include "app/catalog.hpp"

#include "assets/builtin.hpp"
#include "games/board/city/city_scene.hpp"
#include "games/board/dice_knight/knight_scene.hpp"
#include "games/board/life/life_scene.hpp"
#include "games/board/yut/yut_scene.hpp"
#include "games/cards/arctic_duck/iceblock_scene.hpp"
#include "games/cards/bell/bell_scene.hpp"
#include "games/cards/bingo/bingo_scene.hpp"
#include "games/cards/bomb/bomb_scene.hpp"
#include "games/cards/memory/memory_scene.hpp"
#include "games/cards/roulette/roulette_scene.hpp"
#include "games/cards/thief/thief_scene.hpp"
#include "games/common/props.hpp"
#include "games/puzzle/bunny_ball/bunny_ball_scene.hpp"
#include "games/puzzle/cubix/cubix_scene.hpp"
#include "games/puzzle/duck_block/duck_block_scene.hpp"
#include "games/puzzle/duck_escape/duck_escape_scene.hpp"
#include "games/puzzle/laboratory/lab_scene.hpp"
#include "games/puzzle/number_puzzle/puzzle_scene.hpp"
#include "games/puzzle/quick_five/quick_five_scene.hpp"
#include "games/puzzle/sliding_tiles/tiles_scene.hpp"
#include "games/puzzle/table_baseball/baseball_scene.hpp"
#include "games/puzzle/table_soccer/soccer_scene.hpp"
#include "network/backend/menu_network_play.hpp"
#include "shell/common/common_resources.hpp"
#include "shell/menu/menu_scene.hpp"

namespace app {

// Nothing is cached: a second call repeats every registration into a separate catalog, so a caller
// keeps the returned pointer and shares it among its devices.
std::shared_ptr<const engine::Catalog> game_catalog() {
    auto c = std::make_shared<engine::Catalog>();
    shell::add_menu(*c);
    // The menu's network panel logs in through a network-play object of its own.
    c->add_scene("main", [](engine::Scene& s) {
        // Both builders work on the same Scene, the menu first, so the network play is added to a
        // scene that already holds the menu's objects.
        shell::build_menu_scene(s);
        network::add_menu_network_play(s);
    });
    games::city::add_city(*c);
    games::yut::add_yut(*c);
    games::dice_knight::add_dice_knight(*c);
    games::life::add_life(*c);
    games::bell::add_bell(*c);
    games::memory::add_memory(*c);
    games::thief::add_thief(*c);
    games::bingo::add_bingo(*c);
    games::bomb::add_bomb(*c);
    games::roulette::add_roulette(*c);
    games::arctic_duck::add_arctic_duck(*c);
    games::sliding_tiles::add_sliding_tiles_assets(*c);
    games::cubix::add_cubix(*c);
    games::duck_escape::add_duck_escape(*c);
    games::number_puzzle::add_number_puzzle(*c);
    games::quick_five::add_quick_five(*c);
    games::laboratory::add_laboratory(*c);
    games::bunny_ball::add_bunny_ball(*c);
    games::table_baseball::add_table_baseball(*c);
    games::duck_block::add_duck_block(*c);
    games::table_soccer::add_table_soccer(*c);
    assets::register_builtin(*c);
    shell::register_common_resources(*c);
    games::common::add_common_props(*c);
    // The pointer turns into one to const here, so registration ends with this function.
    return c;
}

}  // namespace app
