#pragma once

namespace engine {

class Application;

// Runs the Director without a window from a manual clock, in fixed frame steps of the
// Director's animation interval (1/60 s). Tests and headless runs are deterministic and go
// as fast as the machine allows.
class HeadlessApplication {
public:
    // Background texture loads complete in the frame after they were asked for.
    HeadlessApplication();
    // With an application, start() calls its launch; without, the caller sets up scenes.
    explicit HeadlessApplication(Application* app);

    // Calls the application's launch; returns what it returned (true without one).
    bool start();
    // Steps whole frames until `seconds` more of game time have passed (the remainder is
    // carried to the next call, so advance(0.01) six times makes about one frame in all).
    void advance(double seconds);
    // One frame of the animation interval.
    void step();
    void enterBackground();
    void enterForeground();
    // Game seconds stepped so far.
    double getTime() const { return _time; }

private:
    Application* _app = nullptr;
    double _time = 0;
    double _carry = 0;
};

}  // namespace engine
