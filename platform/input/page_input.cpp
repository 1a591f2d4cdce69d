#include "platform/input/detail/page_input.h"

#include <SDL.h>

#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::detail {

#ifdef __EMSCRIPTEN__

namespace {

// clang-format off
EM_JS(void, placeOnPage, (float x, float y, float width, float height, const char* text, bool first), {
    if (Module.pageTextInput)
        Module.pageTextInput.place(x, y, width, height, UTF8ToString(text), first);
});
EM_JS(void, hideOnPage, (), {
    if (Module.pageTextInput) Module.pageTextInput.hide();
});
// clang-format on

}  // namespace

void placePageTextInput(Vec2 min, Vec2 size, std::string_view text, bool first) {
    const std::string copy(text);
    placeOnPage(min.x, min.y, size.x, size.y, copy.c_str(), first);
}

void hidePageTextInput() {
    hideOnPage();
}

#else

void placePageTextInput(Vec2, Vec2, std::string_view, bool) {}
void hidePageTextInput() {}

#endif

namespace {

void pushKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event e{};
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
    }
}

}  // namespace

}  // namespace platform::detail

// Called by the page script with what its text element took.
// The page calls these by their C names.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {

#ifdef __EMSCRIPTEN__
#define PAGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define PAGE_EXPORT
#endif

// An edit of the typed text: `backspaces` characters removed from its end,
// then `text` (UTF-8) added.
PAGE_EXPORT void platform_page_edit(int backspaces, const char* text) {
    using platform::detail::pushKey;
    for (int i = 0; i < backspaces; ++i) pushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    // SDL's text events carry at most 31 bytes: longer text goes in pieces
    // cut between characters.
    std::string_view rest(text ? text : "");
    while (!rest.empty()) {
        std::size_t n = std::min<std::size_t>(rest.size(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (n < rest.size() && n > 0 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
            --n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, rest.data(), n);
        SDL_PushEvent(&e);
        rest.remove_prefix(n);
    }
}

// Enter in the page's text element.
PAGE_EXPORT void platform_page_submit() {
    platform::detail::pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
}

// The page lost the player's attention in a way the browser does not report
// as a lost focus (the phone was turned).
PAGE_EXPORT void platform_page_focus_lost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

}  // extern "C"
// NOLINTEND(readability-identifier-naming)
