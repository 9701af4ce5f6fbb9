/*
 * Turns SDL's controller events into presses, releases and stick positions on the Gamepad. The map
 * of open handles decides what counts: button and axis events from an id that is not in it are
 * swallowed. Controllers enter the map through open, from the scan in start, from an added event
 * or from the search in first, and leave it through close. Stick and trigger state is shared by
 * all open controllers. The entry points start, closeAll and first check whether SDL has shut down
 * before they use the handles.
 */
#include "engine/platform/GameControllers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Gamepad.h"

namespace engine {
namespace {

const char* nameOf(SDL_GameController* controller) {
    const char* name = SDL_GameControllerName(controller);
    return name ? name : "unnamed";
}

// SDL's buttons as the game's; Guide, the stick clicks and the extra buttons do nothing.
bool gameButton(Uint8 sdlButton, Gamepad::Button& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            out = Gamepad::Button::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = Gamepad::Button::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = Gamepad::Button::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = Gamepad::Button::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = Gamepad::Button::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = Gamepad::Button::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = Gamepad::Button::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = Gamepad::Button::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = Gamepad::Button::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = Gamepad::Button::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = Gamepad::Button::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = Gamepad::Button::DpadRight;
            return true;
        default:
            return false;
    }
}

float unit(int axisValue) {
    // The negative end of a 16-bit axis reaches one further than the positive: -32768 / 32767 is
    // just under -1, so the clamp is needed.
    return std::clamp(static_cast<float>(axisValue) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

GameControllers* GameControllers::getInstance() {
    static GameControllers instance;
    return &instance;
}

void GameControllers::forgetIfSdlQuit() {
    if (_started && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        // The handles are dropped without closing them, as SDL's shutdown has already released
        // them. The Gamepad still has to hear of each disconnect.
        for (auto& [id, controller] : _open) {
            Gamepad::getInstance()->disconnect(id);
        }
        _open.clear();
        _started = false;
    }
}

bool GameControllers::start() {
    forgetIfSdlQuit();
    if (_started) {
        return true;
    }
    // A failure is remembered, so later calls neither try again nor repeat the log line.
    if (_failed) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        _failed = true;
        log("GameControllers: no game-controller support (%s); play with the mouse",
            SDL_GetError());
        return false;
    }
    _started = true;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        open(i);
    }
    return true;
}

void GameControllers::closeAll() {
    forgetIfSdlQuit();
    while (!_open.empty()) {
        // close erases the entry, so the loop takes a fresh begin() each time. The id is passed by
        // value and outlives the erased node.
        close(_open.begin()->first);
    }
}

void GameControllers::open(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are passed over.
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    // The device index shifts as devices come and go; the instance id stays the same while the
    // device is connected, so it is the key.
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || _open.count(id)) {
        return;  // opened already (a scan and its added event both report it)
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log("GameControllers: cannot open the game controller %d (%s)", deviceIndex,
            SDL_GetError());
        return;
    }
    _open[id] = controller;
    Gamepad::getInstance()->connect(id);
    log("GameControllers: \"%s\" is connected", nameOf(controller));
}

void GameControllers::close(int instanceId) {
    auto it = _open.find(instanceId);
    if (it == _open.end()) {
        return;
    }
    // The name must be read before the handle is closed.
    log("GameControllers: \"%s\" is gone", nameOf(it->second));
    SDL_GameControllerClose(it->second);
    _open.erase(it);
    Gamepad::getInstance()->disconnect(instanceId);
    // With the last controller gone, the next one starts from a centred stick. A trigger still
    // marked as down would swallow its first press.
    if (_open.empty()) {
        _stickX = _stickY = 0;
        _leftTriggerDown = _rightTriggerDown = false;
    }
}

void GameControllers::axis(int which, int value) {
    Gamepad* pad = Gamepad::getInstance();
    // Two thresholds keep a trigger resting near one value from flickering. A raw 16384 is a pull
    // of about 0.50002 and presses; easing back to 0.4 changes nothing; a raw 9830, about 0.29999,
    // releases.
    auto trigger = [pad](float pull, bool& down, Gamepad::Button button) {
        if (!down && pull >= kTriggerPress) {
            down = true;
            pad->press(button);
        } else if (down && pull < kTriggerRelease) {
            down = false;
            pad->release(button);
        }
    };
    switch (which) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            _stickX = unit(value);
            // An event carries one axis only, so the other half comes from the last value
            // remembered.
            pad->setLeftStick(_stickX, _stickY);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            _stickY = -unit(value);  // SDL's y points down
            pad->setLeftStick(_stickX, _stickY);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            trigger(unit(value), _leftTriggerDown, Gamepad::Button::LeftTrigger);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            trigger(unit(value), _rightTriggerDown, Gamepad::Button::RightTrigger);
            break;
        default:
            break;
    }
}

bool GameControllers::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (_started) {
                // For an added event `which` is a device index; for a removed one, and for buttons
                // and axes, it is an instance id.
                open(event.cdevice.which);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Gamepad::Button button;
            // `button` is set only when gameButton returns true, so it must not be read outside
            // this branch.
            if (_open.count(event.cbutton.which) && gameButton(event.cbutton.button, button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                    Gamepad::getInstance()->press(button);
                } else {
                    Gamepad::getInstance()->release(button);
                }
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (_open.count(event.caxis.which)) {
                axis(event.caxis.axis, event.caxis.value);
            }
            return true;
        default:
            return false;
    }
}

SDL_GameController* GameControllers::first() {
    forgetIfSdlQuit();
    if (!_started) {
        return nullptr;
    }
    for (auto it = _open.begin(); it != _open.end();) {
        if (SDL_GameControllerGetAttached(it->second)) {
            return it->second;
        }
        // The iterator moves on before close erases the entry it pointed to.
        close((it++)->first);
    }
    // Without a window's event loop nothing else refreshes the device list.
    SDL_GameControllerUpdate();
    const int count = SDL_NumJoysticks();
    // Stops at the first controller that opens; one is enough for the caller.
    for (int i = 0; i < count && _open.empty(); ++i) {
        open(i);
    }
    return _open.empty() ? nullptr : _open.begin()->second;
}

}  // namespace engine
