// The web page's entry point: the game as on the desktop, with the assets packed into the
// page's data file (mounted at /assets), the save in the browser's persistent storage and
// the web's host bridge. A few functions are exported to the page's script.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/web/WebThirdParty.h"
#include "data/GameData.h"
#include "data/ToUTF8.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/web/WebApplication.h"
#include "engine/web/WebStorage.h"
#include "harness/GameDump.h"
#include "services/RandomSeed.h"
#include "services/ThirdPartyFactory.h"

namespace {

constexpr const char* kAssetsRoot = "/assets";

// A tester's seed from the page's address ("?seed=N", as the desktop's --seed): 1 and the
// seed in *seed when one is given as a whole number, else 0.
// clang-format off
EM_JS(int, tidecatch_page_seed, (long* seed), {
    var text = new URLSearchParams(location.search).get('seed');
    if (text === null) return 0;
    if (!/^-?[0-9]{1,9}$/.test(text)) {
        console.warn('Tidecatch: the seed "' + text + '" is not a whole number; the clock seeds the game');
        return 0;
    }
    HEAP32[seed >> 2] = parseInt(text, 10);
    return 1;
});
// clang-format on

}  // namespace

extern "C" {

// The game's state as the desktop's --dump writes it (JSON); "null" once the game has ended.
EMSCRIPTEN_KEEPALIVE const char* tidecatch_dump() {
    static std::string json;
    json = engine::Director::existingInstance() ? GameDump::toJson(AppDelegate::findGameLayer())
                                                : std::string("null");
    return json.c_str();
}

// 1 while the game holds changes that are not in the save file yet (a save it promised for a
// moment later, a write not made or refused), else 0. What is in the file reaches the
// browser's storage through Module.tidecatchStorage.
EMSCRIPTEN_KEEPALIVE int tidecatch_unsaved() {
    bool due = engine::Director::existingInstance() && GameData::getInstance()->isSaveDue();
    engine::UserDefault* store = engine::UserDefault::existingInstance();
    return due || (store && store->hasUnsavedChanges()) ? 1 : 0;
}

// The display text of a GB2312 text, as the game shows it (tests hold it against the desktop).
EMSCRIPTEN_KEEPALIVE const char* tidecatch_gb2312_to_utf8(const char* text) {
    static std::string converted;
    converted = ToUTF8::getInstance()->gbkToUtf8(text);
    return converted.c_str();
}

}  // extern "C"

int main() {
    engine::FileUtils::getInstance()->setAssetsRoot(kAssetsRoot);
    engine::UserDefault::setStoragePath(engine::WebStorage::SAVE_DIRECTORY);
    if (engine::WebStorage::isPersistent()) {
        engine::UserDefault::setFlushListener(&engine::WebStorage::sync);
    }
    long seed = 0;
    if (tidecatch_page_seed(&seed)) {
        RandomSeed::setOverride(seed);
    }
    if (!ThirdPartyFactory::Inst()->installHostBridge(std::make_unique<WebThirdParty>())) {
        engine::log("tidecatch: the web's host bridge is not in place; toasts stay in the log");
    }

    // Both live as long as the page: the browser calls the frames after main has returned.
    static AppDelegate app;
    engine::SdlApplicationOptions options;
    options.title = "Fish";
    // A click beside the canvas or on the browser's own controls does not pause; hiding the
    // tab does (the browser then stops the frames too).
    options.backgroundOnFocusLoss = false;
    static engine::WebApplication web(&app, options);
    return web.run() ? 0 : 1;
}
