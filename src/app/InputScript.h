#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// Timed input read from a text file (--script): touches and keys at given game times, for
// replays and end-to-end tests.
class InputScript {
public:
    enum class Kind { TouchDown, TouchMove, TouchUp, Click, KeyBack, KeyF1 };
    struct Event {
        double at = 0;  // seconds since the start
        Kind kind = Kind::Click;
        engine::Vec2 point;  // design units
    };

    // Parses the whole text (a UTF-8 byte-order mark at its start is skipped); on an
    // unknown or malformed line returns false with `error` naming the line number and
    // quoting its first 80 bytes, control bytes escaped. Events come out sorted by time
    // (stable for equal times).
    bool parse(const std::string& text, std::string& error);
    // Reads a script file; a folder or a file that cannot be opened is an error.
    bool load(const std::string& path, std::string& error);
    const std::vector<Event>& events() const { return _events; }

    // Hands every event due by `now` to the engine's event dispatcher (a click is a down
    // and an up at the same place). Call once per frame.
    void play(double now);
    bool finished() const { return _next >= _events.size(); }

private:
    std::vector<Event> _events;
    size_t _next = 0;
};
