#pragma once

namespace engine {

// Rumble on a connected game controller: the desktop's stand-in for a phone's vibration.
// The game-controller support starts on first use; with no controller, or one that cannot
// rumble, every request does nothing. Main thread only, like the rest of the engine.
class Haptics {
public:
    // The controller-backed instance; created on first use and kept for the run.
    static Haptics* getInstance();
    virtual ~Haptics() = default;

    // Rumbles the first connected controller for `milliseconds` (ignored when 0 or less).
    // True when a controller took the request.
    virtual bool rumble(int milliseconds) = 0;
    // True when a game controller is connected now.
    virtual bool hasController() = 0;
};

}  // namespace engine
