#pragma once

#include <functional>
#include <optional>

struct SDL_Window;
union SDL_Event;

namespace engine {

// Where a window stands and how large it is, in screen points: its outer top-left corner
// (the frame a window manager draws included) and the size of its inside.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The desktop window's fullscreen mode and its place on the screen. Fullscreen covers the
// display the window is on, without changing the display's mode. A window manager does
// that when it is asked; with none (a bare X server), the window is moved and sized over the
// display itself and put back afterwards. While windowed, every move and resize is
// reported, so the next start can open the window where the player left it.
class DesktopWindow {
public:
    using PlacementListener = std::function<void(const WindowPlacement&)>;

    // `window` stays the caller's. A window manager is looked for once, here.
    explicit DesktopWindow(SDL_Window* window);

    bool isFullscreen() const;
    // False (with a log line) when the window refused; true when it is in the mode asked.
    bool setFullscreen(bool fullscreen);
    // Moves and resizes while windowed are reported to `listener`.
    void setPlacementListener(PlacementListener listener) { _listener = std::move(listener); }
    void handleWindowEvent(const SDL_Event& event);
    // The window's placement now (its windowed one while fullscreen).
    WindowPlacement getWindowedPlacement() const;
    bool hasWindowManager() const { return _windowManager; }

    // `wanted` when at least a corner of 64 x 64 points of it lies on a display, else nothing
    // (the display it was on is gone: the caller centres the window).
    static std::optional<WindowPlacement> onSomeDisplay(const WindowPlacement& wanted);
    // True when an X window manager runs (EWMH's check window); true off X11, where the
    // system always manages windows.
    static bool detectWindowManager(SDL_Window* window);

private:
    void report();
    WindowPlacement current() const;

    SDL_Window* _window;
    bool _windowManager = true;
    bool _ownFullscreen = false;        // covering the display ourselves (no manager)
    WindowPlacement _beforeFullscreen;  // where to put the window back
    PlacementListener _listener;
};

}  // namespace engine
