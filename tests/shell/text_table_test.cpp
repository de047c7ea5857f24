// Checks on the data of the text table: complete families, the forms that callers rely on
// (title lines, amounts after "*", the optional-card dash) and the amounts the cards pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/text/text_table.hpp"

namespace {

using shell::TextRow;

// Both ends are included: numbered("te_s_", 0, 4) gives five keys, te_s_0 to te_s_4. Numbers are
// not padded, and a first above last gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Keeps duplicates and order; the test that uses the lists merges them through a set.
void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

/// The keys the games form from numbers and object names.
std::vector<std::string> formed_keys() {
    // The empty key has a row of its own, the only one whose texts may be empty.
    std::vector<std::string> keys{""};
    // The bare numbers 0 to 19 are the keys of the game descriptions.
    append(keys, numbered("", 0, 19));
    keys.push_back("6_exp");
    append(keys, numbered("chat", 0, 21));
    append(keys, numbered("golden_title_", 0, 19));
    append(keys, numbered("golden_content_", 0, 19));
    // Skips 4, 11, 18 and 25, where i % 7 is 4, which leaves 24 of the 28 numbers.
    for (int i = 0; i <= 27; ++i)
        if (i % 7 != 4) keys.push_back("pan" + std::to_string(i));
    append(keys, {"godenkey", "info_pan7", "info_pan14", "info_pan14_0", "info_pan21", "desert0",
                  "desert1", "desert3", "desert_esc", "ufo0", "통행료상승"});
    append(keys, numbered("te_s_", 0, 4));
    // Continues the key without a number in the list above; the numbered forms begin at 2.
    append(keys, numbered("통행료상승", 2, 5));
    append(keys, numbered("knigtcard", 0, 19));
    append(keys, numbered("knigtcard_title", 0, 19));
    append(keys, numbered("나이트인트로", 0, 5));
    keys.push_back("life0");
    // One-digit numbers get a leading zero, so this gives life01 to life09 and then life10 to
    // life43. The unpadded life0 is a separate key, added just before.
    for (int i = 1; i <= 43; ++i)
        keys.push_back((i < 10 ? "life0" : "life") + std::to_string(i));
    append(keys, numbered("life07-1-0", 1, 5));
    append(keys, numbered("life07-2-0", 1, 5));
    append(keys, numbered("life42-1-0", 1, 3));
    append(keys, {"life42-2-01", "lifelast"});
    return keys;
}

/// The keys the games pass as literals.
std::vector<std::string> literal_keys() {
    // Keys must match to the letter: "player" and "PLAYER" are two rows, and " wins!" begins with
    // a space. Many keys are whole Korean sentences, so correcting the wording of a key here
    // breaks its lookup; changes belong in the texts of the row.
    return {"bu_Evaluategame",
            "bu_heart_charge",
            "bu_lang",
            "bu_othergame",
            "buy",
            "Certificate",
            "gainsalary",
            "heart!",
            "internet!",
            "network_exp",
            "no",
            "owner",
            "pass",
            "pay",
            "play",
            "player",
            "players",
            "start",
            "sure",
            "yes",
            "Double Dice",
            "How many times should I mix it?",
            "Odd even number",
            "PLAYER",
            "PLAYER WIN!",
            "Select Image",
            "Select a hole!",
            " wins!",
            "Touch a Block and Add Power!",
            "You defeat!",
            "First player. Touch a Block and Add Power!",
            "Next player. Touch a Block and Add Power!",
            "2장의 카드를 뒤집으세요",
            "같은 블럭을 계속 눌러서 방향을 바꿀 수 있습니다.",
            "같은 편이 선택할때 점이 가리키는 플레이어만 선택할 수 있습니다.",
            "경험치",
            "골드를 지불하세요.",
            "공을터치하여 발사하세요!",
            "구입",
            "네트워크",
            "네트워크 플레이는 현재 1:1만 가능합니다.",
            "닉네임변경",
            "닉네임변경실패",
            "다른플레이어 기다리는중",
            "대지를 구입할 수 있습니다.",
            "도둑",
            "드래곤레벨",
            "드래곤출현",
            "드래곤토벌",
            "말을 움직이세요.",
            "매칭서버에 연결할 수 없습니다.",
            "매칭성공",
            "메인메뉴로 돌아가기",
            "모가 나와서 한번더 윷을 던질 수 있습니다.",
            "모든 건물 구입 완료.",
            "모든 건물을 설치할 수 있습니다.",
            "몬스터가 출현",
            "몬스터토벌",
            "무기상점",
            "무승부 입니다",
            "별명 변경",
            "별장을 구입할 수 있습니다.",
            "복권 번호를 고르세요",
            "빌딩을 구입할 수 있습니다.",
            "서버에 연결할 수 없습니다.",
            "서버 주소가 올바르지 않습니다.",
            "빠른 매칭",
            "상대를 찾지 못했습니다.",
            "게임을 시작할 수 없습니다.",
            "닉네임에 사용할 수 없는 문자가 있습니다.",
            "사용하시겠습니까",
            "상대말을 잡았습니다. 한번 더 윷을 던지세요.",
            "성공",
            "손잡이를 터치 후 드래그합니다",
            "승리",
            "승리하였습니다",
            "시간",
            "시간초과하였습니다.",
            "실패",
            "움직일 말이 없어서 턴을 넘깁니다.",
            "원하는 곳을 터치하여 이동합니다.",
            "윷이 나와서 한번더 윷을 던질 수 있습니다.",
            "의 땅",
            "자금부족",
            "자동생명",
            "자세한설명",
            "자신의 땅입니다. 싸우지않고 승리합니다.",
            "장비착용",
            "전진하자!",
            "접속종료하였습니다.",
            "중복된 이름이 있습니다.",
            "진학코스",
            "짝수",
            "채팅보기",
            "충전스킵",
            "충전실패",
            "취소",
            "취업코스",
            "코인",
            "코인부족",
            "코인을 사용하여 부활하시겠습니까?",
            "콤보실패",
            "통행료를 지불 하셔야 합니다.",
            "파워",
            "패배",
            "패배하였습니다.",
            "플레이어 버튼을 터치하여 주사위를 굴리세요",
            "플레이어 화면을 터치하여 윷을 굴리세요",
            "플레이어 화면을 터치하여 주사위를 굴리세요",
            "플레이어, 바깥쪽의 블럭을 선택하고 밀어넣을 위치를 선택하세요",
            "한턴 쉬세요~",
            "현 지역을 소유하게 되었습니다.",
            "호텔을 구입할 수 있습니다.",
            "홀수",
            "화면을 터치하여 주사위를 굴리세요",
            "확인",
            "획득",
            "힌트"};
}

// The order is Korean, English, Japanese, and the title test pairs its own heads with it by index.
// The views point into the row's texts and own nothing.
std::vector<std::string_view> texts(const TextRow& row) {
    return {row.korean, row.english, row.japanese};
}

// Throws on an unknown key instead of returning null, so a misspelt key fails the test that uses
// it with the key in the message, and callers can use the reference without a check.
const TextRow& row(std::string_view key) {
    const TextRow* r = shell::find_text_row(key);
    if (!r) throw std::runtime_error("missing key " + std::string(key));
    return *r;
}

// Compares the table with the key lists in both directions: no row outside the lists, no listed
// key without a row, and no key held twice.
TEST(TextTable, HoldsExactlyTheKeysOfEveryFamilyEachWithThreeTexts) {
    auto expected = formed_keys();
    append(expected, literal_keys());
    std::set<std::string> unique(expected.begin(), expected.end());
    // Checks the lists themselves before the table: 233 formed keys and 118 literal ones, with no
    // overlap. A new text needs its key in one of the lists and a higher number both here and in
    // the last check.
    ASSERT_EQ(unique.size(), 351u);

    std::set<std::string> held;
    for (const auto& r : shell::all_text_rows()) {
        // insert reports false when the key is already in the set, which is how a second row with
        // the same key is noticed.
        EXPECT_TRUE(held.insert(std::string(r.key)).second) << "key twice: '" << r.key << "'";
        EXPECT_TRUE(unique.count(std::string(r.key))) << "key of no family: '" << r.key << "'";
        // The row of the empty key is counted like the others but left out of the check for empty
        // texts.
        if (r.key.empty()) continue;
        for (auto t : texts(r))
            EXPECT_FALSE(t.empty()) << "empty text for '" << r.key << "'";
    }
    // Goes through find_text_row, while the loop above walks the rows, so a row that is present
    // but cannot be found by its key fails here.
    for (const auto& k : unique)
        EXPECT_NE(shell::find_text_row(k), nullptr) << "missing '" << k << "'";
    EXPECT_EQ(held.size(), 351u);
}

TEST(TextTable, GameDescriptionsBeginWithTheTitleLine) {
    struct Titles {
        const char* ko;
        const char* en;
        const char* ja;
    };
    // The index is the game number, so the order matters. The colon is part of the compared text:
    // some Japanese titles end in the full-width form and others in the ASCII one, and the two do
    // not match each other.
    const Titles titles[20] = {
        {"해적룰렛:", "Pirate Roulette:", "アヒルルーレット："},
        {"오리벽돌:", "Duck Block:", "アヒルレンガ："},
        {"북극오리:", "Arctic Duck:", "北極アヒル："},
        {"주사위벨:", "Dice Bell:", "サイコロベル："},
        {"도둑잡기:", "Catch The Thief:", "泥棒キャッチ："},
        {"빙고게임:", "Bingo Game:", "ビンゴゲーム："},
        {"오리대탈출:", "Duck Escape:", "アヒルの脱出："},
        {"폭탄 패스워드:", "Bomb Password:", "爆弾パスワード："},
        {"세계의 도시:", "World Cities:", "世界都市:"},
        {"윷놀이:", "YUT Game:", "ユンノリ："},
        {"퀵오목:", "Quick-O-Mok:", "Quick-O-Mok:"},
        {"실험실:", "Laboratory:", "実験室:"},
        {"테이블축구:", "Table Soccer:", "テーブルサッカー:"},
        {"테이블야구:", "Table Baseball:", "テーブル野球："},
        {"인생럭키게임:", "Life Lucky Game:", "人生ラッキーゲーム："},
        {"바니볼:", "Bunny Ball:", "バニーボール："},
        {"큐빅스:", "Cubix:", "キュビクス:"},
        {"빙고퍼즐:", "BingoPuzzle:", "ビンゴパズル:"},
        {"주사위기사단:", "Dice Knight:", "サイコロ騎士団:"},
        {"메모리카드:", "Memory Cards:", "メモリーカード:"},
    };
    for (int g = 0; g < 20; ++g) {
        const auto& r = row(std::to_string(g));
        // Same language order as texts(), since both are read with the index l.
        const char* heads[3] = {titles[g].ko, titles[g].en, titles[g].ja};
        auto t = texts(r);
        for (int l = 0; l < 3; ++l) {
            // The line break must follow the colon directly: "Dice Bell:" with a space before the
            // break would fail. The size check then requires at least one character after the
            // title line.
            std::string head = std::string(heads[l]) + "\n";
            EXPECT_TRUE(t[l].starts_with(head)) << "game " << g << ": " << t[l];
            EXPECT_GT(t[l].size(), head.size()) << "game " << g << " has no rules";
        }
    }
}

/// The signed amount after the "*" of a life square's text, as the board reads it.
std::string amount_of(std::string_view text) {
    // Takes everything after the first "*". Without a "*", find gives npos, and npos + 1 wraps to
    // 0, so the whole text comes back; the life test therefore counts the stars before it calls
    // this.
    return std::string(text.substr(text.find('*') + 1));
}

TEST(TextTable, LifeTextsAreACaptionAndOneAmountTheSameInEveryLanguage) {
    for (const auto& r : shell::all_text_rows()) {
        // The prefix catches every life key, including lifelast and the longer forms such as
        // life07-1-03.
        if (!r.key.starts_with("life")) continue;
        for (auto t : texts(r)) {
            // Stops the test at the first text without exactly one "*", since the amount cut from
            // such a text would mean nothing.
            ASSERT_EQ(std::count(t.begin(), t.end(), '*'), 1) << r.key << ": " << t;
            std::string amount = amount_of(t);
            std::size_t used = 0;
            // Turning the number back into text must give the same characters, so "-20" passes
            // while "+20", "020" or "20 " fail. An amount that does not start with a number makes
            // stoi throw, which also fails the test.
            EXPECT_EQ(std::to_string(std::stoi(amount, &used)), amount) << r.key;
            EXPECT_EQ(used, amount.size()) << r.key;
        }
        // With each amount already in its one plain form, comparing the strings is the same as
        // comparing the numbers.
        EXPECT_EQ(amount_of(r.english), amount_of(r.korean)) << r.key;
        EXPECT_EQ(amount_of(r.japanese), amount_of(r.korean)) << r.key;
    }
    // Fixed amounts for a few squares, with gains, losses and zeros among them. The checks above
    // would still pass if all three languages were changed to the same new number; these would
    // not.
    const std::pair<const char*, const char*> board[] = {
        {"life18", "-20"},      {"life23", "-30"}, {"life17", "200"}, {"life07-1-03", "-15"},
        {"life42-1-02", "-80"}, {"life40", "0"},   {"lifelast", "0"}, {"life07-2-03", "8"},
    };
    for (auto [key, amount] : board)
        EXPECT_EQ(amount_of(row(key).english), amount) << key;
}

TEST(TextTable, OnlyTheOptionalKnightCardsCarryADash) {
    for (int n = 0; n < 20; ++n) {
        // Cards 15 and 18 must have a "-" in all three languages, and the other 18 cards in none.
        // Even a hyphenated word in the text of another card fails.
        bool optional = n == 15 || n == 18;
        for (auto t : texts(row("knigtcard" + std::to_string(n))))
            EXPECT_EQ(t.find('-') != std::string_view::npos, optional) << "card " << n << ": " << t;
    }
}

TEST(TextTable, CardTextsStateTheAmountsTheCardsPay) {
    // Amounts are searched for as written, commas included: "1000000" in a text would not match
    // "1,000,000". When the amount of a card changes, its texts and its entry here must change
    // together.
    const std::pair<const char*, const char*> cards[] = {
        {"knigtcard3", "100"},
        {"knigtcard4", "200"},
        {"knigtcard5", "100"},
        {"knigtcard6", "2"},
        {"knigtcard7", "5"},
        {"knigtcard9", "50"},
        {"knigtcard12", "100"},
        {"knigtcard13", "100"},
        {"knigtcard14", "100"},
        {"knigtcard18", "100"},
        {"golden_content_11", "1,000,000"},
        {"golden_content_12", "500,000"},
        {"golden_content_13", "100,000"},
        {"golden_content_14", "300,000"},
        {"golden_content_15", "10,000"},
        {"golden_content_16", "100,000"},
        {"golden_content_17", "50,000"},
        {"golden_content_19", "500,000"},
    };
    for (auto [key, amount] : cards)
        for (auto t : texts(row(key)))
            EXPECT_NE(t.find(amount), std::string_view::npos) << key << ": " << t;
    // Card 9 states 50 and must not mention 20. The search is for characters, so a 200 or 120 in
    // the text would fail as well.
    for (auto t : texts(row("knigtcard9")))
        EXPECT_EQ(t.find("20"), std::string_view::npos) << t;
    // Likewise for card 12, which states 100: no 50 may appear, not even inside a larger number.
    for (auto t : texts(row("knigtcard12")))
        EXPECT_EQ(t.find("50"), std::string_view::npos) << t;
}

TEST(TextTable, LineBreaksAndLeadingSpacesSitWhereCallersExpectThem) {
    for (auto t : texts(row("플레이어 버튼을 터치하여 주사위를 굴리세요"))) {
        auto nl = t.find('\n');
        // Has to stop the test: without a break, nl would be npos and the next check would look at
        // the whole text instead of its first line.
        ASSERT_NE(nl, std::string_view::npos) << t;
        EXPECT_EQ(t.substr(0, nl).find(' '), std::string_view::npos) << "one word before the break";
    }
    for (auto t : texts(row("같은 편이 선택할때 점이 가리키는 플레이어만 선택할 수 있습니다."))) {
        // Exactly one leading space, in every language; none or two both fail.
        EXPECT_TRUE(t.starts_with(' ') && !t.starts_with("  ")) << "'" << t << "'";
    }
}

// Covers all 22 chat lines in the three languages. Only the ASCII signs count: in UTF-8 the bytes
// of a full-width colon match neither separator, so such a colon is allowed.
TEST(TextTable, ChatLinesTravelAsOneRelayField) {
    // A chat line is sent as a field of a relay message, where ":" and "^" are separators.
    for (int i = 0; i <= 21; ++i)
        for (auto t : texts(row("chat" + std::to_string(i))))
            EXPECT_EQ(t.find_first_of(":^"), std::string_view::npos) << "chat" << i << ": " << t;
}

}  // namespace
