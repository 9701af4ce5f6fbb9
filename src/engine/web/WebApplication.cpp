#include "engine/web/WebApplication.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The page's hooks are optional: the game runs in any page that loads it.
// clang-format off
EM_JS(void, tidecatch_page_first_frame, (), {
    if (typeof Module.tidecatchFirstFrame === 'function')
        Module.tidecatchFirstFrame();
});
// clang-format on

// clang-format off
EM_JS(void, tidecatch_page_ended, (int failed), {
    if (typeof Module.tidecatchEnded === 'function')
        Module.tidecatchEnded(failed !== 0);
});
// clang-format on

}  // namespace

WebApplication::WebApplication(Application* app, SdlApplicationOptions options)
    : _sdl(app, [&options] {
          // The browser calls the frames: nothing may block or pace them here.
          options.sleepInBackground = false;
          options.headless = false;
          options.seconds.reset();
          return std::move(options);
      }()) {}

bool WebApplication::run() {
    if (!_sdl.start()) {
        end();
        return false;
    }
    // 0 frames a second: the browser's animation frame, which follows the display and
    // stops while the tab is hidden.
    emscripten_set_main_loop_arg(&WebApplication::frameCallback, this, 0, false);
    emscripten_set_visibilitychange_callback(this, false, &WebApplication::visibilityCallback);
    return true;
}

int WebApplication::visibilityCallback(int, const EmscriptenVisibilityChangeEvent* event,
                                       void* self) {
    auto* app = static_cast<WebApplication*>(self);
    if (!app->_ended) {
        app->_sdl.setHidden(event->hidden != 0);
    }
    return 0;  // SDL sees the change too
}

void WebApplication::frameCallback(void* self) {
    static_cast<WebApplication*>(self)->frame();
}

void WebApplication::frame() {
    if (_ended) {
        return;
    }
    if (!_sdl.runFrame()) {
        emscripten_cancel_main_loop();
        end();
        return;
    }
    if (!_firstFrameShown) {
        _firstFrameShown = true;
        tidecatch_page_first_frame();
    }
}

void WebApplication::end() {
    _ended = true;
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    int result = _sdl.finish();
    log("WebApplication: the game has ended%s", result == 0 ? "" : " after a failure");
    tidecatch_page_ended(result);
}

}  // namespace engine
