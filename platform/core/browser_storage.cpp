#include "platform/core/detail/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::detail {

void persistDataFolder() {
#ifdef __EMSCRIPTEN__
    // One write-back at a time: a write made while one runs is carried by a
    // second one started as soon as the first completes.
    EM_ASM({
        const s =
            Module.brixolanPersist || (Module.brixolanPersist = {running : false, again : false});
        const run = () = > {
            s.running = true;
            FS.syncfs(
                false, (err) = > {
                    if (err)
                        console.warn("Brixolan: saving to the browser's storage failed: " + err);
                    s.running = false;
                    if (s.again) {
                        s.again = false;
                        run();
                    } else if (Module.onDataPersisted) {
                        Module.onDataPersisted();
                    }
                });
        };
        if (s.running)
            s.again = true;
        else
            run();
    });
#endif
}

}  // namespace platform::detail
