#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/FixedStep.h"
#include "engine/platform/ViewMapping.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;
class OffscreenRenderer;
class SdlRenderer;

// What a run of the game looks like; main() fills it from the command line.
struct SdlApplicationOptions {
    std::string title = "Tidecatch";
    // Window size in points; in a headless run, the size of the picture in pixels.
    int width = 960;
    int height = 540;
    bool fullscreen = false;
    // No window and no sound device; frames run as fast as the machine allows, one step of
    // the animation interval each, and draw nothing unless a screenshot is due.
    bool headless = false;
    // The seconds that `seconds`, `screenshotAt` and `fastForward` count; empty: the game
    // time of the run. A clock that has not started yet reads below 0.
    std::function<double()> clock;
    // Ends the run after this many seconds (of the clock); 0 runs until closed.
    double seconds = 0;
    // Writes a PNG of the frame at `screenshotAt` seconds (headless or windowed).
    std::string screenshotPath;
    double screenshotAt = 0;
    // A windowed run steps its first seconds (of the clock) as fast as the machine allows,
    // drawing nothing, then goes on in real time: a benchmark that starts late in a game.
    double fastForward = 0;
    // A windowed run writes one line per frame it shows to this file (see FrameLog).
    std::string frameLog;
    // What the frame log names as being on screen.
    std::function<std::string()> frameLabel;
    // Draws everything as asked, without saving fill (a reference picture).
    bool drawAll = false;
    // Where F12 writes its screenshots (beside the save); "" means the current folder.
    std::string screenshotDirectory;
    // Losing the focus counts as going to the background (minimising always does).
    bool backgroundOnFocusLoss = true;
    bool vsync = true;
};

// The desktop platform: opens the window (or an offscreen surface in a headless run), the
// sound device, and runs the Director's frame loop. It turns SDL's events into the
// engine's: mouse and finger into single touches in design units, Escape and the back key
// into KeyCode::BACK, focus and minimising into the application's background and
// foreground calls, a close request into the end of the run. F11 and Alt+Enter toggle
// fullscreen, F12 writes a screenshot.
class SdlApplication {
public:
    SdlApplication(Application* app, SdlApplicationOptions options);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Runs until the window closes, the Director ends or the time is up, then shuts the
    // engine down. 0, or 1 when start-up failed or a requested screenshot was not written.
    int run();

    void toggleFullscreen();
    // Writes the next frame to a new file in the screenshot folder.
    void requestScreenshot();
    bool isInBackground() const { return _inBackground; }

private:
    bool startUp();
    bool openWindow();
    void shutDown();
    void loop();
    // Runs `steps` steps of the animation interval, then draws when `show` is set or a
    // screenshot is due; returns the steps it ran (it stops early at the end of the run or
    // for a screenshot).
    int frame(int steps, bool show);
    // The clock that the run's times count on.
    double clockNow() const;
    bool fastForwarding() const;
    void logFrame(double frameSeconds, double busySeconds, int steps);
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void updateMapping();
    void updateBackground();
    void touch(int phase, const Vec2& designPoint);

    Application* _app;
    SdlApplicationOptions _options;
    SDL_Window* _window = nullptr;
    void* _windowRenderer = nullptr;          // SDL_Renderer of the window
    std::unique_ptr<SdlRenderer> _renderer;   // window or offscreen
    OffscreenRenderer* _offscreen = nullptr;  // the same object in a headless run
    ViewMapping _mapping;
    double _time = 0;  // seconds of game time stepped in the run
    FixedStep _steps;  // a windowed run's steps from the time between frames
    // Frame pacing of a windowed run, reported when it ends.
    long _frames = 0;
    double _longestFrame = 0;
    bool _timeUp = false;
    FILE* _frameLog = nullptr;
    bool _quit = false;
    bool _started = false;
    int _exitCode = 0;
    bool _shotDone = false;
    std::string _pendingShot;  // an F12 screenshot for the next frame
    // background state
    bool _minimised = false;
    bool _unfocused = false;
    bool _inBackground = false;
    // the one touch in progress: the mouse, or a finger
    bool _mouseDown = false;
    long long _fingerId = -1;
    bool _fingerDown = false;
};

}  // namespace engine
