#pragma once

#include <optional>
#include <string>
#include <vector>

// The player's settings, kept in the settings store beside the record (docs/settings.md):
// the music and effects volumes, fullscreen, auto-fire, pausing when the window loses the
// focus, and where the window was left. Every read goes through here: a value that is
// missing gives its default, and one that is damaged (not a number, the wrong kind, out of
// range) gives its default as well, with one log line naming it, and is written back as the
// default, so the store is whole again. Writes stay in memory until the next flush of the
// store (the record's save, or flush() here when a settings screen closes).
namespace GameSettings {

constexpr const char* kMusicVolume = "musicVolume";            // int 0..100, percent
constexpr const char* kEffectsVolume = "effectsVolume";        // int 0..100, percent
constexpr const char* kFullscreen = "fullscreen";              // bool
constexpr const char* kAutoFire = "autoFire";                  // bool
constexpr const char* kPauseOnFocusLoss = "pauseOnFocusLoss";  // bool
constexpr const char* kWindowX = "windowX";                    // int, screen points
constexpr const char* kWindowY = "windowY";
constexpr const char* kWindowWidth = "windowWidth";
constexpr const char* kWindowHeight = "windowHeight";
// The language setting is data/Language's ("language"); the settings screen shows it too.

constexpr int kDefaultVolume = 100;

int getMusicVolume();
void setMusicVolume(int percent);  // kept within 0..100
int getEffectsVolume();
void setEffectsVolume(int percent);
bool isFullscreen();
void setFullscreen(bool fullscreen);
bool isAutoFire();
void setAutoFire(bool on);
bool isPauseOnFocusLoss();
void setPauseOnFocusLoss(bool pause);

// The window's last place and size (screen points), when all four are stored and sound.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
std::optional<WindowPlace> getWindowPlace();
void setWindowPlace(const WindowPlace& place);

// One setting as it stands: its key, whether it is a switch, and its value (none: not
// stored and without a default, as the window's place before the first move).
struct Entry {
    std::string key;
    bool isSwitch = false;
    std::optional<int> value;  // a switch: 0 or 1
};
// Every setting, in the table's order (the dump lists them).
std::vector<Entry> all();

// Writes the store now; false (logged by the store) when the disk refused.
bool flush();

}  // namespace GameSettings
