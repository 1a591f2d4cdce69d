#include "platform/core/detail/browser_storage.h"

#include "platform/core/files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::detail {

void persistDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page knows how it shares the folder with its other tabs
    // (Module.dataFolder.save); without it, one write-back at a time, a write
    // made while one runs carried by a second one started as soon as the
    // first completes. (Plain functions: the preprocessor that carries this
    // text would split an arrow.)
    // clang-format off
    EM_ASM({
        if (Module.dataFolder) {
            Module.dataFolder.save();
            return;
        }
        var s = Module.brixolanPersist || (Module.brixolanPersist = {running: false, again: false});
        function run() {
            s.running = true;
            FS.syncfs(false, function(err) {
                if (err) console.warn("Saving to the browser's storage failed: " + err);
                s.running = false;
                if (s.again) {
                    s.again = false;
                    run();
                }
            });
        }
        if (s.running) s.again = true; else run();
    });
    // clang-format on
#endif
}

}  // namespace platform::detail

namespace platform {

void persistDataFolder() {
    detail::persistDataFolder();
}

}  // namespace platform
