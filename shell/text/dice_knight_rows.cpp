/*
 * Holds the texts of the dice knight game in Korean, English and Japanese and hands them out as a
 * span. Cards 0 to 19 have two rows apiece, a heading under "knigtcard_title" plus the number and
 * an explanation under "knigtcard" plus the same number; card 4, for example, pairs "mine
 * discovery" with "Get 200 gold." Six story lines follow under 나이트인트로0 to 나이트인트로5. Keys are
 * matched as spelled, so renaming one here without its users makes c_text answer "COMING SOON".
 * Amounts are plain words inside the sentences, so a changed card effect means editing the three
 * languages by hand.
 */
#include "shell/text/text_row.hpp"

namespace shell {

namespace {
// Card texts state what each card pays; the amounts follow the card effects.
constexpr TextRow kRows[] = {
    {"knigtcard_title0", "기사증명서", "Knight Certificate", "記事の証明"},
    {"knigtcard0", "통행료를 면제해 줍니다.", "Toll fees are waived.",
     "通行料を免除してくれます。"},
    {"knigtcard_title1", "신비한포털", "mysterious portal", "神秘的なポータル"},
    {"knigtcard1", "포털로 이동합니다.", "Go to the portal.", "ポータルに移動します。"},
    {"knigtcard_title2", "대장간이동", "blacksmith", "鍛冶屋移動"},
    {"knigtcard2", "대장간으로 이동합니다.", "Go to the forge.", "鍛造に行きます。"},
    {"knigtcard_title3", "지원금지급", "support payment", "支援金支給"},
    {"knigtcard3", "100골드를 획득합니다.", "Get 100 gold.", "100ゴールドを獲得します。"},
    {"knigtcard_title4", "광산발견", "mine discovery", "鉱山の発見"},
    {"knigtcard4", "200골드를 획득합니다.", "Get 200 gold.", "200ゴールドを獲得します。"},
    {"knigtcard_title5", "도적출몰", "robbery", "盗賊出没"},
    {"knigtcard5", "100골드를 지불합니다.", "Pay 100 gold.", "100ゴールドを支払う。"},
    {"knigtcard_title6", "회복물약획득", "get recovery potion", "回復ポーション獲得"},
    {"knigtcard6", "물약 2개를 획득합니다.", "Get 2 potions.", "ポーション2個を獲得しています。"},
    {"knigtcard_title7", "회복물약획득", "get recovery potion", "回復ポーション獲得"},
    {"knigtcard7", "물약 5개를 획득합니다.", "Get 5 potions.", "ポーション5個を獲得しています。"},
    {"knigtcard_title8", "기사단훈련", "knights training", "騎士団の訓練"},
    {"knigtcard8", "경험치를 획득합니다.", "Gain experience.", "経験値を獲得します。"},
    {"knigtcard_title9", "세금납부", "tax payment", "税金の支払い"},
    {"knigtcard9", "보유한 지역당 50골드를 지불합니다.", "You pay 50 gold per region you own.",
     "保有している地域ごとに50金を支払います。"},
    {"knigtcard_title10", "여신의가호", "Goddess' Blessing", "女神のが号"},
    {"knigtcard10", "HP를 모두 회복합니다.", "Recovers all HP.", "HPをすべて回復します。"},
    {"knigtcard_title11", "새로운시작", "New beginning", "新たなスタート"},
    {"knigtcard11", "출발점으로 갑니다. 월급을 받습니다.",
     "Go to the starting point. receive a salary.", "出発点に行きます。給料を受け取ります。"},
    {"knigtcard_title12", "생일축하", "happy Birthday", "誕生日のお祝い"},
    {"knigtcard12", "각플레이어로 부터 100골드를 받습니다.", "You get 100 gold from each player.",
     "各プレイヤーから100金を受け取ります。"},
    {"knigtcard_title13", "동맹강화", "alliance strengthening", "同盟強化"},
    {"knigtcard13", "가장 가난한 플레이어에게 100골드를 전달합니다.",
     "Give 100 gold to the poorest player.", "最も貧しいプレーヤーに100ゴールドを渡します。"},
    {"knigtcard_title14", "제자양성", "discipleship", "弟子養成"},
    {"knigtcard14", "가장 레벨이 낮은 플레이어에게 100골드를 전달합니다.",
     "Give 100 gold to the player with the lowest level.",
     "最もレベルが低いプレイヤーに100ゴールドを渡します。"},
    {"knigtcard_title15", "최종보스", "final boss", "最終ボス"},
    {"knigtcard15", "드래곤과의 대결로 이동합니다. -원하지 않으면 안가도 됩니다.",
     "Go to the fight against the dragon. -You don't have to go if you don't want to.",
     "ドラゴンとの対決に移動します。-たくない場合は行かなくてもされます。"},
    {"knigtcard_title16", "두번째기회", "second chance", "二度目のチャンス"},
    {"knigtcard16", "한번더 주사위를 던집니다.", "Throw the dice once more.",
     "もう一度サイコロを投げます。"},
    {"knigtcard_title17", "한칸이동", "move one space", "一間移動"},
    {"knigtcard17", "앞으로 한칸 이동합니다.", "Move forward one space.", "今後一間移動します。"},
    {"knigtcard_title18", "물약상점", "potion shop", "ポーション店"},
    {"knigtcard18", "물약10개를 100골드에 구입합니다. -안 살수도 있습니다.",
     "Buy 10 potions for 100 gold. -You may not live.",
     "ポーション10個を100ゴールドで購入します。-アン散水もあります。"},
    {"knigtcard_title19", "늪지대", "swamp", "沼地"},
    {"knigtcard19", "뒤로 한칸 이동합니다.", "Move back one space.", "後方一間移動します。"},

    // The story shown before the first turn, one line each.
    {"나이트인트로0", "옛날 옛적, 평화로운 나라에 몬스터들이 나타나기 시작했습니다.",
     "A long time ago, monsters started appearing in a peaceful country.",
     "昔々、平和な国にモンスターが現れ始めました。"},
    {"나이트인트로1", "몬스터의 우두머리인 드래곤이 공주를 납치합니다..",
     "The dragon, the leader of the monsters, kidnaps the princess..",
     "モンスターのボスであるドラゴンが姫をさらいます.."},
    {"나이트인트로2", "공주를 구하기 위해 주사위 기사단이 파견됩니다.",
     "The dice team is dispatched to rescue the princess.",
     "姫を救うためにサイコロ騎士団が派遣されます。"},
    {"나이트인트로3", "드래곤을 물리치고 공주를 구하는 기사가 승리합니다.",
     "The knight who kills the dragon and rescues the princess wins.",
     "ドラゴンを倒して姫を救った騎士の勝利です。"},
    {"나이트인트로4", "골드를 모두 잃으면 패배합니다.", "If you lose all your gold, you lose.",
     "ゴールドをすべて失うと負けです。"},
    {"나이트인트로5", "레벨을 올리고 좋은 장비를 갖춰 게임에서 승리하세요!",
     "Level up and equip good equipment to win the game!",
     "レベルを上げて良い装備をそろえ、ゲームに勝利しよう！"},
};
}  // namespace

// Covers both groups, 40 card rows and 6 story rows. The array is private to this file, which lets
// the other row files use the same name kRows, and its static storage keeps the span valid after
// the call.
std::span<const TextRow> dice_knight_text_rows() {
    return kRows;
}

}  // namespace shell
