/*
 * Checks that the catalog of the games holds the resources shared by the shell, the network layer
 * and the games, and that the shared sounds are usable. The path lists are looked up in the built
 * catalog, while the sounds are loaded through a real device and judged by their samples. The last
 * test works on bare catalogs and pins down the registration rule: a path can be taken once,
 * whether by a template or a resource, but a scene may be replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/catalog.hpp"
#include "app/runtime.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"
#include "shell/common/common_sounds.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

/// What the shell's and the network layer's own code plays or spawns, wherever it runs:
/// the hearts counter, the item pop, the leave handler's defeat and win.
const std::vector<std::string> kPlayedByShellAndNetwork = {
    "wav/heart",  "particle/p_heart", "particle/p_heart_menu", "animation/itemlife",
    "wav/s_no_0", "wav/s_applau_0",   "particle/p_flower",
};

/// What the games share: registered once by the shell for all of them.
const std::vector<std::string> kShared = {
    "wav/fx_move",
    "wav/fx_end",
    "wav/s_wow_02",
    "wav/s_wow_2_short",
    "wav/s_wow_suprise_0",
    "wav/s_applau_0",
    "wav/s_no_0",
    "wav/match",
    "wav/error",
    "wav/dice0",
    "wav/money_gain",
    "wav/cardopen",
    "wav/card",
    "wav/bell",
    "wav/book",
    "wav/twa01",
    "wav/tick1",
    "wav/tick2",
    "wav/tick3",
    "wav/tick4",
    "wav/tick5",
    "wav/win01",
    "wav/music_end01",
    "wav/btn_down_page",
    "wav/s_exp11",
    "wav/s_music_unmyung",
    "wav/s_breath",
    "wav/glass0",
    "wav/glass1",
    "wav/glass2",
    "wav/glass3",
    "wav/glass4",
    "particle/p_flower",
    "particle/p_skel",
    "particle/p_rect",
    "particle/p_star",
    "particle/p_particle",
    "particle/p_particle2",
    "texture/ui/o",
    "texture/ui/x",
    "texture/ui/alpha",
};

TEST(SharedResources, EverythingTheShellTheNetworkAndSeveralGamesLoadIsInTheGamesCatalog) {
    // A duplicate path throws std::logic_error during registration, so a clash between two modules
    // already fails here, before any lookup.
    auto catalog = app::game_catalog();  // builds without a path registered twice
    for (const auto* list : {&kPlayedByShellAndNetwork, &kShared})
        for (const std::string& path : *list)
            EXPECT_TRUE(catalog->has(path)) << path << " is not registered";
}

TEST(SharedResources, EachSharedSoundIsAudibleWithinRangeAndItsOwn) {
    // The directory is declared before the device that stores its data there, so it is destroyed
    // after it.
    testing_support::TempDir dir;
    app::RuntimeOptions o;
    o.data_dir = dir.path();
    o.echo_log = false;
    auto device = app::make_device(o, app::game_catalog());
    std::set<std::vector<float>> distinct;
    for (const std::string& name : shell::common_sound_names()) {
        SCOPED_TRACE(name);
        // The names come without the "wav/" prefix; it is added for the lookup only, and the
        // clip's own name stays bare.
        auto clip = device->resources().load<engine::AudioClip>("wav/" + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->duration(), 0.03);
        EXPECT_LT(clip->duration(), 4.0);
        float peak = 0;
        for (float s : clip->samples) {
            // Finiteness has to be checked first: std::max(peak, NaN) returns peak, so a NaN
            // sample would pass the limits below unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f) << "too quiet to hear";
        EXPECT_LE(peak, 1.0f);
        // The set compares whole sample vectors, so insert reports false when two names yield
        // exactly the same samples.
        EXPECT_TRUE(distinct.insert(clip->samples).second) << "the same sound as another";
    }
}

TEST(SharedResources, APathRegisteredTwiceIsRefusedWhenTheCatalogIsBuilt) {
    auto add_template = [](engine::Catalog& c) { c.add_template("prefab/x/one", [](auto&) {}); };
    auto add_resource = [](engine::Catalog& c) { c.add_resource<int>("prefab/x/one", 1); };
    struct Case {
        const char* what;
        void (*first)(engine::Catalog&);
        void (*second)(engine::Catalog&);
    };
    // The unary plus turns each captureless lambda into the plain function pointer that Case
    // stores. The four rows cover both kinds in both orders, since templates and resources share
    // one set of paths.
    for (const Case& k : {Case{"template twice", +add_template, +add_template},
                          Case{"resource twice", +add_resource, +add_resource},
                          Case{"template, then resource", +add_template, +add_resource},
                          Case{"resource, then template", +add_resource, +add_template}}) {
        SCOPED_TRACE(k.what);
        engine::Catalog c;
        k.first(c);
        try {
            k.second(c);
            ADD_FAILURE() << "the second registration was taken";
        } catch (const std::logic_error& e) {
            // The message must quote the path, so that whoever causes a clash can see which
            // registration to change.
            EXPECT_NE(std::string(e.what()).find("\"prefab/x/one\""), std::string::npos)
                << e.what();
        }
    }
    // A built game's scene takes the place of its stand-in.
    engine::Catalog c;
    c.add_scene("9", [](engine::Scene&) {});
    EXPECT_NO_THROW(c.add_scene("9", [](engine::Scene&) {}));
}

}  // namespace
