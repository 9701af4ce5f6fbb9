#pragma once

namespace engine {

// The game's application object: the platform calls these three at start-up and when the
// window goes to the background (minimised or unfocused) and comes back, and the last one
// once when the run ends for any reason (window closed, Director::end, time limit).
class Application {
public:
    virtual ~Application() = default;
    // Sets up the Director and runs the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The last call before the engine shuts down: save what must not be lost.
    virtual void applicationWillTerminate() {}
};

}  // namespace engine
