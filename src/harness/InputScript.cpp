/*
 * Turns script text into a time-ordered list of input events and replays them into the engine as
 * game time passes. Loading reads the file's bytes and hands them to the parser, which replaces
 * the list and rewinds the cursor `_next`. Each frame's play call then moves that cursor past
 * every event that is due and sends each one to the touch and key dispatcher, the window or the
 * gamepad. Parsing is all or nothing: the first bad line empties the list, so a half-read script
 * cannot run.
 */
#include "harness/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/WindowControl.h"

namespace {

// The mouse and script touches share one touch id, as a single finger does.
constexpr int kScriptTouchId = 0;
// How much of a bad line an error message quotes.
constexpr size_t kQuotedBytes = 80;
// Three bytes long; parse cuts off exactly that many when the text starts with it.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The start of a bad line for an error message: at most kQuotedBytes (never half a UTF-8
// character), control bytes written as \xNN, "..." where it was cut.
std::string quotedStart(const std::string& line) {
    size_t end = std::min(line.size(), kQuotedBytes);
    // line[end] is the first byte left out. If it is a continuation byte, the cut falls inside a
    // character, so step back to its lead byte: with a three-byte character at bytes 79 to 81, end
    // goes from 80 to 79.
    while (end < line.size() && end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::string text;
    for (size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7f) {
            // Four characters such as \x1B and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return end < line.size() ? text + "..." : text;
}

struct KeyName {
    const char* name;
    engine::KeyCode key;
};
constexpr KeyName kKeys[] = {
    {"back", engine::KeyCode::BACK},   {"p", engine::KeyCode::P},
    {"m", engine::KeyCode::M},         {"f1", engine::KeyCode::F1},
    {"f11", engine::KeyCode::F11},     {"f12", engine::KeyCode::F12},
    {"space", engine::KeyCode::SPACE}, {"enter", engine::KeyCode::ENTER},
    {"up", engine::KeyCode::UP},       {"down", engine::KeyCode::DOWN},
    {"left", engine::KeyCode::LEFT},   {"right", engine::KeyCode::RIGHT},
};

// A missing or non-finite number fails the read. The point may be half written by then, so callers
// must check the result before using it.
bool readPoint(std::istringstream& words, engine::Vec2& point) {
    return (words >> point.x >> point.y) && std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

// The match is exact, so "F11" in capitals finds nothing; parse treats NONE as a bad line.
engine::KeyCode InputScript::keyNamed(const std::string& name) {
    for (const KeyName& k : kKeys) {
        if (name == k.name) {
            return k.key;
        }
    }
    return engine::KeyCode::NONE;
}

bool InputScript::parse(const std::string& text, std::string& error) {
    _events.clear();
    _next = 0;
    // Editors that save UTF-8 may start the file with a byte-order mark.
    std::istringstream lines(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and # lines are skipped, so an error names the line number an
        // editor shows.
        ++number;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        Event e;
        std::string verb;
        char* end = nullptr;
        e.at = std::strtod(first.c_str(), &end);
        // strtod stops at the first character it cannot use, so requiring the end of the word
        // rejects "1.5s". It also accepts "nan" and "inf", which would upset the sort and the due
        // test; isfinite keeps them out.
        bool ok = *end == '\0' && std::isfinite(e.at) && e.at >= 0 && (words >> verb);
        Event release;  // the second half of a hold
        bool hasRelease = false;
        if (!ok) {
            // no time, or nothing after it
        } else if (verb == "key") {
            std::string name;
            ok = static_cast<bool>(words >> name);
            e.key = keyNamed(name);
            ok = ok && e.key != engine::KeyCode::NONE;
            // These two go to the window control instead of the key listeners, so they get a kind
            // of their own.
            bool window = e.key == engine::KeyCode::F11 || e.key == engine::KeyCode::F12;
            e.kind = window ? Kind::WindowKey : Kind::Key;
        } else if (verb == "pad") {
            std::string name;
            e.kind = Kind::PadButton;
            ok = (words >> name) && engine::Gamepad::buttonNamed(name, e.button);
        } else if (verb == "pad-stick") {
            e.kind = Kind::PadStick;
            ok =
                readPoint(words, e.point) && std::fabs(e.point.x) <= 1 && std::fabs(e.point.y) <= 1;
        } else if (verb == "hold") {
            double seconds = 0;
            e.kind = Kind::TouchDown;
            ok = readPoint(words, e.point) && (words >> seconds) && std::isfinite(seconds) &&
                 seconds >= 0;
            // Copied once the point is read, so the finger lifts where it went down: `2 hold 100
            // 200 0.5` gives a down at 2 and an up at 2.5.
            release = e;
            release.kind = Kind::TouchUp;
            release.at = e.at + seconds;
            hasRelease = true;
        } else {
            if (verb == "touch-down") {
                e.kind = Kind::TouchDown;
            } else if (verb == "touch-move") {
                e.kind = Kind::TouchMove;
            } else if (verb == "touch-up") {
                e.kind = Kind::TouchUp;
            } else if (verb == "click") {
                e.kind = Kind::Click;
            } else if (verb == "right-click") {
                e.kind = Kind::RightClick;
            } else {
                ok = false;
            }
            ok = ok && readPoint(words, e.point);
        }
        std::string extra;
        // Leftover words make the line bad, so a # remark works only on a line of its own.
        if (!ok || (words >> extra)) {
            error = "line " + std::to_string(number) + ": cannot read '" + quotedStart(line) + "'";
            _events.clear();
            return false;
        }
        _events.push_back(e);
        if (hasRelease) {
            _events.push_back(release);
        }
    }
    // A hold's release is stored right after its press and may lie beyond later lines: a hold at 1
    // for 3 seconds, then a click at 2, is stored as 1, 4, 2 and sorted to 1, 2, 4. Stability
    // keeps the down before the up when a hold lasts 0 seconds.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Tested first because some systems let a folder open as a stream, which would then pass for
    // an empty script. With the error code no exception is thrown; a missing path falls through to
    // the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a script file";
        return false;
    }
    // Binary mode may leave a carriage return at a line's end; the word reads in parse skip it as
    // white space.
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
    // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just
    // under 1, and an event at 1 must still play on that frame.
    while (_next < _events.size() && _events[_next].at <= now + 1e-9) {
        // The cursor moves on before the event is sent, so a nested call to play would not send it
        // twice.
        playOne(_events[_next++]);
    }
}

void InputScript::playOne(const Event& e) {
    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    engine::Gamepad* pad = engine::Gamepad::getInstance();
    using engine::TouchPhase;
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
        case Kind::RightClick:
            d->dispatchSecondaryClick(e.point);
            break;
        case Kind::Key:
            d->dispatchKey(e.key, true);
            d->dispatchKey(e.key, false);
            break;
        case Kind::WindowKey:
            // parse gives this kind to F11 and F12 alone, so the other branch is F12.
            if (e.key == engine::KeyCode::F11) {
                engine::WindowControl::getInstance()->toggleFullscreen();
            } else {
                engine::WindowControl::getInstance()->requestScreenshot();
            }
            break;
        case Kind::PadButton:
            // The script plays as a controller of its own.
            pad->connect(engine::Gamepad::kScriptController);
            pad->press(e.button);
            pad->release(e.button);
            break;
        case Kind::PadStick:
            pad->connect(engine::Gamepad::kScriptController);
            pad->setLeftStick(e.point.x, e.point.y);
            break;
    }
}
