/*
 * Holds one family of the text table as constant data: game rules, menu words and English
 * sentences that serve as keys, each with its Korean, English and Japanese text. The array is
 * private to its translation unit, so other code reaches the rows through the one function at the
 * end, which hands out a view of them. Fields are filled by position, so each row must keep the
 * order key, Korean, English, Japanese. Lookups match a key byte for byte, which makes "player"
 * and "PLAYER" separate rows and the leading space of " wins!" part of its key.
 */
#include "shell/text/text_row.hpp"

namespace shell {

namespace {
// Game descriptions: the title line, then the short rules shown in the menu's detail panel.
constexpr TextRow kRows[] = {
    {"", "", "", ""},
    {"0",
     "해적룰렛:\n통을 돌려 24개의 구멍 중 하나를 고르고 칼을 꽂으세요. 해적을 튀어나오게 한 "
     "플레이어가 집니다.",
     "Pirate Roulette:\nTurn the barrel, pick one of its 24 holes and drive a knife in. The "
     "player who makes the pirate jump out loses.",
     "アヒルルーレット：\n樽を回して24個の穴から一つを選び、ナイフを刺します。海賊を飛び出させた"
     "プレイヤーの負けです。"},
    {"1",
     "오리벽돌:\n블럭을 터치한 채로 힘을 모았다가 놓으면 블럭이 밀려납니다. 오리가 바닥으로 "
     "떨어질 때 차례인 플레이어가 집니다.",
     "Duck Block:\nTouch and hold a block to build up power, then let go to push it. The player "
     "on turn when the duck falls to the floor loses.",
     "アヒルレンガ：\nブロックを長押ししてパワーをため、離すと押し出されます。アヒルが床に落ちた"
     "ときの手番のプレイヤーの負けです。"},
    {"2",
     "북극오리:\n얼음 블럭을 터치한 채로 힘을 모았다가 놓으면 블럭이 가라앉습니다. 오리가 "
     "떨어질 때 차례인 플레이어가 집니다.",
     "Arctic Duck:\nTouch and hold an ice block to build up power, then let go to push it down. "
     "The player on turn when the duck falls off loses.",
     "北極アヒル：\n氷のブロックを長押ししてパワーをため、離すと沈みます。アヒルが落ちたときの"
     "手番のプレイヤーの負けです。"},
    {"3",
     "주사위벨:\n차례대로 카드를 뒤집으세요. 한 종류의 보이는 카드 숫자의 합이 주사위와 같으면 "
     "벨을 치세요! 맞으면 카드를 모두 가져가고, 틀리면 다른 플레이어에게 카드를 한 장씩 줍니다. "
     "카드가 떨어지면 탈락합니다.",
     "Dice Bell:\nTurn over your cards in turn. When the visible cards of one kind add up to the "
     "die, ring your bell! A right ring takes all face-up cards, a wrong one gives each other "
     "player a card. A player without cards is out.",
     "サイコロベル：\n順番にカードをめくります。同じ種類の見えているカードの合計がサイコロの目と"
     "同じならベルを鳴らそう！正しければ表のカードをすべてもらい、間違えると他のプレイヤーに1枚"
     "ずつ渡します。カードがなくなると脱落です。"},
    {"4",
     "도둑잡기:\n같은 그림 두 장은 버립니다. 차례대로 다음 플레이어의 카드를 한 장씩 뽑으세요. "
     "마지막까지 도둑 카드를 가진 플레이어가 집니다.",
     "Catch The Thief:\nPairs of the same picture are discarded. In turn, draw one card from the "
     "next player's hand. The player left holding the thief card loses.",
     "泥棒キャッチ：\n同じ絵の2枚は捨てます。順番に次のプレイヤーの手札から1枚引きます。最後に"
     "泥棒カードを持っていたプレイヤーの負けです。"},
    {"5",
     "빙고게임:\n날아오는 숫자와 같은 내 카드를 빨리 터치하세요. 틀리게 누르면 채운 카드를 "
     "잃습니다. 먼저 세 줄을 완성하면 승리합니다.",
     "Bingo Game:\nQuickly touch your card that shows the flying number. A wrong touch costs a "
     "filled card. The first to complete three lines wins.",
     "ビンゴゲーム：\n飛んでくる数字と同じ自分のカードを素早くタッチ。間違えると埋めたカードを"
     "失います。先に3列そろえた人の勝ちです。"},
    {"6",
     "오리대탈출:\n차례마다 오리를 한 칸 움직이거나 벽을 세우세요. 반대편 끝에 먼저 도착한 "
     "오리가 승리합니다.",
     "Duck Escape:\nOn your turn, move your duck one cell or set a wall. The first duck to reach "
     "the far side wins.",
     "アヒルの脱出：\n手番ごとにアヒルを1マス動かすか壁を置きます。先に反対側の端に着いたアヒルの"
     "勝ちです。"},
    {"7",
     "폭탄 패스워드:\n자신의 폭탄 비밀번호를 한 자리씩 맞히세요. 맞으면 계속하고, 틀리면 차례가 "
     "넘어갑니다. 먼저 비밀번호를 모두 푼 플레이어가 승리합니다.",
     "Bomb Password:\nGuess the digits of your bomb's code one at a time. A right digit lets you "
     "go on, a wrong one passes the turn. The first to complete the code wins.",
     "爆弾パスワード：\n自分の爆弾の暗証番号を1桁ずつ当てます。当たれば続けて、外れると手番が"
     "移ります。先に暗証番号をすべて解いた人の勝ちです。"},
    {"8",
     "세계의 도시:\n주사위를 굴려 세계의 도시를 사고 건물을 지으세요. 다른 플레이어의 도시에 "
     "멈추면 통행료를 냅니다. 돈이 떨어지면 파산하고, 마지막까지 남은 플레이어가 승리합니다.",
     "World Cities:\nRoll the dice, buy cities around the world and build on them. Landing on "
     "another player's city costs a toll. Run out of money and you are bankrupt; the last player "
     "left wins.",
     "世界都市:\nサイコロを振って世界の都市を買い、建物を建てよう。他のプレイヤーの都市に止まると"
     "通行料を払います。お金がなくなると破産、最後に残った人の勝ちです。"},
    {"9",
     "윷놀이:\n윷을 던져 나온 만큼 말을 움직이세요. 상대 말을 잡으면 한 번 더 던지고, 내 말끼리는 "
     "업을 수 있습니다. 네 말이 먼저 모두 들어오면 승리합니다.",
     "YUT Game:\nThrow the sticks and move a piece by the result. Catch an opponent's piece to "
     "throw again, or stack your own pieces to move together. Bring all four pieces home first "
     "to win.",
     "ユンノリ：\nユッを投げて出た数だけ駒を進めます。相手の駒を捕まえるともう一度投げられ、"
     "自分の駒は重ねて一緒に進めます。4つの駒を先にすべてゴールさせた人の勝ちです。"},
    {"10",
     "퀵오목:\n바깥쪽 블럭을 골라 줄의 끝에서 밀어 넣으세요. 내 표시 다섯 개를 가로, 세로, "
     "대각선으로 먼저 잇는 쪽이 승리합니다.",
     "Quick-O-Mok:\nTake an outer block and push it back in from the end of its row or column. "
     "Line up five of your marks in a row, column or diagonal to win.",
     "Quick-O-Mok:\n外側のブロックを選び、列の端から押し込みます。自分のマークを縦、横、斜めに"
     "5つ並べた方の勝ちです。"},
    {"11",
     "실험실:\n시험관의 공을 다른 시험관에 붓거나 시험관을 뒤집어 목표와 같은 배치를 만드세요. "
     "10라운드 동안 가장 많은 라운드를 이긴 플레이어가 승리합니다.",
     "Laboratory:\nPour balls from tube to tube or turn a tube over to match the target. Over 10 "
     "rounds, the player who wins the most rounds wins.",
     "実験室:\n試験管のボールを別の試験管に注いだり、試験管をひっくり返したりして目標と同じ配置に"
     "します。10ラウンドで最も多く勝った人の勝ちです。"},
    {"12",
     "테이블축구:\n손잡이를 터치한 채로 위아래로 끌면 막대가 움직이고, 옆으로 끌면 돌아갑니다. "
     "먼저 5골을 넣으면 승리합니다.",
     "Table Soccer:\nTouch a rod's handle and drag along it to slide the rod, sideways to turn "
     "it. The first to score 5 goals wins.",
     "テーブルサッカー:\nハンドルをタッチして縦にドラッグするとロッドが動き、横にドラッグすると回り"
     "ます。先に5ゴール決めた人の勝ちです。"},
    {"13",
     "테이블야구:\n당겼다 놓아서 공을 던지고, 당겼다 놓아서 방망이를 휘두르세요. 혼자서 컴퓨터와, "
     "또는 둘이서 한 화면으로 즐길 수 있습니다.",
     "Table Baseball:\nPull back and let go to pitch, pull back and let go to swing the bat. Play "
     "alone against the computer or two players on one screen.",
     "テーブル野球：\n引いて離すとボールを投げ、引いて離すとバットを振ります。一人でコンピュータと"
     "、"
     "または二人で一つの画面で遊べます。"},
    {"14",
     "인생럭키게임:\n주사위를 굴려 인생의 길을 걸어가세요. 진학이나 취업을 고르고, 칸마다 돈을 "
     "벌거나 씁니다. 모두 도착했을 때 가장 부자인 플레이어가 승리합니다.",
     "Life Lucky Game:\nRoll the die and walk the road of life. Choose education or employment, "
     "and earn or spend money on every square. When everyone has arrived, the richest player "
     "wins.",
     "人生ラッキーゲーム：\nサイコロを振って人生の道を進みます。進学か就職かを選び、マスごとにお金"
     "を"
     "得たり使ったりします。全員がゴールしたとき、一番お金持ちの人の勝ちです。"},
    {"15",
     "바니볼:\n토끼가 공과 나란히 섰을 때 내 쪽 공을 터치해 상대편으로 던지세요. 공 13개를 모두 "
     "넘기거나, 25초가 지났을 때 내 쪽 공이 더 적으면 승리합니다.",
     "Bunny Ball:\nWhen your rabbit stands in line with a ball on your side, touch the ball to "
     "throw it across. Send all 13 balls over, or have fewer balls on your side when the 25 "
     "seconds are up, to win.",
     "バニーボール：\nウサギがボールと並んだときに自分側のボールをタッチして相手側へ投げます。"
     "13個のボールをすべて送るか、25秒たったときに自分側のボールが少なければ勝ちです。"},
    {"16",
     "큐빅스:\n빈칸과 같은 줄의 타일을 터치해 밀어 움직이세요. 가운데 3x3 칸을 견본과 똑같이 "
     "먼저 맞추면 승리합니다.",
     "Cubix:\nTouch a tile in line with the hole to slide it. Be the first to make your centre "
     "3x3 cells match the sample.",
     "キュビクス:"
     "\n空きマスと同じ列のタイルをタッチしてスライドさせます。中央の3x3マスを見本と同じに"
     "先にそろえた人の勝ちです。"},
    {"17",
     "빙고퍼즐:\n그림과 섞는 횟수를 고른 뒤, 섞인 타일을 밀어 원래대로 맞추세요. 16개의 타일을 "
     "먼저 제자리에 놓으면 승리합니다.",
     "BingoPuzzle:\nChoose a picture and how many times to mix, then slide the mixed tiles back. "
     "The first to put all 16 tiles in place wins.",
     "ビンゴパズル:\n絵と混ぜる回数を選んだら、混ざったタイルをスライドして元に戻します。16枚の"
     "タイルを先に元の位置に戻した人の勝ちです。"},
    {"18",
     "주사위기사단:\n주사위를 굴려 몬스터와 싸우고 땅을 차지하세요. 골드를 모두 잃으면 탈락합니다. "
     "드래곤을 물리치거나 마지막까지 남은 기사가 승리합니다.",
     "Dice Knight:\nRoll the die, fight monsters and take their land. Lose all your gold and you "
     "are out. Slay the dragon, or be the last knight left, to win.",
     "サイコロ騎士団:\nサイコロを振ってモンスターと戦い、土地を手に入れよう。ゴールドをすべて失うと"
     "脱落です。ドラゴンを倒すか、最後まで残った騎士の勝ちです。"},
    {"19",
     "메모리카드:\n카드 두 장을 뒤집어 같은 그림을 찾으세요. 짝을 맞히면 1점을 얻고 한 번 더 "
     "합니다. 카드가 모두 없어지면 점수가 가장 높은 플레이어가 승리합니다.",
     "Memory Cards:\nTurn over two cards to find a matching pair. A pair scores a point and you go "
     "again. When no card is left, the highest score wins.",
     "メモリーカード:"
     "\nカードを2枚めくって同じ絵を探します。ペアがそろうと1点で、もう一度めくれます。"
     "カードがなくなったとき、得点が一番高い人の勝ちです。"},
    {"6_exp",
     "오리를 한 칸 움직이거나 벽을 세운 뒤 V 버튼을 누르세요. 다른 오리를 뛰어넘을 수 있습니다. "
     "반대편 끝에 먼저 도착하면 승리! 오리가 나갈 길을 완전히 막지는 마세요.",
     "Move your duck one cell or set a wall, then press the V button. You can jump over a duck "
     "next to you. Reach the far side first to win! Never shut a duck in completely.",
     "アヒルを1マス動かすか壁を置いて、Vボタンを押してください。隣のアヒルは飛び越えられます。"
     "先に反対側の端に着けば勝ち！アヒルの道を完全にふさがないでください。"},

    // Menu and common words.
    {"bu_Evaluategame", "게임 평가하기", "Rate this game", "ゲームを評価"},
    {"bu_heart_charge", "하트 충전", "Charge hearts", "ハートをチャージ"},
    {"bu_lang", "한글", "ENG", "日本語"},
    {"bu_othergame", "다른 게임", "Other games", "他のゲーム"},
    {"buy", "구입", "Buy", "購入"},
    {"Certificate", "땅문서", "Certificate", "権利書"},
    {"gainsalary", "월급을 받았습니다!", "You received your salary!", "給料を受け取りました！"},
    {"heart!", "충전이 되지 않으면 계속 누르거나 게임을 다시 시작해 주세요.",
     "If charging does not work, keep pressing or restart the game.",
     "チャージできない場合は、押し続けるかゲームを再起動してください。"},
    {"internet!", "인터넷 연결을 확인해 주세요.", "Please check your internet connection.",
     "インターネット接続を確認してください。"},
    {"network_exp",
     "네트워크 플레이: 다른 기기의 플레이어와 1:1로 대전합니다. 상대를 찾지 못하면 빠른 매칭이 "
     "켜져 있을 때 컴퓨터가 대신 참가합니다.",
     "Network play: play one against one with a player on another device. When nobody is found "
     "and quick match is on, the computer takes the other seat.",
     "ネットワークプレイ：他の端末のプレイヤーと1対1で対戦します。相手が見つからず、クイックマッチ"
     "が"
     "オンのときはコンピュータが代わりに参加します。"},
    {"no", "아니오", "NO", "いいえ"},
    {"owner", "소유자", "Owner", "所有者"},
    {"pass", "통과", "Pass", "パス"},
    {"pay", "지불", "Pay", "支払う"},
    {"play", "시작", "PLAY", "プレイ"},
    {"player", "플레이어", "Player", "プレイヤー"},
    {"players", "플레이어 수", "Players", "プレイ人数"},
    {"start", "시작", "START", "スタート"},
    {"sure", "선택하시겠습니까?", "Are you sure?", "よろしいですか？"},
    {"yes", "예", "YES", "例"},

    // English sentences used as keys.
    {"Double Dice", "더블 주사위", "Double Dice", "ゾロ目"},
    {"How many times should I mix it?", "몇 번 섞을까요?", "How many times should I mix it?",
     "何回混ぜますか？"},
    {"Odd even number", "홀짝 맞추기", "Odd even number", "奇数・偶数当て"},
    {"PLAYER", "플레이어", "PLAYER", "プレイヤー"},
    {"PLAYER WIN!", "플레이어 승리!", "PLAYER WIN!", "プレイヤーの勝利！"},
    {"Select Image", "이미지 선택", "Select Image", "画像を選択"},
    {"Select a hole!", "구멍을 선택하세요!", "Next player. Select a hole!",
     "次の選手。穴を選択してください！"},
    {" wins!", "님이 승리했습니다!", " wins!", "さんの勝利です！"},
    {"Touch a Block and Add Power!", "블럭을 터치하여 힘을 주세요!", "Touch a Block and Add Power!",
     "ブロックをタッチしてパワーをためよう！"},
    {"You defeat!", " 당 첨 ", "You defeat!", " 当 選 "},
    {"First player. Touch a Block and Add Power!", "첫 번째 플레이어. 블럭을 터치하여 힘을 주세요!",
     "First player. Touch a Block and Add Power!",
     "最初のプレイヤー。ブロックをタッチしてパワーをためよう！"},
    {"Next player. Touch a Block and Add Power!", "다음 플레이어. 블럭을 터치하여 힘을 주세요!",
     "Next player. Touch a Block and Add Power!",
     "次のプレイヤー。ブロックをタッチしてパワーをためよう！"},
};
}  // namespace

// The view covers static storage, and the string_views in the rows point at string literals, so
// both stay valid for the whole run and callers may keep them without copying. The span takes its
// length from the array, so a new row needs no count changed here. A key should stand once: a
// lookup returns a single row, so of two rows with the same key one could not be reached. The text
// is UTF-8 and size() counts bytes, not characters: the Korean "시작" has two characters and size 6.
std::span<const TextRow> menu_text_rows() {
    // When editing the rows, mind the commas: neighbouring literals join into one string, which is
    // how the long rules span several source lines. A comma lost between two languages therefore
    // still compiles, joins both texts in one column, moves the later ones forward and leaves the
    // Japanese one empty. In the rows "0" to "19" the first "\n" ends the title in all three
    // languages; the colon before it is ":" in some and "：" in others, so it is no reliable mark.
    // A key that is an English sentence is independent of its English text: "Select a hole!" shows
    // "Next player. Select a hole!".
    return kRows;
}

}  // namespace shell
