// The Settings panel's drawing-resolution choice: what a stored value means
// (the first two choices' 0 and 1 keep theirs), the order the button goes
// through, and the caption, which on Auto says what is in force.

#include "app/scenes/menu/resolution_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/settings_store.h"
#include "platform/core/world.h"
#include "platform/render/page_resolution.h"
#include "support/temp_folder.h"

namespace {

using app::ResolutionChoice;

// One stored setting and what it must lead to: the choice read back, the page's density and the
// button's text.
struct StoredCase {
    std::optional<int> stored;  // none: a store from before the choice existed
    ResolutionChoice choice;
    bool fullDensity;
    const char* caption;
};

TEST(ResolutionChoice, AStoredValueKeepsItsMeaning) {
    const StoredCase cases[] = {
        {std::nullopt, ResolutionChoice::Auto, true, "AUTO: SHARP"},
        {0, ResolutionChoice::Balanced, false, "RESOLUTION: BALANCED"},
        {1, ResolutionChoice::Sharp, true, "RESOLUTION: SHARP"},
        {2, ResolutionChoice::Auto, true, "AUTO: SHARP"},
        {7, ResolutionChoice::Auto, true, "AUTO: SHARP"},  // from a later version
    };
    for (const StoredCase& c : cases) {
        // A new world for each row, so neither a setting nor a page's state carries over to the
        // next.
        platform::World world;
        // With no stored value nothing is written, so the lookup meets a missing key and must
        // still give Auto, as the unknown 7 does.
        if (c.stored) {
            ASSERT_TRUE(world.settings().setInt("Resolution", *c.stored));
        }
        // Runs after the setting is stored, since it acts on what it finds there. The test adds no
        // PageResolution itself, hence the null check below.
        app::applyResolution(world);
        const auto* page = world.module<platform::PageResolution>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(app::resolutionChoice(world), c.choice) << c.caption;
        EXPECT_EQ(page->fullDensity(), c.fullDensity) << c.caption;
        EXPECT_EQ(app::resolutionCaption(world), c.caption);
    }
}

TEST(ResolutionChoice, TheButtonGoesThroughAllThreeAndTheChoiceSurvivesARestart) {
    const TempFolder tmp;
    const auto file = tmp.path / "settings.db";
    ResolutionChoice choice = ResolutionChoice::Auto;
    // Starting from Auto, three presses go to Balanced, Sharp and back to Auto.
    for (const ResolutionChoice expected :
         {ResolutionChoice::Balanced, ResolutionChoice::Sharp, ResolutionChoice::Auto}) {
        choice = app::nextResolutionChoice(choice);
        EXPECT_EQ(choice, expected);
        {
            // This world and its store are gone before the file is opened again, so the choice can
            // only come from disk.
            platform::World world;
            world.useSettings(std::make_unique<platform::SettingsStore>(file));
            app::setResolutionChoice(world, choice);
        }
        platform::World next;  // the next start of the program
        next.useSettings(std::make_unique<platform::SettingsStore>(file));
        app::applyResolution(next);
        // In the last round the file already held Sharp, so Auto has to be written over it, not
        // just assumed as the default.
        EXPECT_EQ(app::resolutionChoice(next), expected);
        EXPECT_EQ(next.module<platform::PageResolution>()->fullDensity(),
                  expected != ResolutionChoice::Balanced);
    }
}

TEST(ResolutionChoice, OnAutoASlowPageStepsDownAndThePlayersSharpStillWins) {
    platform::World world;
    app::applyResolution(world);
    auto& page = *world.module<platform::PageResolution>();
    // Frames of 25 ms, at most 600 of them (15 s); the loop ends once the density drops.
    for (int i = 0; i < 600 && page.fullDensity(); ++i) page.frameTook(1.0 / 40.0);
    EXPECT_EQ(app::resolutionCaption(world), "AUTO: BALANCED");
    app::setResolutionChoice(world, ResolutionChoice::Sharp);
    EXPECT_TRUE(page.fullDensity());
    // The same 15 s of slow frames, now without an early end: a chosen Sharp must not step down.
    for (int i = 0; i < 600; ++i) page.frameTook(1.0 / 40.0);
    EXPECT_TRUE(page.fullDensity());
    EXPECT_EQ(app::resolutionCaption(world), "RESOLUTION: SHARP");
}

}  // namespace
