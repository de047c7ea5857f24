/*
 * Checks the lookup of shown texts by key and language in two ways. Most tests go through the
 * c_text component, which takes its language from the device's stored "lang" setting; the last
 * calls shell::text_for directly with the language as an argument. Each fixture test gets its own
 * device and scene, so a language stored by one is unset again in the next. An unknown language,
 * an unknown key and a null key are all expected to give the same "COMING SOON".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "shell/text/c_text.hpp"
#include "shell/text/text_lookup.hpp"
#include "tests/support/device_fixture.hpp"

namespace {

using shell::c_text;
const std::string kComingSoon = "COMING SOON";

/// A scene whose main camera carries the localisation component, as every game scene has.
class TextTest : public testing_support::DeviceTest {
  protected:
    void SetUp() override {
        open([](engine::Scene& scene) {
            auto& cam = scene.create("Main Camera");
            cam.set_tag("MainCamera");
            cam.add_component<engine::Camera>();
            cam.add_component<c_text>();
        });
        // One frame runs before the test body, so lookups happen in a scene already under way.
        step();
    }
    // Looks the component up afresh on each call and dereferences without a check, so the open
    // scene must have a main camera that carries c_text.
    const c_text& ct() {
        auto* cam = engine::Camera::main(device().scene());
        return *cam->object().get_component<c_text>();
    }
    /// Stores the language as the options screen does.
    void set_lang(const std::string& lang) { device().settings().set_string("lang", lang); }
};

// The empty key is in the list because it gives empty text once a language is set: without a
// language even that key falls back.
TEST_F(TextTest, UnsetLanguageGivesComingSoonForEveryKey) {
    for (const char* key : {"", "yes", "0", "life0", "네트워크", "no such key"})
        EXPECT_EQ(ct().f_text(key), kComingSoon) << key;
}

// A wrong case, a short form or a trailing space is enough to miss, and no language serves as the
// default.
TEST_F(TextTest, OnlyTheThreeExactLanguageNamesPickAColumn) {
    for (const char* lang :
         {"korean", "kor", "KOREAN", "Korean ", "english", "ENG", "日本語", ""}) {
        set_lang(lang);
        for (const char* key : {"", "yes", "네트워크", "0"})
            EXPECT_EQ(ct().f_text(key), kComingSoon)
                << "lang '" << lang << "', key '" << key << "'";
    }
    device().settings().set_int("lang", 1);
    EXPECT_EQ(ct().f_text("yes"), kComingSoon) << "a number stored under \"lang\" names nothing";
}

// An empty key counts as found, with empty text, unlike an unknown key.
TEST_F(TextTest, EmptyKeyGivesEmptyTextInEachLanguage) {
    for (const char* lang : {"Korean", "English", "Japanese"}) {
        set_lang(lang);
        EXPECT_EQ(ct().f_text(""), "") << lang;
    }
}

TEST_F(TextTest, NullKeyGivesComingSoon) {
    set_lang("English");
    // A typed variable passes the null as a C string, like the keys in the tables.
    const char* none = nullptr;
    EXPECT_EQ(ct().f_text(none), kComingSoon);
    EXPECT_EQ(shell::text_for(none, "Korean"), kComingSoon);
}

struct Case {
    const char* lang;
    const char* key;
    const char* text;
};

TEST_F(TextTest, KeysMatchExactly) {
    // Near misses sit beside real keys: "player" is found, but "Player" and "player " are not, so
    // nothing is folded or trimmed. A text is not a key either: "Select a hole!" finds the longer
    // sentence, which itself finds nothing.
    const Case cases[] = {
        {"English", "player", "Player"},
        {"English", "Player", "COMING SOON"},
        {"English", "player ", "COMING SOON"},
        {"English", " yes", "COMING SOON"},
        {"Korean", "무승부 입니다", "무승부 입니다!!"},
        {"Korean", "무승부 입니다!!", "COMING SOON"},
        {"Korean", "무승부입니다", "COMING SOON"},
        {"English", "Select a hole!", "Next player. Select a hole!"},
        {"English", "Next player. Select a hole!", "COMING SOON"},
        {"Korean", "chat22", "COMING SOON"},
        {"Korean", "desert2", "COMING SOON"},
        {"Korean", "20", "COMING SOON"},
        {"Korean", "pan4", "COMING SOON"},
        {"Korean", "06", "COMING SOON"},
    };
    for (const auto& c : cases) {
        set_lang(c.lang);
        EXPECT_EQ(ct().f_text(c.key), c.text) << c.lang << " '" << c.key << "'";
    }
}

TEST_F(TextTest, JapaneseRowsKeepTheirFixedTexts) {
    set_lang("Japanese");
    // The language is set once above, so the loop does not read the rows' lang. Some rows return
    // the key itself, and the spaces in " 当 選 " belong to the text.
    const Case cases[] = {
        {"Japanese", "네트워크", "ネットワ"}, {"Japanese", "구입", "구입"},
        {"Japanese", "무기상점", "무기상점"}, {"Japanese", "yes", "例"},
        {"Japanese", "no", "いいえ"},         {"Japanese", "pan1", "ハノイ"},
        {"Japanese", "bu_lang", "日本語"},    {"Japanese", "You defeat!", " 当 選 "},
        {"Japanese", "life0", "*0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ct().f_text(c.key), c.text) << c.key;
}

TEST_F(TextTest, LanguageChangeShowsInTheNextCall) {
    set_lang("Korean");
    EXPECT_EQ(ct().f_text("bu_lang"), "한글");
    // No frame runs between this change and the lookup, so a language cached until the next frame
    // would fail here.
    set_lang("English");
    EXPECT_EQ(ct().f_text("bu_lang"), "ENG");
    step();
    set_lang("Japanese");
    EXPECT_EQ(ct().f_text("bu_lang"), "日本語");
    // Deleting the setting must bring back the unset state, not keep the last language.
    device().settings().delete_key("lang");
    EXPECT_EQ(ct().f_text("bu_lang"), kComingSoon);
}

TEST_F(TextTest, EveryInstanceGivesTheSameAnswer) {
    auto& canvas = device().scene().create("Canvas");
    // This second component sits on an object other than the main camera, yet must follow the same
    // setting.
    auto& other = canvas.add_component<c_text>();
    set_lang("English");
    EXPECT_EQ(other.f_text("네트워크"), ct().f_text("네트워크"));
    // Adding "!" needs a string object as the result, since two character pointers cannot be
    // added.
    EXPECT_EQ(other.f_text("네트워크") + "!", "Network!");
}

TEST(TextFor, WorksWithoutAScene) {
    const Case cases[] = {
        {"Korean", "yes", "예"},
        {"English", "yes", "YES"},
        {"Japanese", "yes", "例"},
        {"English", "구입", "BUY"},
        {"English", "승리하였습니다", "Player wins !!"},
        {"Korean", "자금부족", "자금이 부족합니다."},
        {"English", "통행료상승3", "From now on, tolls will triple.!!"},
        {"Korean", "통행료상승4", "이제부터 통행료가 4배가 됩니다!!"},
        {"kor", "yes", "COMING SOON"},
        {"English", "no such key", "COMING SOON"},
    };
    // text_for takes the key first and the language second, the reverse of the order in Case.
    for (const auto& c : cases)
        EXPECT_EQ(shell::text_for(c.key, c.lang), c.text) << c.key;
}

}  // namespace
