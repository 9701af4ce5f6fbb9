#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FixedStep.h"
#include "engine/platform/ViewMapping.h"
#include "engine/platform/WindowControl.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;
class OffscreenRenderer;
class SdlRenderer;

// What a run of the game looks like; main() fills it from the command line.
struct SdlApplicationOptions {
    std::string title;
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
    // Ends the run after this many seconds of the clock (0: after the first step); none runs
    // until closed.
    std::optional<double> seconds;
    // Writes a PNG of the frame at `screenshotAt` seconds (headless or windowed).
    std::string screenshotPath;
    double screenshotAt = 0;
    // A windowed run steps its first seconds (of the clock) as fast as the machine allows,
    // drawing nothing, then goes on in real time: a benchmark that starts late in a game.
    double fastForward = 0;
    // A windowed run writes one line per frame it shows to this file: the clock, the
    // milliseconds since the last frame shown and of them the busy ones, the steps run, the
    // quads and batches drawn, the screens of fill and what `frameLabel` says is on screen.
    std::string frameLog;
    std::function<std::string()> frameLabel;
    // Draws everything as asked, without saving fill (a reference picture).
    bool drawAll = false;
    // Where F12 writes its screenshots (beside the save); "" means the current folder.
    std::string screenshotDirectory;
    // Losing the focus counts as going to the background (minimising always does).
    bool backgroundOnFocusLoss = true;
    bool vsync = true;
    // While in the background, wait for events instead of running frames. A platform whose
    // frames are called from outside (the browser's) must never block in a wait.
    bool sleepInBackground = true;
    // The program's name as people read it (the sound stream's name in a mixer).
    std::string appName;
    // Where the window opens (its last place); centred when unset or off every display.
    std::optional<WindowPlacement> placement;
    // Told each time the player moves or resizes the window (not while fullscreen).
    DesktopWindow::PlacementListener placementChanged;
    // Reads game controllers (windowed runs only).
    bool gameControllers = true;
};

// The desktop platform: opens the window (or an offscreen surface in a headless run), the
// sound device, and runs the Director's frame loop. It turns SDL's events into the
// engine's: mouse and finger into single touches in design units (the right button into a
// secondary click), Escape and the back key into KeyCode::BACK, game controllers into the
// Gamepad, focus and minimising into the application's background and foreground calls, a
// close request into the end of the run. F11 and Alt+Enter toggle fullscreen, F12 writes a
// screenshot. The view is letterboxed into the window. While it runs it is the game's
// WindowControl.
class SdlApplication : public WindowControl {
public:
    SdlApplication(Application* app, SdlApplicationOptions options);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Runs until the window closes, the Director ends, the time is up or a quit signal
    // comes (SIGHUP, SIGTERM, SIGINT, SIGQUIT), then lets the application save and shuts
    // the engine down. 0, or 1 when start-up failed, a requested screenshot was not
    // written or the game ended the Director with a failure.
    int run();

    // The same run in steps, for a platform that owns the loop (the browser calls once a
    // frame): start() opens everything and starts the game (false: it did not start, and
    // finish() is still due); runFrame() handles the events and runs one frame, false once
    // the run is over; finish() ends the game and shuts the engine down, with run()'s result.
    [[nodiscard]] bool start();
    [[nodiscard]] bool runFrame();
    int finish();

    // The window is hidden or shown again by its platform, outside the event queue (a
    // browser tab, whose frames stop while it is hidden): goes to the background or comes
    // back at once, as minimising and restoring do.
    void setHidden(bool hidden);

    // --- WindowControl ---
    bool isFullscreen() const override;
    void setFullscreen(bool fullscreen) override;
    void requestScreenshot() override;
    bool isPauseOnFocusLoss() const override { return _options.backgroundOnFocusLoss; }
    void setPauseOnFocusLoss(bool pause) override;

    bool isInBackground() const { return _inBackground; }

private:
    int runCaught();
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
    void mouseButton(const SDL_Event& event);
    // Draws what is there now, also while frames are stopped (a window shown again).
    void redraw();

    Application* _app;
    SdlApplicationOptions _options;
    SDL_Window* _window = nullptr;
    void* _windowRenderer = nullptr;          // SDL_Renderer of the window
    std::string _rendererName = "unknown";    // for the log's header line
    std::unique_ptr<SdlRenderer> _renderer;   // window or offscreen
    OffscreenRenderer* _offscreen = nullptr;  // the same object in a headless run
    ViewMapping _mapping;
    std::unique_ptr<DesktopWindow> _desktop;  // the window's fullscreen and placement
    double _time = 0;                         // seconds of game time stepped in the run
    double _lastFrameAt = 0;                  // clock seconds at the start of the last frame
    double _lastShownAt = -1;                 // when the last frame was shown (the frame log)
    bool _running = false;                    // started and not finished
    bool _timeUp = false;
    FixedStep _steps;  // a windowed run's steps from the time between frames
    FILE* _frameLog = nullptr;
    // Frame pacing of a windowed run, reported when it ends.
    long _frames = 0;
    double _longestFrame = 0;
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
