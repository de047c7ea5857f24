/*
 * Holds the ready-made chat phrases as a constant table and hands it out as a span. A row is a key
 * followed by the Korean, English and Japanese text, in that order. The keys run from "chat0" to
 * "chat21", so code can form one from a phrase number.
 */
#include "shell/text/text_row.hpp"

namespace shell {

namespace {
// The number in a key identifies the phrase across languages: 15 is "Thank you" in English and
// 감사합니다 in Korean. Reordering the phrases under their keys would change what a given number says,
// so new ones are best added at the end.
constexpr TextRow kRows[] = {
    {"chat0", "안녕하세요", "Hello", "こんにちは"},
    {"chat1", "먼저 하세요.", "Go ahead.", "お先にどうぞ。"},
    {"chat2", "재미있었어요.", "It was fun.", "楽しかったです。"},
    {"chat3", "미안해요", "I'm sorry", "ごめんなさい"},
    {"chat4", "이제 하셔야죠.", "You have to go.", "あなたの番ですよ。"},
    {"chat5", "앗, 실수!", "Oh my mistake!", "あっ、ミスした！"},
    {"chat6", "운이 좋으시네요!", "You're in luck!", "ついてますね！"},
    {"chat7", "죄송합니다", "I'm sorry", "すみません"},
    {"chat8", "보기보다 잘하시네요!", "You're doing better than you look!",
     "見かけによらずお上手ですね！"},
    {"chat9", "좀 봐주세요.", "Please take a look.", "お手柔らかにお願いします。"},
    {"chat10", "제가 이긴 것 같네요.", "I think I won.", "勝ったみたいです。"},
    {"chat11", "질 것 같아요.", "I think I will lose.", "負けそうです。"},
    {"chat12", "끝까지 힘내세요!", "Try hard until the end!", "最後まで頑張って！"},
    {"chat13", "포기하기엔 일러요.", "It's too early to give up.", "諦めるのはまだ早いです。"},
    {"chat14", "힘내세요!", "Cheer up!", "元気出して！"},
    {"chat15", "감사합니다", "Thank you", "ありがとうございます"},
    {"chat16", "빨리 해요~", "Let's do it quickly~", "早くやりましょう～"},
    {"chat17", "너무 재촉하지 마세요.", "Don't be too pushy.", "あまり急かさないでください。"},
    {"chat18", "쉽지 않네요.", "It's not easy.", "簡単じゃないですね。"},
    {"chat19", "좋은 하루 되세요", "Have a nice day", "良い一日を"},
    {"chat20", "안녕히 주무세요.", "Good night.", "おやすみなさい。"},
    {"chat21", "다음에 또 만나요.", "See you next time.", "またお会いしましょう。"},
};
}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run and the
// caller owns nothing. Its length of 22 follows from the array, so an added row needs no change
// here.
std::span<const TextRow> chat_text_rows() {
    return kRows;
}

}  // namespace shell
