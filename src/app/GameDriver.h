#pragma once

#include <memory>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "engine/base/Geometry.h"

namespace engine {
class HeadlessApplication;
class Node;
}  // namespace engine

// Runs the game without a window for a host's tests (the Java host's test entry point
// drives one). It starts the game as a headless run of the command line does, but with the
// save and the log together in one data folder: a fixed seed, no sound device, nothing drawn. The
// caller then advances the clock, touches the screen and reads the game's JSON dump. A driver runs
// one game; every call comes from the thread that started it, which is the engine's main thread
// from then on (a call from another thread is refused with a log line).
class GameDriver {
public:
    GameDriver();
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // False (with a log line) when this driver ran a game already, when the assets folder
    // is missing, or when the game does not start.
    [[nodiscard]] bool start(const std::string& assetsDir, const std::string& dataDir, long seed);
    // Game time in frames of the animation interval, as HeadlessApplication::advance.
    void advance(double seconds);
    // A touch going down and up at a point in design units.
    [[nodiscard]] bool click(const engine::Vec2& point);
    // Clicks the middle of the first node of that name in the running scene; false when
    // there is none or it is hidden.
    [[nodiscard]] bool clickNode(const std::string& name);
    // The snapshot of GameDump, with the dialogs on screen ("" while no game runs).
    [[nodiscard]] std::string dump() const;
    // Ends the run as closing the program does (the game saves), then shuts the engine down.
    void stop();
    bool isRunning() const { return _running; }

private:
    // True when a game runs and the caller is its thread; otherwise logs why `operation`
    // is refused.
    bool usable(const char* operation) const;
    // The first node of that name in the running scene when it and all its parents are
    // visible; otherwise nullptr.
    static engine::Node* findShown(const std::string& name);

    AppDelegate _delegate;
    std::unique_ptr<engine::HeadlessApplication> _app;
    std::thread::id _thread;  // the engine's main thread
    bool _running = false;
    bool _ran = false;  // a driver starts one game only
};
