// What SDL's keys become: the game's keys, Escape for a phone's Back button,
// Other for keys the game has no name for, and nothing for the system's own
// keys (so they never count as a key pressed); and a claimed press.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "input_scene.h"
#include "platform/input/detail/sdl_events.h"

using namespace input_test;

namespace {

struct SdlKey {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::optional<Key> expected;
};

TEST(SdlKeys, SystemKeysAreNotReportedAndOthersAreOther) {
    const SdlKey cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDLK_a, SDL_SCANCODE_A, Key::A},
        {SDLK_F11, SDL_SCANCODE_F11, Key::F11},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, Key::Other},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, Key::Other},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, std::nullopt},
        {SDLK_RGUI, SDL_SCANCODE_RGUI, std::nullopt},
        {SDLK_MODE, SDL_SCANCODE_MODE, std::nullopt},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, std::nullopt},
        {SDLK_VOLUMEDOWN, SDL_SCANCODE_VOLUMEDOWN, std::nullopt},
        {SDLK_MUTE, SDL_SCANCODE_MUTE, std::nullopt},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, std::nullopt},
        {SDLK_AUDIONEXT, SDL_SCANCODE_AUDIONEXT, std::nullopt},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, std::nullopt},
        {SDLK_POWER, SDL_SCANCODE_POWER, std::nullopt},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, std::nullopt},
    };
    for (const SdlKey& c : cases)
        EXPECT_EQ(platform::detail::keyOfSdl(c.sym, c.scancode), c.expected)
            << SDL_GetKeyName(c.sym);
}

TEST(Keys, AClaimedPressIsNoPressForTheRestOfTheFrame) {
    InputScene s;
    s.input.injectKey(Key::Escape, true);
    s.frame();
    ASSERT_TRUE(s.input.keyPressed(Key::Escape));
    s.input.claimKeyPress(Key::Escape);
    EXPECT_FALSE(s.input.keyPressed(Key::Escape));
    EXPECT_TRUE(s.input.keyHeld(Key::Escape));
    s.input.injectKey(Key::Escape, false);
    s.input.injectKey(Key::Escape, true);
    s.frame();
    EXPECT_TRUE(s.input.keyPressed(Key::Escape)) << "the next press is a press again";
}

}  // namespace
