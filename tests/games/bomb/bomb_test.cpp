// The password bomb on one device: the deal's layout and colours, the dial, hints, turns, the
// end at a solved code, seeded games to the winner for two to four players, presses outside
// play and the developer keys; and the rules on plain data.
#include <algorithm>
#include <cmath>
#include <array>
#include <set>

#include "engine/anim/particle_system.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/cards/bomb/bomb_rules.hpp"
#include "tests/games/bomb/bomb_fixture.hpp"

namespace bomb_testing {
namespace {

namespace bomb = games::bomb;

// Tile n sits at index n, so a test can make an exact fault by changing one entry. The value of a
// tile is its number modulo 13: tiles 5 and 18 are the two 5s.
std::vector<int> identity_deal() {
    std::vector<int> d(bomb::kTiles);
    for (int i = 0; i < bomb::kTiles; ++i)
        d[static_cast<std::size_t>(i)] = i;
    return d;
}

/// Whether two angles in degrees point the same way.
bool same_angle(float a, float b) {
    // The difference is reduced below 360, and a result close to either end counts as equal. So
    // -90 and 270 agree (360 reduces to 0), and so do 359.995 and 0, which a plain comparison
    // would refuse.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return d < 0.01f || d > 359.99f;
}

// One fixed deal is laid out for each number of players and each coin, so only the split into
// codes and hints and the colouring of equal values change between the passes.
TEST(BombRules, EveryValueAndColourExistsOnceAndEqualValuesAreColouredByTheCoin) {
    // Seat 0 holds both 5s (5 and 18), whatever its code's length: next to each other once
    // sorted.
    std::vector<int> nums = identity_deal();
    // The two swaps put tiles 5 and 18 at indices 1 and 2, inside even the shortest code of four
    // tiles. With two players seat 0 then holds tiles 0, 5, 18, 3, 4, 1, 6, which sort to the
    // values 0, 1, 3, 4, 5, 5, 6.
    std::swap(nums[1], nums[5]);
    std::swap(nums[2], nums[18]);
    for (int entry : {2, 3, 4}) {
        for (int rr : {0, 1}) {
            SCOPED_TRACE(std::to_string(entry) + " players, coin " + std::to_string(rr));
            const bomb::dealt_tiles d = bomb::f_lay_deal(nums, rr, entry);
            ASSERT_EQ(d.codes.size(), static_cast<std::size_t>(entry));
            EXPECT_EQ(d.hints.size(), static_cast<std::size_t>(bomb::f_hint_count(entry)));
            // The pairs of value and colour met so far, shared by the codes and the hints. An
            // insert that reports false means that the same tile was laid twice.
            std::set<std::pair<int, bool>> seen;
            for (const auto& code : d.codes) {
                EXPECT_EQ(code.size(), static_cast<std::size_t>(bomb::f_code_length(entry)));
                EXPECT_TRUE(std::is_sorted(code.begin(), code.end(),
                                           [](auto& a, auto& b) { return a.value < b.value; }));
                for (const auto& t : code)
                    EXPECT_TRUE(seen.insert({t.value, t.black}).second);
            }
            for (const auto& t : d.hints)
                EXPECT_TRUE(seen.insert({t.value, t.black}).second);
            // 13 values in two colours make 26 pairs. As no insert failed, reaching 26 shows that
            // no tile was lost between the codes and the hints.
            EXPECT_EQ(seen.size(), 26u);
            // The left 5 is black for coin 0, the right one for coin 1.
            const auto& code = d.codes[0];
            // The code is sorted, so this finds the left 5 and the other one must follow it. The
            // assertion checks both ends before it reads five[1], which would otherwise lie past
            // the code when a 5 is missing.
            auto five =
                std::find_if(code.begin(), code.end(), [](auto& t) { return t.value == 5; });
            ASSERT_TRUE(five != code.end() && five + 1 != code.end() && five[1].value == 5);
            EXPECT_EQ(five[0].black, rr == 0);
            EXPECT_EQ(five[1].black, rr == 1);
        }
    }
}

TEST(BombRules, LengthsSignedCodesAndTheDialsSteps) {
    // Codes and hints always use up the 26 tiles: 2 x 7 + 12, 3 x 5 + 11 and 4 x 4 + 10. A change
    // to one of the lengths needs the matching change to the hint count.
    EXPECT_EQ(bomb::f_code_length(2), 7);
    EXPECT_EQ(bomb::f_code_length(3), 5);
    EXPECT_EQ(bomb::f_code_length(4), 4);
    EXPECT_EQ(bomb::f_hint_count(2), 12);
    EXPECT_EQ(bomb::f_hint_count(3), 11);
    EXPECT_EQ(bomb::f_hint_count(4), 10);
    // The signed code is the value plus one, positive for black and negative for white. The added
    // one is what lets the two zeros differ: without it both would be 0.
    EXPECT_EQ(bomb::f_signed_code(0, true), 1);
    EXPECT_EQ(bomb::f_signed_code(0, false), -1);
    EXPECT_EQ(bomb::f_signed_code(12, true), 13);
    EXPECT_EQ(bomb::f_signed_code(12, false), -13);
    struct Step {
        const char* shown;
        int plus, after;
    };
    // A question mark goes to 0 in both directions, and numbers wrap within 0 to 12: 12 and a step
    // up give 0, 0 and a step down give 12.
    for (const Step& s : {Step{"?", 1, 0}, Step{"?", -1, 0}, Step{"0", -1, 12}, Step{"12", 1, 0},
                          Step{"4", 1, 5}, Step{"4", -1, 3}})
        EXPECT_EQ(bomb::f_dial_step(s.shown, s.plus), s.after) << s.shown << " " << s.plus;
}

TEST(BombRules, ADealReadsOnlyAsAPermutationOfTheTilesAndACoin) {
    // Builds the deal as the reader takes it: one decimal field for each tile, in order, and the
    // coin as the last field. A full deal has 27 fields.
    auto fields = [](std::vector<int> nums, std::string rr) {
        std::vector<std::string> f;
        for (int n : nums)
            f.push_back(std::to_string(n));
        f.push_back(std::move(rr));
        return f;
    };
    auto good = bomb::f_read_deal(fields(identity_deal(), "1"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->nums, identity_deal());
    EXPECT_EQ(good->rr, 1);
    // Tile 4 now stands at indices 3 and 4 and tile 3 is missing. The count and the range are
    // still right, so only a check for repeats can refuse this row.
    std::vector<int> repeated = identity_deal();
    repeated[3] = 4;
    // 26 is the first number past the last tile, 25. It takes the place of 25, so nothing is
    // repeated and the count stays 26.
    std::vector<int> out_of_range = identity_deal();
    out_of_range[25] = 26;
    std::vector<int> short_deal = identity_deal();
    short_deal.pop_back();
    // "00" would parse to 0 and complete a valid permutation, so this row is refused for its
    // spelling and not for its number.
    std::vector<std::string> padded = fields(identity_deal(), "0");
    padded[0] = "00";
    // The first 27 fields form a valid deal. The row is refused only if the reader also checks
    // that nothing follows the coin.
    std::vector<std::string> trailing = fields(identity_deal(), "0");
    trailing.push_back("");
    const std::pair<const char*, std::vector<std::string>> bad[] = {
        {"a value twice", fields(repeated, "0")},
        {"a value 26", fields(out_of_range, "0")},
        {"25 values", fields(short_deal, "0")},
        {"a coin 2", fields(identity_deal(), "2")},
        {"a coin -1", fields(identity_deal(), "-1")},
        {"no coin", fields(identity_deal(), "")},
        {"a value written 00", padded},
        {"an empty field more", trailing},
    };
    for (const auto& [what, f] : bad)
        EXPECT_FALSE(bomb::f_read_deal(f)) << what;
}

TEST_F(BombTest, TheDealLaysSortedCodesAndOpensTheFirstSlotOfEveryPad) {
    struct Case {
        int players;
        const char* layout;
        const char* gone;
    };
    // The layout that is not used must be gone from the scene. Three players share the layout for
    // four, so there only the fourth seat is removed.
    for (const Case& c : {Case{2, "g_01", "Canvas/g_0123"}, Case{3, "g_0123", "Canvas/g_0123/g_3"},
                          Case{4, "g_0123", "Canvas/g_01"}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        start(c.players);
        if (HasFatalFailure()) return;
        EXPECT_EQ(scene().find(c.gone), nullptr);
        EXPECT_EQ(game().g_parent->name(), c.layout);
        const int length = bomb::f_code_length(c.players);
        EXPECT_EQ(game().g_hints.size(), static_cast<std::size_t>(bomb::f_hint_count(c.players)));
        // The hint objects are numbered from 0, so the name built from the count is the first one
        // past the end: g_num12 with two players. It must not exist, or a tile without a value
        // would be left on the table.
        EXPECT_EQ(scene().find("Canvas/g_num_hints/g_num" + std::to_string(game().g_hints.size())),
                  nullptr);
        // Counts how often each value from 0 to 12 occurs in all codes and hints together. The
        // codes hold plain values, not signed ones, so they can serve as indices here.
        std::array<int, 13> copies{};
        for (int seat = 0; seat < c.players; ++seat) {
            c_game_7_bomb_g& p = *pad(seat);
            EXPECT_EQ(p.in_p, seat);
            ASSERT_EQ(p.f_length(), length);
            EXPECT_TRUE(std::is_sorted(p.in_codes.begin(), p.in_codes.end()));
            EXPECT_EQ(p.object().find_child("g_nums/g_num" + std::to_string(length)), nullptr);
            for (int k = 0; k < length; ++k) {
                ++copies[static_cast<std::size_t>(p.in_codes[static_cast<std::size_t>(k)])];
                // Only the slot being guessed shows its number and its two buttons. The later
                // slots stay hidden until the ones before them are solved.
                EXPECT_EQ(p.f_num(k)->object().active_self(), k == 0);
                EXPECT_EQ(p.f_button(k, true)->active_self(), k == 0);
                EXPECT_EQ(p.f_button(k, false)->active_self(), k == 0);
                // A black tile's digit is light, a white one's dark: each reads on its tile.
                EXPECT_EQ(p.f_num(k)->color.x > 0.5f, black(seat, k));
            }
            EXPECT_EQ(shown(seat, 0), "?");
            EXPECT_EQ(p.g_edge->active_self(), seat == 0);
            // The name label is looked up and its text checked only where the pad has one, so a
            // pad without the label passes.
            if (engine::Object* nick = p.object().find_child("te_nick")) {
                EXPECT_EQ(nick->get_component<engine::ui::Text>()->text,
                          std::to_string(seat + 1) + " PLAYER");
            }
        }
        // Every hint already carries its number, although only one is shown at this point. That is
        // why the texts of the hidden hints can be counted too.
        for (auto& t : game().g_hints)
            ++copies[static_cast<std::size_t>(std::stoi(t->text))];
        EXPECT_TRUE(std::all_of(copies.begin(), copies.end(), [](int n) { return n == 2; }));
        EXPECT_EQ(game().turn, 0);
        EXPECT_EQ(hints_shown(), 1) << "the first turn reveals a hint";
        EXPECT_FALSE(return_shown());
        EXPECT_FALSE(game().cn->object().active_self()) << "local play has no network layer";
        EXPECT_EQ(game().cn->st_nicks.size(), static_cast<std::size_t>(c.players));
    }
}

TEST_F(BombTest, TheFirstPressOnAQuestionMarkShowsZeroAndTheDialWrapsRound) {
    // Each direction needs a new game, because only the first press on a slot meets the question
    // mark.
    for (bool first_up : {true, false}) {
        start(2);
        if (HasFatalFailure()) return;
        if (first_up) {
            up(0);
        } else {
            down(0);
        }
        EXPECT_EQ(shown(0), "0") << (first_up ? "up" : "down") << " on a question mark";
    }
    // The last pass of the loop pressed down, so the dial stands at 0 here and one more press down
    // wraps to 12.
    down(0);
    EXPECT_EQ(shown(0), "12");
    up(0);
    EXPECT_EQ(shown(0), "0");
    // The dial gives the signed code of what it shows, by the slot's colour.
    const int code = game().f_num_change(1);
    EXPECT_EQ(shown(0), "1");
    // The dial shows 1, so the signed code is 1 + 1 = 2 for a black slot and -2 for a white one.
    // The colour depends on the deal, hence the two cases.
    EXPECT_EQ(code, black(0, 0) ? 2 : -2);
    // The other pad's buttons, off turn, do nothing.
    press(pad(1)->f_button(0, true));
    EXPECT_EQ(shown(1, 0), "?");
}

TEST_F(BombTest, EveryTurnRevealsAHintUntilAllTwelveAreShownAndTheHintPanelFacesThePlayer) {
    start(2);
    if (HasFatalFailure()) return;
    // Fourteen turns go two past the last hint. On turns 13 and 14 the count and the index must
    // both stay at 12 instead of running past the list.
    for (int t = 1; t <= 14; ++t) {
        EXPECT_EQ(hints_shown(), std::min(t, 12)) << "turn " << t;
        EXPECT_EQ(game().in_current_hint, std::min(t, 12));
        EXPECT_TRUE(same_angle(game().g_hint->transform().local_euler_angles().z,
                               game().turn == 1 ? 180.0f : 0.0f));
        const int seat = game().turn;
        const std::string before = shown(seat);
        miss();
        if (HasFatalFailure()) return;
        EXPECT_EQ(game().turn, 1 - seat) << "a wrong digit passes the turn";
        // A miss does not put the question mark back, so on that player's next turn the dial goes
        // on from the number left there.
        EXPECT_NE(shown(seat), "?") << "the wrong number stays on the slot";
        EXPECT_EQ(pad(seat)->g_ox->sprite_name(), "x");
    }
    // With four players the panel turns to the side edges.
    start(4);
    if (HasFatalFailure()) return;
    // The panel's angle by seat: seats 0 and 3 share one side, seats 1 and 2 the other. Each miss
    // passes the turn by one, so the loop meets the seats in this order.
    const float sides[4] = {-90, 90, 90, -90};
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_EQ(game().turn, seat);
        EXPECT_TRUE(same_angle(game().g_hint->transform().local_euler_angles().z, sides[seat]));
        miss();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(game().turn, 0) << "after the last seat comes the first";
}

/// The fires burning on the screen: each copy's centre, in pixels (a copy's flames stand on
/// its width).
std::vector<glm::vec2> fires(Pads& p) {
    std::vector<glm::vec2> out;
    // One fire can hold several particle systems under the same parent. Remembering the parents
    // counts each fire once, however many systems it is made of.
    std::set<engine::Object*> copies;
    engine::Camera* cam = engine::Camera::main(p.scene());
    for (auto* ps : p.scene().find_objects_of_type<engine::ParticleSystem>()) {
        engine::Object* copy = ps->object().parent();
        if (!copy || !copies.insert(copy).second) continue;
        // The world position is projected through the main camera, which puts it in the same
        // screen pixels as the pad positions from screen_of().
        const glm::vec3 at =
            cam->world_to_screen_point(copy->transform().position(), p.device().screen_size());
        out.emplace_back(at.x, at.y);
    }
    return out;
}

// The screen position of a named point of the layout, to compare with fires(). The name must
// belong to an object in the scene that has a RectTransform.
glm::vec2 screen_of(engine::Scene& s, const std::string& point) {
    return s.find(point)->get_component<engine::ui::RectTransform>()->screen_position();
}

TEST_F(BombTest, ARightLastDigitEndsTheGameAtOnce) {
    start(2);
    if (HasFatalFailure()) return;
    // Six of the seven digits, all found in seat 0's first turn. The seventh is found after the
    // loop, so that the state just before the end can be checked as well.
    for (int k = 0; k < 6; ++k) {
        find_digit();
        if (HasFatalFailure()) return;
        EXPECT_EQ(pad(0)->g_ox->sprite_name(), "o");
        EXPECT_EQ(game().turn, 0) << "a right digit keeps the turn";
        EXPECT_EQ(hints_shown(), 1) << "and reveals no hint";
        EXPECT_EQ(slot(0), k + 1);
        EXPECT_EQ(shown(0, k), std::to_string(pad(0)->in_codes[static_cast<std::size_t>(k)]));
    }
    EXPECT_FALSE(game().f_ended());
    find_digit();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game().f_ended());
    EXPECT_EQ(game().turn, 0) << "the winner keeps the turn";
    EXPECT_EQ(pad(1), nullptr) << "the other bomb went off";
    // The handle itself stays in the game and reads as null once its object is destroyed, so it is
    // tested through get().
    EXPECT_EQ(game().g_hint.get(), nullptr) << "the hint panel is gone";
    ASSERT_NE(pad(0), nullptr);
    for (int k = 0; k < 7; ++k) {
        EXPECT_TRUE(pad(0)->f_num(k)->object().active_self()) << "the solved code shows";
        EXPECT_FALSE(pad(0)->f_button(k, true)->active_self()) << "nothing is left to dial";
    }
    const auto burning = fires(*this);
    ASSERT_EQ(burning.size(), 1u);
    const glm::vec2 at = screen_of(scene(), "g_01_1");
    EXPECT_NEAR(burning[0].x, at.x, 1);
    EXPECT_NEAR(burning[0].y, at.y, 1);
    EXPECT_EQ(banner(), "1 PLAYER wins!");
    EXPECT_TRUE(return_shown());
    // The solved code stands in the middle, clear of the banner and the way back.
    EXPECT_EQ(pad(0)->object().get_component<engine::ui::RectTransform>()->anchored_position(),
              glm::vec2(0));
}

TEST_F(BombTest, SeededGamesRunToTheWinnerForTwoThreeAndFourPlayers) {
    struct Case {
        int players;
        std::uint64_t seed;
        int winner;
    };
    // The seed fixes the deal, which makes a failure repeatable. No row lets seat 0 win, so each
    // game has to pass the turn before the first right digit.
    for (const Case& c : {Case{2, 3, 1}, Case{3, 5, 2}, Case{4, 7, 1}, Case{4, 8, 3}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players, seed " + std::to_string(c.seed));
        start(c.players, c.seed);
        if (HasFatalFailure()) return;
        // Every seat but the winner misses at once; the winner finds one digit a turn.
        for (int turns = 0; turns < 200 && !game().f_ended(); ++turns) {
            // Read before any press, because find_digit() and miss() change the game's state.
            const bool winner = game().turn == c.winner;
            if (winner) find_digit();
            if (HasFatalFailure()) return;
            // The winner also misses after a right digit, to hand the turn on. The last digit ends
            // the game at once, so there is no turn left to miss.
            if (!game().f_ended()) miss();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(game().f_ended());
        EXPECT_EQ(game().turn, c.winner);
        for (int seat = 0; seat < c.players; ++seat)
            EXPECT_EQ(pad(seat) != nullptr, seat == c.winner) << "seat " << seat;
        const auto burning = fires(*this);
        EXPECT_EQ(burning.size(), static_cast<std::size_t>(c.players - 1));
        for (int seat = 0; seat < c.players; ++seat) {
            if (seat == c.winner) continue;
            const glm::vec2 at =
                screen_of(scene(), game().g_parent->name() + "_" + std::to_string(seat));
            // The fires come in no set order, so each loser's place is searched for among them,
            // within one pixel. Together with the count above this gives one fire for each lost
            // pad and none at the winner's.
            EXPECT_TRUE(std::any_of(burning.begin(), burning.end(),
                                    [&](glm::vec2 f) { return glm::distance(f, at) < 1; }))
                << "fire where seat " << seat << "'s pad was";
        }
        EXPECT_EQ(banner(), std::to_string(c.winner + 1) + " PLAYER wins!");
        EXPECT_TRUE(return_shown());
        // The winner's code stands in the middle, clear of the banner.
        const glm::ivec2 screen = device().screen_size();
        const auto banner_box = engine::ui::screen_bounds(
            *engine::ui::node_of(*scene().find("g_game_end_banner"), screen));
        const auto pad_box =
            engine::ui::screen_bounds(*engine::ui::node_of(pad(c.winner)->object(), screen));
        EXPECT_FALSE(engine::ui::overlaps(banner_box, pad_box));
    }
}

TEST_F(BombTest, PressesAndTheDevelopersQActOnlyBetweenTheDealAndTheEnd) {
    // The game is opened without waiting for the deal, since the presses that follow must arrive
    // before it.
    open_game("7", 2);
    // Before the deal: the first slot's buttons and OK are there, and do nothing.
    ok(0);
    up(0);
    // The typed key is only put into the input here. The step() after it gives the game a frame in
    // which to read it.
    device().input().type_text("q");
    step();
    EXPECT_FALSE(dealt());
    EXPECT_FALSE(game().f_ended());
    ASSERT_TRUE(step_until([&] { return dealt(); }));
    // Had the early OK counted, it would have been a miss and passed the turn to seat 1. The
    // question mark checked next shows that the early press up was not kept either.
    EXPECT_EQ(game().turn, 0) << "an OK before the deal moved no turn";
    EXPECT_EQ(shown(0), "?");
    EXPECT_NE(pad(1), nullptr);
    // Seat 0 solves its code; then every press on its pad, and "q", does nothing.
    for (int k = 0; k < 7; ++k)
        find_digit();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game().f_ended());
    ok(0);
    // These calls go straight to the game. The buttons of a solved code are hidden, so clicking
    // alone would not show that the game itself refuses a press after the end.
    game().f_press_up(0);
    game().f_press_down(0);
    game().f_press_ok(0);
    device().input().type_text("q");
    step(2);
    // Seven is one past the last slot, 0 to 6. A press accepted here would work on a slot that
    // does not exist.
    EXPECT_EQ(slot(0), 7);
    EXPECT_EQ(fires(*this).size(), 1u) << "no second end";
}

TEST_F(BombTest, TheDevelopersQEndsWithThePlayerOnTurnWinningAndAWritesTheComputersTiles) {
    start(3);
    if (HasFatalFailure()) return;
    // The miss passes the turn to seat 1, so "q" must pick its winner from the turn and not simply
    // take seat 0. It also reveals the second hint, which gives the list its second entry.
    miss();
    ASSERT_EQ(game().turn, 1);
    device().input().type_text("a");
    step();
    std::string line;
    for (int v : game().l_ai_nums)
        line += std::to_string(v) + " : ";
    // One hint was revealed when the game started and one when the turn passed. Checking the size
    // first makes sure that the line sought in the log really holds two numbers.
    ASSERT_EQ(game().l_ai_nums.size(), 2u) << "two hints seen";
    EXPECT_TRUE(device().log().contains(line));
    device().input().type_text("q");
    step();
    EXPECT_TRUE(game().f_ended());
    // Seat 1 wins without having solved a digit, and both other pads go, the one before it in turn
    // order and the one after it.
    EXPECT_NE(pad(1), nullptr);
    EXPECT_EQ(pad(0), nullptr);
    EXPECT_EQ(pad(2), nullptr);
}

}  // namespace
}  // namespace bomb_testing
