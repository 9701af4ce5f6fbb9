#include "app/web/WebThirdParty.h"

#include <emscripten.h>

#include "engine/base/Log.h"

namespace {

// The page's own toast, or a plain one of the script's when the page has none.
// clang-format off
EM_JS(void, tidecatch_page_toast, (const char* text),
      { Module.tidecatchToast(UTF8ToString(text)); });
// clang-format on

// False where the browser cannot vibrate (desktops) or refuses (no touch yet).
// clang-format off
EM_JS(int, tidecatch_page_vibrate, (int milliseconds), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function')
        return 0;
    return navigator.vibrate(milliseconds) ? 1 : 0;
});
// clang-format on

}  // namespace

void WebThirdParty::showToast(const std::string& text) {
    engine::log("Toast: %s", text.c_str());
    if (!text.empty()) {
        tidecatch_page_toast(text.c_str());
    }
}

void WebThirdParty::showVibrate(int milliseconds) {
    if (milliseconds > 0 && !tidecatch_page_vibrate(milliseconds)) {
        engine::logVerbose("WebThirdParty: no vibration in this browser (%d ms asked)",
                           milliseconds);
    }
}
