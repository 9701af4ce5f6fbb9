/*
 * Bridges the game to the page's storage script, which may be absent: then isPersistent() returns
 * false and sync() does nothing.
 */
#include "engine/web/WebStorage.h"

#include <emscripten.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, tidecatch_storage_persistent, (),
      { return (Module.tidecatchStorage && Module.tidecatchStorage.mounted) ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, tidecatch_storage_sync, (), {
    if (Module.tidecatchStorage)
        Module.tidecatchStorage.sync();
});
// clang-format on

}  // namespace

bool WebStorage::isPersistent() {
    // Kept across calls so that the log line appears once, while the storage itself is asked again
    // every time.
    static bool reported = false;
    bool persistent = tidecatch_storage_persistent() != 0;
    if (!persistent && !reported) {
        reported = true;
        log("WebStorage: the browser gives no persistent storage to this page; the game saves "
            "for as long as the tab is open");
    }
    return persistent;
}

void WebStorage::sync() {
    tidecatch_storage_sync();
}

}  // namespace engine
