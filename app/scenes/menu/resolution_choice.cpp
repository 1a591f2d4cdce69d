/*
 * Keeps the resolution choice in the settings store and passes it to the page's resolution module.
 * A change is written first and then applied by reading the store back, so the store decides what
 * is in force. The caption combines the stored choice with the module's present state.
 */
#include "app/scenes/menu/resolution_choice.h"

#include <cstdint>

#include "platform/core/settings_store.h"
#include "platform/render/page_resolution.h"

namespace app {

namespace {

// Stored: 0 balanced and 1 sharp (as the first two choices were kept), 2
// auto; nothing stored is auto too.
constexpr const char* kKey = "Resolution";
// These numbers are the saved format and do not follow the enum's order: Balanced is 1 in the enum
// but 0 here, so a cast between them would mix up the choices.
constexpr std::int64_t kBalanced = 0, kSharp = 1, kAuto = 2;
constexpr float kBalancedCap = 2.0f;

platform::PageResolution& pageResolution(platform::World& world) {
    if (auto* module = world.module<platform::PageResolution>()) return *module;
    // The cap counts only when the module is created here; one already in the world is returned as
    // it is.
    return world.addModule<platform::PageResolution>(kBalancedCap);
}

platform::PageResolution::Choice densityOf(ResolutionChoice choice) {
    using Choice = platform::PageResolution::Choice;
    switch (choice) {
        case ResolutionChoice::Balanced:
            return Choice::Capped;
        case ResolutionChoice::Sharp:
            return Choice::Full;
        case ResolutionChoice::Auto:
            break;
    }
    return Choice::Auto;
}

}  // namespace

ResolutionChoice resolutionChoice(platform::World& world) {
    const platform::SettingsStore& store = world.settings();
    // A missing key has to be told apart from a stored 0, which means Balanced.
    if (!store.hasKey(kKey)) return ResolutionChoice::Auto;
    switch (store.getInt(kKey)) {
        case kBalanced:
            return ResolutionChoice::Balanced;
        case kSharp:
            return ResolutionChoice::Sharp;
        // Takes kAuto and also any number not known here.
        default:
            return ResolutionChoice::Auto;
    }
}

// Goes round in a circle: Auto, Balanced, Sharp, then Auto again.
ResolutionChoice nextResolutionChoice(ResolutionChoice choice) {
    switch (choice) {
        case ResolutionChoice::Auto:
            return ResolutionChoice::Balanced;
        case ResolutionChoice::Balanced:
            return ResolutionChoice::Sharp;
        case ResolutionChoice::Sharp:
            break;
    }
    return ResolutionChoice::Auto;
}

void setResolutionChoice(platform::World& world, ResolutionChoice choice) {
    const std::int64_t stored = choice == ResolutionChoice::Balanced ? kBalanced
                                : choice == ResolutionChoice::Sharp  ? kSharp
                                                                     : kAuto;
    (void)world.settings().setInt(kKey, stored);  // a refused write is logged by the store
    // Applies what the store now holds, not `choice`, so after a refused write the page follows
    // the stored value.
    applyResolution(world);
}

void applyResolution(platform::World& world) {
    pageResolution(world).choose(densityOf(resolutionChoice(world)));
}

std::string resolutionCaption(platform::World& world) {
    switch (resolutionChoice(world)) {
        case ResolutionChoice::Balanced:
            return "RESOLUTION: BALANCED";
        case ResolutionChoice::Sharp:
            return "RESOLUTION: SHARP";
        case ResolutionChoice::Auto:
            break;
    }
    // Under Auto the density can change without a new choice, so a caption already shown has to be
    // asked for again.
    return pageResolution(world).fullDensity() ? "AUTO: SHARP" : "AUTO: BALANCED";
}

}  // namespace app
