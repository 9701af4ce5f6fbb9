#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Gamepad.h"
#include "engine/core/KeyCode.h"

// Timed input read from a text file (--script): touches, right-clicks, keys and a game
// controller at given game times, for replays and end-to-end tests.
//
// Lines: `AT touch-down X Y`, `AT touch-move X Y`, `AT touch-up X Y`, `AT click X Y`,
// `AT right-click X Y`, `AT hold X Y kSeconds` (down, still, up kSeconds later),
// `AT key NAME` (back p m f1 f11 f12 space enter up down left right), `AT pad BUTTON`
// (a b x y lb rb lt rt start back up down left right: pressed and let go) and
// `AT pad-stick X Y` (the left stick, each -1..1, held until the next such line).
class InputScript {
public:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        Click,
        RightClick,
        Key,        // a key the game's listeners hear
        WindowKey,  // F11 and F12: the window's own keys
        PadButton,
        PadStick,
    };
    struct Event {
        double at = 0;  // seconds since the start
        Kind kind = Kind::Click;
        engine::Vec2 point;  // design units; the stick's deflection for PadStick
        engine::KeyCode key = engine::KeyCode::NONE;
        engine::Gamepad::Button button = engine::Gamepad::Button::A;
    };

    // Parses the whole text (a UTF-8 byte-order mark at its start is skipped); on an
    // unknown or malformed line returns false with `error` naming the line number and
    // quoting its first 80 bytes, control bytes escaped. Events come out sorted by time
    // (stable for equal times).
    bool parse(const std::string& text, std::string& error);
    // Reads a script file; a folder or a file that cannot be opened is an error.
    bool load(const std::string& path, std::string& error);
    const std::vector<Event>& events() const { return _events; }

    // Hands every event due by `now` to the engine (a click is a down and an up at the same
    // place; a key or a pad button is pressed and let go). Call once per frame.
    void play(double now);
    bool finished() const { return _next >= _events.size(); }

    // The key of a script key name, or NONE.
    static engine::KeyCode keyNamed(const std::string& name);

private:
    void playOne(const Event& e);

    std::vector<Event> _events;
    size_t _next = 0;
};
