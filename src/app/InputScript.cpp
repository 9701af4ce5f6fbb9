/*
 * Reads a timed input script and replays it against the game clock. load() reads the file whole
 * and hands the text to parse(), which fills _events with one entry per command line and sorts
 * them by time. play() moves _next through that list and dispatches what has come due, so an event
 * goes out once; a new parse() starts again from the beginning. A line that cannot be read empties
 * the list, which leaves play() nothing to do.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"

namespace {

// The mouse and script touches share one touch id, as a single finger does.
constexpr int kScriptTouchId = 0;
// How much of a bad line an error message quotes.
constexpr size_t kQuotedBytes = 80;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The start of a bad line for an error message: at most kQuotedBytes (never half a UTF-8
// character), control bytes written as \xNN, "..." where it was cut.
std::string quotedStart(const std::string& line) {
    size_t end = std::min(line.size(), kQuotedBytes);
    // A byte of the form 10xxxxxx continues a character, so the cut moves back until it stands
    // before a first byte. With a two-byte character at bytes 79 and 80, end goes from 80 to 79
    // and the whole character is left out.
    while (end < line.size() && end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::string text;
    for (size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7f) {
            // Four characters such as \x1F and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return end < line.size() ? text + "..." : text;
}

}  // namespace

bool InputScript::parse(const std::string& text, std::string& error) {
    _events.clear();
    _next = 0;
    // Editors that save UTF-8 may start the file with a byte-order mark.
    std::istringstream lines(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank lines and comments count too, so the number matches the one an editor shows.
        ++number;
        std::istringstream words(line);
        std::string first;
        // Reading by words treats a carriage return as white space, so files with Windows line
        // ends parse the same.
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        Event e;
        std::string verb;
        char* end = nullptr;
        e.at = std::strtod(first.c_str(), &end);
        // The whole word must be a number: "1.5s" stops strtod at the "s" and fails. strtod also
        // accepts "inf" and "nan", which isfinite turns away. A time with no verb after it fails
        // as well.
        bool ok = *end == '\0' && std::isfinite(e.at) && e.at >= 0 && (words >> verb);
        if (ok && verb == "key") {
            std::string key;
            ok = (words >> key) && (key == "back" || key == "f1");
            e.kind = key == "f1" ? Kind::KeyF1 : Kind::KeyBack;
        } else if (ok) {
            if (verb == "touch-down") {
                e.kind = Kind::TouchDown;
            } else if (verb == "touch-move") {
                e.kind = Kind::TouchMove;
            } else if (verb == "touch-up") {
                e.kind = Kind::TouchUp;
            } else if (verb == "click") {
                e.kind = Kind::Click;
            } else {
                ok = false;
            }
            ok = ok && (words >> e.point.x >> e.point.y) && std::isfinite(e.point.x) &&
                 std::isfinite(e.point.y);
        }
        std::string extra;
        // Left-over words make the line bad: "1 click 10 20 30" is refused.
        if (!ok || (words >> extra)) {
            error = "line " + std::to_string(number) + ": cannot read '" + quotedStart(line) + "'";
            _events.clear();
            return false;
        }
        _events.push_back(e);
    }
    // Stable, so a touch-down and a touch-up written for the same time keep their order in the
    // file.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // On some platforms a folder opens as a stream without an error, so it is ruled out first.
    // Both early returns leave the events of an earlier script as they were.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a script file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

void InputScript::play(double now) {
    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    using engine::TouchPhase;
    // The small margin absorbs rounding in a clock summed from frames: ten steps of 0.1 add up to
    // slightly less than 1, and an event at 1 must still go out in that frame.
    while (_next < _events.size() && _events[_next].at <= now + 1e-9) {
        const Event& e = _events[_next++];
        switch (e.kind) {
            case Kind::TouchDown:
                d->dispatchTouch(TouchPhase::Began, kScriptTouchId, e.point);
                break;
            case Kind::TouchMove:
                d->dispatchTouch(TouchPhase::Moved, kScriptTouchId, e.point);
                break;
            case Kind::TouchUp:
                d->dispatchTouch(TouchPhase::Ended, kScriptTouchId, e.point);
                break;
            case Kind::Click:
                d->dispatchTouch(TouchPhase::Began, kScriptTouchId, e.point);
                d->dispatchTouch(TouchPhase::Ended, kScriptTouchId, e.point);
                break;
            case Kind::KeyBack:
                // Press and release go out in the same frame; a script cannot hold a key down.
                d->dispatchKey(engine::KeyCode::BACK, true);
                d->dispatchKey(engine::KeyCode::BACK, false);
                break;
            case Kind::KeyF1:
                d->dispatchKey(engine::KeyCode::F1, true);
                d->dispatchKey(engine::KeyCode::F1, false);
                break;
        }
    }
}
