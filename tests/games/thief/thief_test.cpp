// Catch the thief on one device: the die and the deal with its quotas, the pairs, turns that
// skip the empty hands, draws by clicks, the end with its loser, the faces shown and a hand
// of one card of every picture.
#include <set>

#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "tests/games/thief/thief_fixture.hpp"

namespace thief_testing {
namespace {

struct quota_case {
    int players;
    std::uint64_t seed;
};

void PrintTo(const quota_case& c, std::ostream* os) {
    *os << c.players << " seats, seed " << c.seed;
}

class ThiefDeal : public ThiefTest, public ::testing::WithParamInterface<quota_case> {};

TEST_P(ThiefDeal, DealsTheWholeDeckByQuotasWithTheFrameOnTheThiefCardOnly) {
    const quota_case c = GetParam();
    open_to_the_deal(c.players, c.seed);
    if (HasFatalFailure()) return;
    c_game_4_thief_& g = game();
    ASSERT_GE(g.in_dice, 0);
    // Two and four seats leave the seat in_tmp one card short; three seats get 13 each.
    const int q = c.players == 2 ? 20 : c.players == 3 ? 13 : 10;
    std::vector<int> counts(games::thief::kPictures, 0);
    std::set<std::string> names;
    int frames = 0;
    for (int seat = 0; seat < c.players; ++seat) {
        const bool short_seat = c.players != 3 && seat == g.in_tmp;
        EXPECT_EQ(g.hand_size(seat), short_seat ? q - 1 : q) << "seat " << seat;
        for (auto& card : g.g_decks[static_cast<std::size_t>(seat)]) {
            c_game_4_thief_card_* cc = card_of(card);
            ASSERT_NE(cc, nullptr);
            EXPECT_EQ(cc->turn, seat);
            EXPECT_EQ(card->name(), "card_" + std::to_string(cc->in_cd));
            names.insert(card->name());
            ++counts[static_cast<std::size_t>(cc->in_number)];
            if (framed(*card)) {
                ++frames;
                EXPECT_EQ(cc->in_number, g.in_dice) << "the frame marks the thief card";
            }
        }
    }
    EXPECT_EQ(names.size(), 39u);
    EXPECT_EQ(frames, 1);
    for (int p = 0; p < games::thief::kPictures; ++p)
        EXPECT_EQ(counts[static_cast<std::size_t>(p)], p == g.in_dice ? 1 : 2) << "picture " << p;
    // The dealt pairs go before the first draw: no hand holds a picture twice.
    settle();
    for (auto& hand : g.g_decks) {
        const std::vector<int> ps = pictures(hand);
        EXPECT_EQ(std::set<int>(ps.begin(), ps.end()).size(), ps.size());
    }
}

INSTANTIATE_TEST_SUITE_P(SeatCounts, ThiefDeal,
                         ::testing::Values(quota_case{2, 1}, quota_case{2, 2}, quota_case{3, 3},
                                           quota_case{4, 4}, quota_case{4, 5}));

TEST_F(ThiefTest, TheThiefPictureChangesFromGameToGame) {
    std::set<int> thieves;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        open_to_the_deal(2, seed);
        if (HasFatalFailure()) return;
        thieves.insert(game().in_dice);
    }
    EXPECT_GT(thieves.size(), 1u);
}

class ThiefGame : public ThiefTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThiefGame, PlaysToTheOneSeatLeftHoldingTheThiefCard) {
    start(GetParam(), 7 + static_cast<std::uint64_t>(GetParam()));
    if (HasFatalFailure()) return;
    play_to_the_end();
    if (HasFatalFailure()) return;
    c_game_4_thief_& g = game();
    EXPECT_EQ(holders(), 1);
    ASSERT_GE(g.looser, 0);
    const auto& hand = g.g_decks[static_cast<std::size_t>(g.looser)];
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_TRUE(framed(*hand[0]));
    for (int seat = 0; seat < GetParam(); ++seat)
        EXPECT_EQ(label(seat), seat == g.looser ? "LOOSE" : "WIN !");
    EXPECT_EQ(g.turn, -1);
    EXPECT_TRUE(scene().find("bu_returnmenu")->active_self()) << "the way back shows";
}

INSTANTIATE_TEST_SUITE_P(SeatCounts, ThiefGame, ::testing::Values(2, 3, 4));

