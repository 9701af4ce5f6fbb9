/*
 * Keeps one button and stick state for all controllers and turns button changes into key events.
 * press() and release() compare with _down and pass on only real changes, through dispatch() and a
 * table indexed by the button's enum value. The stick sends no event; its rescaled vector is
 * stored for polling.
 */
#include "engine/core/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"

namespace engine {
namespace {

Gamepad* g_gamepad = nullptr;

struct ButtonInfo {
    Gamepad::Button button;
    const char* name;  // as an input script writes it
    KeyCode key;
};
constexpr ButtonInfo kButtons[Gamepad::kButtonCount] = {
    {Gamepad::Button::A, "a", KeyCode::PAD_A},
    {Gamepad::Button::B, "b", KeyCode::PAD_B},
    {Gamepad::Button::X, "x", KeyCode::PAD_X},
    {Gamepad::Button::Y, "y", KeyCode::PAD_Y},
    {Gamepad::Button::LeftShoulder, "lb", KeyCode::PAD_LEFT_SHOULDER},
    {Gamepad::Button::RightShoulder, "rb", KeyCode::PAD_RIGHT_SHOULDER},
    {Gamepad::Button::LeftTrigger, "lt", KeyCode::PAD_LEFT_TRIGGER},
    {Gamepad::Button::RightTrigger, "rt", KeyCode::PAD_RIGHT_TRIGGER},
    {Gamepad::Button::Start, "start", KeyCode::PAD_START},
    {Gamepad::Button::Back, "back", KeyCode::BACK},
    {Gamepad::Button::DpadUp, "up", KeyCode::PAD_UP},
    {Gamepad::Button::DpadDown, "down", KeyCode::PAD_DOWN},
    {Gamepad::Button::DpadLeft, "left", KeyCode::PAD_LEFT},
    {Gamepad::Button::DpadRight, "right", KeyCode::PAD_RIGHT},
};

// keyCodeFor() and nameOf() index the table directly, so a misplaced row would give another
// button's key. A missing row is caught too: it is zero-filled, reads as button A and fails at its
// index.
constexpr bool tableInButtonOrder() {
    for (int i = 0; i < Gamepad::kButtonCount; ++i) {
        if (static_cast<int>(kButtons[i].button) != i) {
            return false;
        }
    }
    return true;
}
static_assert(tableInButtonOrder(), "kButtons must list the buttons in their enum order");

void dispatch(Gamepad::Button button, bool pressed) {
    // At shut-down the Director may be gone before the controllers are closed.
    if (Director* director = Director::existingInstance()) {
        director->getEventDispatcher()->dispatchKey(Gamepad::keyCodeFor(button), pressed);
    }
}

}  // namespace

Gamepad* Gamepad::getInstance() {
    if (!g_gamepad) {
        g_gamepad = new Gamepad;
    }
    return g_gamepad;
}

void Gamepad::destroyInstance() {
    delete g_gamepad;
    g_gamepad = nullptr;
}

KeyCode Gamepad::keyCodeFor(Button button) {
    return kButtons[static_cast<int>(button)].key;
}

const char* Gamepad::nameOf(Button button) {
    return kButtons[static_cast<int>(button)].name;
}

// The match is exact, case included; `out` is left untouched when nothing matches.
bool Gamepad::buttonNamed(const std::string& name, Button& out) {
    for (const ButtonInfo& info : kButtons) {
        if (name == info.name) {
            out = info.button;
            return true;
        }
    }
    return false;
}

void Gamepad::connect(int id) {
    _controllers.insert(id);
}

void Gamepad::disconnect(int id) {
    // An unknown id erases nothing and so changes nothing. Buttons are not tracked per controller,
    // so they stay down while another one remains.
    if (_controllers.erase(id) && _controllers.empty()) {
        releaseAll();
        _stick = Vec2::kZero;
        _inUse = false;
    }
}

void Gamepad::press(Button button) {
    bool& down = _down[static_cast<int>(button)];
    // Set ahead of the repeat check, so that even a repeated press takes control back after a
    // touch, and ahead of the dispatch, so that handlers see it.
    _inUse = true;
    if (down) {
        return;
    }
    down = true;
    dispatch(button, true);
}

void Gamepad::release(Button button) {
    bool& down = _down[static_cast<int>(button)];
    if (!down) {
        return;
    }
    // Cleared before the dispatch, so a handler that asks isDown() gets the new state.
    down = false;
    dispatch(button, false);
}

void Gamepad::releaseAll() {
    for (int i = 0; i < kButtonCount; ++i) {
        release(static_cast<Button>(i));
    }
}

void Gamepad::setLeftStick(float x, float y) {
    float length = std::sqrt(x * x + y * y);
    // NaN fails every comparison and would slip past the dead-zone test, hence isfinite. A zero
    // length also stops here, before the division below.
    if (!std::isfinite(length) || length <= kDeadZone) {
        _stick = Vec2::kZero;
        return;
    }
    // Past the dead zone the deflection grows from 0 again, up to 1 at the rim.
    float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    // With a dead zone of 0.2, (0.6, 0) gives 0.4 / 0.8 = 0.5, stored as (0.5, 0). A corner at (1,
    // 1) has length 1.41 and is capped to length 1, about (0.71, 0.71).
    _stick = Vec2(x / length * scaled, y / length * scaled);
    _inUse = true;
}

}  // namespace engine
