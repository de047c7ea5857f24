/*
 * Checks what the platform services tell the game and do for it: the language name taken from a
 * locale, a device id stored in the data folder, and opening addresses and quitting on a headless
 * device. The services are built directly on a temporary folder or fetched from a whole device.
 */
#include <gtest/gtest.h>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(AppServices, LanguageNamesComeFromTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "Korean"},  {"ja_JP.UTF-8", "Japanese"},
        {"en_US.UTF-8", "English"}, {"fr_FR", "French"},
        {"C", "English"},           {"xx_YY", "Unknown"},
    };
    for (auto& [locale, name] : cases)
        EXPECT_EQ(platform::language_of_locale(locale), name);
}

TEST(AppServices, DeviceIdIsMadeOnceAndKept) {
    testing_support::TempDir dir;
    engine::Log log({}, false);
    std::string first;
    {
        // The inner scope destroys the first services before the second ones open the same folder,
        // so the id can only come from what was stored there.
        platform::AppServices app({dir.path(), true, {}, {}}, log, {});
        first = app.device_id();
        EXPECT_EQ(first.size(), 32u);
    }
    platform::AppServices again({dir.path(), true, {}, {}}, log, {});
    EXPECT_EQ(again.device_id(), first);
    testing_support::TempDir other;
    platform::AppServices elsewhere({other.path(), true, {}, {}}, log, {});
    EXPECT_NE(elsewhere.device_id(), first);
}

TEST(AppServices, HeadlessOpenIsLoggedAndQuitReachesTheDevice) {
    testing_support::TempDir dir;
    app::RuntimeOptions o;
    o.data_dir = dir.path();
    o.echo_log = false;
    o.language = "Japanese";
    auto device = app::make_device(o, app::game_catalog());
    auto* services = device->service<platform::AppServices>();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->device_language(), "Japanese");
    EXPECT_EQ(services->platform(), "desktop");
    services->open_url("https://example.invalid/help?a=1;rm -rf /");
    EXPECT_TRUE(device->log().contains("open address https://example.invalid/help"));
    // Quitting only leaves a request on the device, which stays usable and can be asked about it.
    services->quit();
    EXPECT_TRUE(device->quit_requested());
}

}  // namespace