TEST_F(ThiefTest, OnlyTheDrawersHandShowsItsFacesAndADrawnCardJoinsIt) {
    start(3);
    if (HasFatalFailure()) return;
    for (int round = 0; round < 4 && phase() == "touch"; ++round) {
        c_game_4_thief_& g = game();
        for (int seat = 0; seat < 3; ++seat)
            for (auto& card : g.g_decks[static_cast<std::size_t>(seat)])
                EXPECT_EQ(card_of(card)->bo_front, seat == g.turn) << "seat " << seat;
        const int drawer = g.turn, from = g.turn_next;
        const int before = g.hand_size(drawer), other = g.hand_size(from);
        engine::Ref<engine::Object> picked = g.g_decks[static_cast<std::size_t>(from)].back();
        const int p = card_of(picked)->in_number;
        const std::vector<int> held = pictures(g.g_decks[static_cast<std::size_t>(drawer)]);
        const bool pairs = std::find(held.begin(), held.end(), p) != held.end();
        draw(g.g_decks[static_cast<std::size_t>(from)].size() - 1);
        if (HasFatalFailure()) return;
        EXPECT_EQ(g.hand_size(from), other - 1);
        EXPECT_EQ(g.hand_size(drawer), pairs ? before - 1 : before + 1);
        if (!pairs) {
            EXPECT_EQ(card_of(picked)->turn, drawer);
        }
    }
}

TEST_F(ThiefTest, ClicksOutsideTheHandDrawnFromDoNothing) {
    start(2);
    if (HasFatalFailure()) return;
    c_game_4_thief_& g = game();
    const auto sizes = std::pair(g.hand_size(0), g.hand_size(1));
    // The drawer's own card, and the bare table between the hands.
    click_object(device(), scene(), *g.g_decks[static_cast<std::size_t>(g.turn)][0]);
    step(3);
    device().input().click({640, 360});
    step(3);
    EXPECT_EQ(phase(), "touch");
    EXPECT_EQ(std::pair(g.hand_size(0), g.hand_size(1)), sizes);
}

TEST_F(ThiefTest, TurnsSkipAHandThatTheDealtPairsEmptied) {
    open_to_the_deal(3);
    if (HasFatalFailure()) return;
    const std::vector<int> o = others();
    std::vector<int> first(o.begin(), o.begin() + 9), second = {o[9], o[9], o[10], o[10]};
    std::vector<int> third(o.begin(), o.begin() + 9);
    for (std::size_t k = 11; k < o.size(); ++k)
        third.insert(third.end(), {o[k], o[k]});
    third.push_back(game().in_dice);
    arrange({first, second, third});
    if (HasFatalFailure()) return;
    settle();
    c_game_4_thief_& g = game();
    EXPECT_EQ(g.hand_size(1), 0);
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.turn_next, 2) << "the empty hand is not drawn from";
    draw();
    if (HasFatalFailure()) return;
    EXPECT_EQ(g.turn, 2) << "the empty hand does not draw";
    EXPECT_EQ(g.turn_next, 0);
}

struct ending_case {
    const char* name;
    int players;
    /// Singles a seat besides its pairs; seat `thief` also holds the thief card.
    std::vector<std::vector<int>> singles;
    int thief;
    /// The picture the first drawer takes.
    int pick;
    /// After the draw: the drawer, the hand drawn from, or the loser once the game is over.
    int turn, turn_next, loser;
};

void PrintTo(const ending_case& c, std::ostream* os) {
    *os << c.name;
}

class ThiefEnding : public ThiefTest, public ::testing::WithParamInterface<ending_case> {};

