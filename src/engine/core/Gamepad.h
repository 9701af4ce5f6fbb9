#pragma once

#include <array>
#include <set>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class KeyCode;

// The game controller as the game sees it: which buttons are down, where the left stick
// points, and whether the controller is what the player plays with right now. The platform
// feeds it from the controllers it finds (several count as one), an input script from its
// pad lines. Each press and release reaches the key listeners as the button's KeyCode
// (Back as the back key); the stick is read each frame by whoever aims with it.
//
// "In use" starts with any button or a stick outside the dead zone and ends when the
// mouse or a finger is used, or when the last controller goes.
class Gamepad {
public:
    enum class Button {
        A,
        B,
        X,
        Y,
        LeftShoulder,
        RightShoulder,
        LeftTrigger,
        RightTrigger,
        Start,
        Back,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
    };
    static constexpr int kButtonCount = 14;
    // Stick deflections below this (0..1) count as the stick at rest.
    static constexpr float kDeadZone = 0.2f;
    // The controller id an input script plays as.
    static constexpr int kScriptController = -1;

    static Gamepad* getInstance();
    // Drops the singleton (tests).
    static void destroyInstance();

    static KeyCode keyCodeFor(Button button);
    // The names an input script uses ("a", "lb", "start", "up" ...); false for another word.
    static bool buttonNamed(const std::string& name, Button& out);
    static const char* nameOf(Button button);

    // A controller came or went (the platform's id of it). When the last one goes, every
    // button still down is released and the stick rests.
    void connect(int id);
    void disconnect(int id);
    bool isConnected() const { return !_controllers.empty(); }

    // A press of a button that is down already, or a release of one that is up, is ignored.
    void press(Button button);
    void release(Button button);
    bool isDown(Button button) const { return _down[static_cast<int>(button)]; }

    // Raw deflection, each axis -1..1, y up; the dead zone is taken out here.
    void setLeftStick(float x, float y);
    // The stick past the dead zone, rescaled so that its length runs 0..1.
    const Vec2& getLeftStick() const { return _stick; }

    bool isInUse() const { return _inUse && isConnected(); }
    // The mouse or a finger was used: the controller is no longer what the player uses.
    void noteOtherInput() { _inUse = false; }

private:
    Gamepad() = default;
    void releaseAll();

    std::set<int> _controllers;
    std::array<bool, kButtonCount> _down{};
    Vec2 _stick;
    bool _inUse = false;
};

}  // namespace engine
