#pragma once

#include "engine/platform/SdlApplication.h"

struct EmscriptenVisibilityChangeEvent;

namespace engine {

class Application;

// The web platform: the desktop's SDL application (window, input, sound, drawing), with its
// frames called by the browser once an animation frame instead of a loop of its own. The
// canvas follows the size the page gives it; mouse and touch arrive through SDL as on the
// desktop; sound goes to Web Audio. Hiding the tab (switching tabs, closing it, locking the
// phone) sends the game to the background, which saves it. The page is told when the first frame is
// on screen and when the game has ended (Module.tidecatchFirstFrame, Module.tidecatchEnded).
class WebApplication {
public:
    WebApplication(Application* app, SdlApplicationOptions options);
    WebApplication(const WebApplication&) = delete;
    WebApplication& operator=(const WebApplication&) = delete;

    // Starts the game and hands the frames to the browser; returns at once. False when the
    // game did not start (the engine is shut down again and the page told).
    [[nodiscard]] bool run();

private:
    static void frameCallback(void* self);
    // The tab was hidden or shown: the game goes to the background (and saves) at once,
    // since the browser runs no frame while the tab is hidden.
    static int visibilityCallback(int eventType, const EmscriptenVisibilityChangeEvent* event,
                                  void* self);
    void frame();
    void end();

    SdlApplication _sdl;
    bool _firstFrameShown = false;
    bool _ended = false;
};

}  // namespace engine
