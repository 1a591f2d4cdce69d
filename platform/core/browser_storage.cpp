#include "platform/core/detail/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::detail {

void persistDataFolder() {
#ifdef __EMSCRIPTEN__
    // One write-back at a time: a write made while one runs is carried by a
    // second one started as soon as the first completes. (Plain functions:
    // the preprocessor that carries this text would split an arrow.)
    // clang-format off
    EM_ASM({
        var s = Module.brixolanPersist || (Module.brixolanPersist = {running: false, again: false});
        function run() {
            s.running = true;
            FS.syncfs(false, function(err) {
                if (err) console.warn("Brixolan: saving to the browser's storage failed: " + err);
                else if (Module.onDataSaved) Module.onDataSaved();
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
