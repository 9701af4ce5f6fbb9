#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Rumble through SDL's game-controller subsystem, opened lazily and kept open while the
// controller stays attached.
class ControllerHaptics : public Haptics {
public:
    bool rumble(int milliseconds) override {
        if (milliseconds <= 0) {
            return false;
        }
        SDL_GameController* controller = findController();
        if (!controller) {
            return false;
        }
        // full strength on both motors; a phone's vibration has no strength either
        if (SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF,
                                     static_cast<Uint32>(milliseconds)) != 0) {
            if (!_reportedNoRumble) {
                _reportedNoRumble = true;
                log("Haptics: the game controller \"%s\" cannot rumble (%s); vibration is off",
                    nameOf(controller), SDL_GetError());
            }
            return false;
        }
        return true;
    }

    bool hasController() override { return findController() != nullptr; }

private:
    // Starts the subsystem once; false for good when it cannot start.
    bool ready() {
        if (_started && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
            // Someone quit SDL under us: the controller handle went with it.
            _started = false;
            _controller = nullptr;
        }
        if (_started) {
            return true;
        }
        if (_failed) {
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            _failed = true;
            log("Haptics: no game-controller support (%s); vibration is off", SDL_GetError());
            return false;
        }
        _started = true;
        return true;
    }

    // The open controller if it is still attached, else the first one that opens.
    SDL_GameController* findController() {
        if (!ready()) {
            return nullptr;
        }
        if (_controller && SDL_GameControllerGetAttached(_controller)) {
            return _controller;
        }
        if (_controller) {
            SDL_GameControllerClose(_controller);
            _controller = nullptr;
        }
        // Without a window's event loop nothing else refreshes the device list.
        SDL_GameControllerUpdate();
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count && !_controller; ++i) {
            if (SDL_IsGameController(i)) {
                _controller = SDL_GameControllerOpen(i);
            }
        }
        if (_controller) {
            _reportedNoRumble = false;
            logVerbose("Haptics: using the game controller \"%s\"", nameOf(_controller));
        }
        return _controller;
    }

    static const char* nameOf(SDL_GameController* controller) {
        const char* name = SDL_GameControllerName(controller);
        return name ? name : "unnamed";
    }

    SDL_GameController* _controller = nullptr;
    bool _started = false;
    bool _failed = false;
    bool _reportedNoRumble = false;
};

}  // namespace

Haptics* Haptics::getInstance() {
    static ControllerHaptics instance;
    return &instance;
}

}  // namespace engine
