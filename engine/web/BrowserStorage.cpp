#include "engine/web/BrowserStorage.h"

#include <emscripten.h>

namespace engine::BrowserStorage {

void SyncToBrowser() {
    // File systems live on the page's main thread; Module.tandleSyncData is defined in web/pre.js.
    MAIN_THREAD_ASYNC_EM_ASM({ Module.tandleSyncData(); });
}

}  // namespace engine::BrowserStorage
