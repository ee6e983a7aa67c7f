#include "engine/web/BrowserStorage.h"

#include <emscripten.h>

namespace engine::BrowserStorage {

// File systems live on the page's main thread; Module.tandleSyncData and tandleSavePending are
// defined in web/pre.js.
void SyncToBrowser() {
    MAIN_THREAD_ASYNC_EM_ASM({ Module.tandleSyncData(); });
}

bool SavePending() {
    return MAIN_THREAD_EM_ASM_INT({ return Module.tandleSavePending() ? 1 : 0; }) != 0;
}

}  // namespace engine::BrowserStorage
