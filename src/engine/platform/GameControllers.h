#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The game controllers SDL finds, through its game-controller API: opened when they are
// plugged in (and at start), closed when they go. Their buttons, triggers and left stick
// reach the game through the Gamepad; the first one attached also rumbles for Haptics.
// Main thread only.
class GameControllers {
public:
    // A trigger counts as pressed past this pull (0..1), and as let go below the second.
    static constexpr float kTriggerPress = 0.5f;
    static constexpr float kTriggerRelease = 0.3f;

    static GameControllers* getInstance();

    // Starts SDL's game-controller support (once; false for good when it cannot start,
    // with one log line) and opens the controllers attached now.
    bool start();
    // Closes every controller; the Gamepad hears that they went. The support stays up.
    void closeAll();
    // Takes a controller event (device added or removed, button, axis); false for any
    // other event.
    bool handleEvent(const SDL_Event& event);
    // The first attached controller, or nullptr. Without an event loop feeding
    // handleEvent, it looks for newly attached ones itself.
    _SDL_GameController* first();
    int getOpenCount() const { return static_cast<int>(_open.size()); }

private:
    GameControllers() = default;
    // SDL was shut down under us: the handles went with it.
    void forgetIfSdlQuit();
    void open(int deviceIndex);
    void close(int instanceId);
    void axis(int axis, int value);

    std::map<int, _SDL_GameController*> _open;  // by joystick instance id
    bool _started = false;
    bool _failed = false;
    bool _leftTriggerDown = false;
    bool _rightTriggerDown = false;
    float _stickX = 0;  // -1..1, right
    float _stickY = 0;  // -1..1, up
};

}  // namespace engine