TEST_P(ThiefEnding, ADrawThatEmptiesAHandTakesThatSeatOut) {
    const ending_case c = GetParam();
    open_to_the_deal(c.players);
    if (HasFatalFailure()) return;
    // The pictures named by index into the non-thief pictures; the rest go in pairs to the
    // last seat.
    const std::vector<int> o = others();
    std::vector<std::vector<int>> hands(static_cast<std::size_t>(c.players));
    std::set<int> used;
    for (std::size_t seat = 0; seat < c.singles.size(); ++seat)
        for (int k : c.singles[seat]) {
            hands[seat].push_back(o[static_cast<std::size_t>(k)]);
            used.insert(k);
        }
    hands[static_cast<std::size_t>(c.thief)].push_back(game().in_dice);
    for (int k = 0; k < static_cast<int>(o.size()); ++k)
        if (!used.count(k))
            hands.back().insert(hands.back().end(),
                                {o[static_cast<std::size_t>(k)], o[static_cast<std::size_t>(k)]});
    arrange(hands);
    if (HasFatalFailure()) return;
    settle();
    c_game_4_thief_& g = game();
    ASSERT_EQ(phase(), "touch");
    auto& from = g.g_decks[static_cast<std::size_t>(g.turn_next)];
    const auto it = std::find_if(from.begin(), from.end(), [&](const auto& card) {
        return card_of(card)->in_number == o[static_cast<std::size_t>(c.pick)];
    });
    ASSERT_NE(it, from.end());
    draw(static_cast<std::size_t>(it - from.begin()));
    if (HasFatalFailure()) return;
    if (c.loser >= 0) {
        EXPECT_EQ(phase(), "end");
        EXPECT_EQ(g.looser, c.loser);
        for (int seat = 0; seat < c.players; ++seat)
            EXPECT_EQ(label(seat), seat == c.loser ? "LOOSE" : "WIN !");
        return;
    }
    EXPECT_EQ(g.turn, c.turn);
    EXPECT_EQ(g.turn_next, c.turn_next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThiefEnding,
    ::testing::Values(
        // Seat 0 pairs its one card with seat 1's: seat 1 holds the thief alone.
        ending_case{"LastPairEndsTheGame", 2, {{0}, {0}}, 1, 0, -1, -1, 1},
        // Seat 1 gives its only card away and is safe: seat 2 draws from seat 0 next.
        ending_case{"DrawnFromIsOut", 3, {{0}, {1}, {0, 1}}, 2, 1, 2, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThiefTest, DealtPairsLeavingOneHolderEndTheGameBeforeAnyDraw) {
    open_to_the_deal(2);
    if (HasFatalFailure()) return;
    const std::vector<int> o = others();
    std::vector<int> first, second = {game().in_dice};
    for (std::size_t k = 0; k < o.size(); ++k)
        (k < 10 ? first : second).insert((k < 10 ? first : second).end(), {o[k], o[k]});
    arrange({first, second});
    if (HasFatalFailure()) return;
    settle();
    EXPECT_EQ(phase(), "end");
    EXPECT_EQ(game().turn, -1) << "nobody drew";
    EXPECT_EQ(game().looser, 1);
    EXPECT_EQ(label(0), "WIN !");
    EXPECT_EQ(label(1), "LOOSE");
}

TEST_F(ThiefTest, AHandOfEveryPictureTakesItsDrawInTheLastSlot) {
    // One card of each of the 20 pictures makes no pair: the first draw is the hand's 21st.
    open_to_the_deal(2);
    if (HasFatalFailure()) return;
    std::vector<int> all = others();
    all.push_back(game().in_dice);
    arrange({all, others()});
    if (HasFatalFailure()) return;
    settle();
    c_game_4_thief_& g = game();
    ASSERT_EQ(g.turn, 0);
    ASSERT_EQ(g.hand_size(0), 20);
    ASSERT_EQ(g.g_poss[0].size(), 21u);
    engine::Ref<engine::Object> picked = g.g_decks[1][0];
    click_object(device(), scene(), *picked);
    for (int i = 0; i < kSettleFrames && g.co_ing; ++i)
        step();
    ASSERT_FALSE(g.co_ing);
    EXPECT_EQ(picked->transform().position(), g.g_poss[0][20]->transform().position());
    settle();
    EXPECT_EQ(g.hand_size(0), 19) << "the drawn card paired";
    play_to_the_end();
}

TEST_F(ThiefTest, AVanishingCardCannotBeTouched) {
    start(2);
    if (HasFatalFailure()) return;
    // The deal's pairs are gone: none of the cards left has lost its collider, and a card
    // taken with its pair loses it at once.
    c_game_4_thief_& g = game();
    for (auto& hand : g.g_decks)
        for (auto& card : hand)
            EXPECT_NE(card->get_component<engine::BoxCollider>(), nullptr);
    engine::Ref<engine::Object> card = g.g_decks[0][0];
    card_of(card)->start_routine(card_of(card)->IE_disappear());
    EXPECT_EQ(card->get_component<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(g.f_card_in_hand(card->name(), 0), nullptr);
}

}  // namespace
}  // namespace thief_testing
