/*
 * Serves typed getters and setters from one table of keys, kinds, limits and defaults, so a
 * setting follows the same rules in the game and in the list that all() builds. Getters go through
 * read(), which parses the stored text and may itself write to or delete from the store when that
 * text is damaged. Setters go through writeClamped(), which limits the value before storing it.
 * Apart from the constant table nothing is held here: the values live in engine::UserDefault.
 */
#include "data/GameSettings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"

namespace GameSettings {
namespace {

enum class Kind { Switch, Number };

struct Setting {
    const char* key;
    Kind kind;
    int minimum;
    int maximum;
    std::optional<int> defaultValue;  // none: unset until the game writes it
};

// The settings, in the order the dump and docs/settings.md list them.
constexpr int kFarAway = 1000000;  // window positions beyond this are no screen's
// The limits work in both directions: parse() rejects a stored number outside them, while
// writeClamped() moves a new one to the nearest end. For a volume, a stored 150 counts as damaged,
// but setting 150 stores 100.
const Setting kSettings[] = {
    {kMusicVolume, Kind::Number, 0, 100, kDefaultVolume},
    {kEffectsVolume, Kind::Number, 0, 100, kDefaultVolume},
    {kFullscreen, Kind::Switch, 0, 1, 0},
    {kAutoFire, Kind::Switch, 0, 1, 0},
    {kPauseOnFocusLoss, Kind::Switch, 0, 1, 1},
    {kWindowX, Kind::Number, -kFarAway, kFarAway, std::nullopt},
    {kWindowY, Kind::Number, -kFarAway, kFarAway, std::nullopt},
    {kWindowWidth, Kind::Number, 320, 16384, std::nullopt},
    {kWindowHeight, Kind::Number, 180, 16384, std::nullopt},
};

const Setting& settingOf(const char* key) {
    for (const Setting& s : kSettings) {
        if (std::string(s.key) == key) {
            return s;
        }
    }
    // Only the keys above reach here.
    return kSettings[0];
}

// The stored text as the setting's kind, or none when it does not read as one.
std::optional<int> parse(const Setting& s, const std::string& text) {
    if (s.kind == Kind::Switch) {
        if (text == "true" || text == "1") {
            return 1;
        }
        if (text == "false" || text == "0") {
            return 0;
        }
        return std::nullopt;
    }
    char* end = nullptr;
    // strtol() sets errno on overflow but does not clear it on success, hence the reset. Text such
    // as "80x" leaves end at the x, and empty text would otherwise pass as 0. The range is tested
    // while the value is still a long, so the cast to int cannot change it.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || *end != '\0' || value < s.minimum || value > s.maximum) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void write(const Setting& s, int value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (s.kind == Kind::Switch) {
        store->setBoolForKey(s.key, value != 0);
    } else {
        store->setIntegerForKey(s.key, value);
    }
}

// The setting's value: stored and sound, else its default (a damaged one is logged once and
// replaced by the default, or dropped when it has none).
std::optional<int> read(const Setting& s) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->hasKey(s.key)) {
        return s.defaultValue;
    }
    std::string text = store->getStringForKey(s.key);
    // This tests whether a value is present, not whether it is nonzero, so a stored 0 is returned
    // as sound.
    if (std::optional<int> value = parse(s, text)) {
        return value;
    }
    if (s.defaultValue) {
        engine::log("GameSettings: the stored \"%s\" (\"%s\") is not %s; it is %d again", s.key,
                    text.c_str(), s.kind == Kind::Switch ? "on or off" : "in range",
                    *s.defaultValue);
        write(s, *s.defaultValue);
    } else {
        engine::log("GameSettings: the stored \"%s\" (\"%s\") is not in range; it is forgotten",
                    s.key, text.c_str());
        store->deleteValueForKey(s.key);
    }
    return s.defaultValue;
}

// The 0 covers a setting with neither a stored value nor a default. The window keys bypass this
// function, because 0 is a valid position and must stay distinct from unset.
int readNumber(const char* key) {
    return read(settingOf(key)).value_or(0);
}

bool readSwitch(const char* key) {
    return read(settingOf(key)).value_or(0) != 0;
}

void writeClamped(const char* key, int value) {
    const Setting& s = settingOf(key);
    write(s, std::clamp(value, s.minimum, s.maximum));
}

}  // namespace

int getMusicVolume() {
    return readNumber(kMusicVolume);
}
void setMusicVolume(int percent) {
    writeClamped(kMusicVolume, percent);
}
int getEffectsVolume() {
    return readNumber(kEffectsVolume);
}
void setEffectsVolume(int percent) {
    writeClamped(kEffectsVolume, percent);
}
bool isFullscreen() {
    return readSwitch(kFullscreen);
}
void setFullscreen(bool fullscreen) {
    writeClamped(kFullscreen, fullscreen);
}
bool isAutoFire() {
    return readSwitch(kAutoFire);
}
void setAutoFire(bool on) {
    writeClamped(kAutoFire, on);
}
bool isPauseOnFocusLoss() {
    return readSwitch(kPauseOnFocusLoss);
}
void setPauseOnFocusLoss(bool pause) {
    writeClamped(kPauseOnFocusLoss, pause);
}

std::optional<WindowPlace> getWindowPlace() {
    // All four are read before the test, so a single call drops every damaged one. Three sound
    // values without the fourth still give no place.
    std::optional<int> x = read(settingOf(kWindowX));
    std::optional<int> y = read(settingOf(kWindowY));
    std::optional<int> w = read(settingOf(kWindowWidth));
    std::optional<int> h = read(settingOf(kWindowHeight));
    if (!x || !y || !w || !h) {
        return std::nullopt;
    }
    return WindowPlace{*x, *y, *w, *h};
}

void setWindowPlace(const WindowPlace& place) {
    writeClamped(kWindowX, place.x);
    writeClamped(kWindowY, place.y);
    writeClamped(kWindowWidth, place.width);
    writeClamped(kWindowHeight, place.height);
}

std::vector<Entry> all() {
    std::vector<Entry> entries;
    // Listing goes through read(), so it also repairs or drops damaged values on the way.
    for (const Setting& s : kSettings) {
        entries.push_back({s.key, s.kind == Kind::Switch, read(s)});
    }
    return entries;
}

bool flush() {
    return engine::UserDefault::getInstance()->flush();
}

}  // namespace GameSettings
