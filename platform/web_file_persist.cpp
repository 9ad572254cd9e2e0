// web_file_persist.cpp -- the saves folder lives in IndexedDB: written files are synced there
#include <emscripten/emscripten.h>

#include "platform/backend.h"

namespace {

// 1 once IndexedDB holds what the folder holds; 0 when the browser refused.
EM_ASYNC_JS(int, WebSyncSaves, (), {
    return await new Promise(resolve => FS.syncfs(false, error => resolve(error ? 0 : 1)));
});

}  // namespace

int VESysPersistFiles()
{
    return WebSyncSaves();
}
