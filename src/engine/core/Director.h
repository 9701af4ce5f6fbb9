#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// Runs the scenes. The simulation advances in steps (step): the scheduler (timers, then
// actions), then a pending scene change; the picture is drawn once per frame (drawFrame).
// The autorelease pool is drained after each. The platform runs as many steps of the
// animation interval as the elapsed time calls for and then draws; a headless application
// runs one step and one (optional) draw a frame from a manual clock (mainLoop).
//
// Design resolution: fixed width. The window's width always shows the full design width;
// the visible height follows the window's aspect ratio.
class Director {
public:
    static Director* getInstance();
    // Tears the singleton down (tests start each case from a fresh Director).
    static void destroyInstance();
    // The Director if one exists, without creating it (for destructors at shut-down).
    static Director* existingInstance();

    void runWithScene(Scene* scene);
    // Replaces the running scene at once (duration 0) or through a fade through black:
    // the old scene exits half-way, the new one enters then and finishes its entry at the
    // end. The old scene is cleaned up.
    void replaceScene(Scene* scene, float fadeDuration = 0);
    // The same, but the new scene is made only once the old one has gone: in the step after
    // the fade's half-way point (one black frame later), or at once without a fade. What the
    // old scene held is let go before the new one is built. A maker that gives no scene
    // leaves an empty one, with a log line.
    void replaceScene(std::function<Scene*()> makeScene, float fadeDuration = 0);
    Scene* getRunningScene() const { return _runningScene.get(); }
    // True while a fade between scenes runs (touches are not dispatched then).
    bool isInTransition() const;

    // Pause stops timers and actions; drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // Stopping the animation stops frames altogether (the platform skips mainLoop).
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Asks the platform to close; the frame loop ends after this frame. A non-zero exit
    // code says that the run failed; the program ends with the largest one asked for.
    void end(int exitCode = 0) {
        _endRequested = true;
        _exitCode = exitCode > _exitCode ? exitCode : _exitCode;
    }
    bool isEndRequested() const { return _endRequested; }
    int getExitCode() const { return _exitCode; }

    // seconds between frames; 1/60 by default
    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    float getAnimationInterval() const { return _animationInterval; }

    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return _designSize; }
    // The window's size in pixels; the visible size follows from it.
    void setFrameSize(float widthPixels, float heightPixels);
    const Size& getFrameSize() const { return _frameSize; }
    // What the window shows, in design units: the design width by the height the window's
    // aspect ratio gives.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::kZero; }
    Size getWinSize() const { return getVisibleSize(); }
    // design units per pixel of the window
    float getDesignScale() const;
    // A window pixel (origin top-left, y down) -> design point (origin bottom-left, y up).
    Vec2 convertToGL(const Vec2& pixel) const;

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    void setClearColor(const Color4B& color) { _clearColor = color; }

    // One step of the simulation, dt seconds; nothing is drawn.
    void step(float dt);
    // Draws the frame when a renderer is set and drawing is on.
    void drawFrame();
    // One step and one frame: step(dt), then drawFrame().
    void mainLoop(float dt);
    // Draws the running scene (and a fade) into the renderer, if any.
    void drawScene();
    // Headless runs skip drawing unless something (a screenshot) asks for it.
    void setDrawingEnabled(bool enabled) { _drawingEnabled = enabled; }
    bool isDrawingEnabled() const { return _drawingEnabled; }
    // Seconds of game time stepped so far, and steps run.
    double getTotalTime() const { return _totalTime; }
    unsigned long getTotalFrames() const { return _totalFrames; }

private:
    Director();
    ~Director();
    void stepTransition(float dt);
    // The running scene exits; with `release`, it goes at once (with what the pool keeps).
    void exitRunningScene(bool release);
    // The new scene (given, or made now) enters.
    void enterScene(RefPtr<Scene> incoming, const std::function<Scene*()>& make);

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    Renderer* _renderer = nullptr;  // owned by the platform

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;                 // waiting for the next frame
    std::function<Scene*()> _nextSceneMaker;  // or the one that makes it, then
    float _nextFadeDuration = 0;
    // The fade between scenes in progress.
    struct Fade {
        RefPtr<Scene> incoming;  // nullptr until made, with a maker
        std::function<Scene*()> make;
        bool makePending = false;  // the old scene has gone; make the new one next step
        float duration = 0;
        float elapsed = 0;
        bool swapped = false;
    };
    std::unique_ptr<Fade> _fade;

    Size _designSize{960, 540};
    Size _frameSize{960, 540};
    float _animationInterval = 1.0f / 60;
    Color4B _clearColor = Color4B::kBlack;
    bool _paused = false;
    bool _animating = true;
    bool _endRequested = false;
    int _exitCode = 0;
    bool _drawingEnabled = true;
    double _totalTime = 0;
    unsigned long _totalFrames = 0;
};

}  // namespace engine
