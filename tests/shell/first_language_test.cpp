// A game scene started before the menu ever ran speaks the device's language from its first
// frame, and stores it as the menu's first start would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/core/device.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/text.hpp"
#include "shell/text/text_lookup.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Blank labels are skipped, so a scene that shows no words gives an empty list, which the caller
// treats as a failure.
std::vector<std::string> shown_texts(const engine::Scene& scene) {
    std::vector<std::string> out;
    for (auto* t : scene.find_objects_of_type<engine::ui::Text>())
        if (!t->text.empty()) out.push_back(t->text);
    return out;
}

TEST(FirstLanguage, AGameSceneOnAFreshFolderTakesAndStoresTheDeviceLanguage) {
    struct Case {
        const char* scene;
        const char* device;
        const char* lang;
    };
    // Each case gets its own empty folder, so no stored language can leak from one to the next. A
    // device language without a translation here, French, falls back to English.
    for (const Case& c : {Case{"9", "Korean", "Korean"}, Case{"18", "Japanese", "Japanese"},
                          Case{"3", "French", "English"}, Case{"14", "Korean", "Korean"}}) {
        SCOPED_TRACE(std::string(c.scene) + " on a " + c.device + " device");
        testing_support::TempDir dir;
        app::RuntimeOptions o;
        o.data_dir = dir.path();
        o.echo_log = false;
        o.language = c.device;
        auto device = app::make_device(o, app::game_catalog());
        device->open_scene(c.scene);
        device->run_frames(1);
        EXPECT_EQ(device->settings().get_string("lang"), c.lang);
        auto texts = shown_texts(device->scene());
        // Without this check a scene with no texts would pass, as the loop below would compare
        // nothing.
        EXPECT_FALSE(texts.empty());
        for (const std::string& t : texts)
            EXPECT_NE(t, shell::kComingSoon);
    }
}

// A stored language is kept; an old short name gives way to the device's.
TEST(FirstLanguage, AStoredLanguageIsKeptAndAnOldShortNameReplaced) {
    // The device speaks Korean in all three cases. "kor" is recognised as an old short name and
    // replaced by the device's language, but "korean" is neither that nor a known full name and
    // ends as English.
    for (auto [stored, want] : {std::pair{"Japanese", "Japanese"}, std::pair{"kor", "Korean"},
                                std::pair{"korean", "English"}}) {
        testing_support::TempDir dir;
        app::RuntimeOptions o;
        o.data_dir = dir.path();
        o.echo_log = false;
        o.language = "Korean";
        // This device lives only for the one statement. The next one opens the same folder, so the
        // value has to come back from storage.
        app::make_device(o, app::game_catalog())->settings().set_string("lang", stored);
        auto device = app::make_device(o, app::game_catalog());
        EXPECT_EQ(device->settings().get_string("lang"), want) << stored;
    }
}

}  // namespace
