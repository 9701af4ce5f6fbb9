/*
 * Switches an SDL window between windowed and fullscreen and tracks its windowed placement. The
 * constructor decides once whether a window manager runs, and setFullscreen takes one of two
 * routes from that answer: SDL's own desktop fullscreen, or moving and sizing the window by hand.
 * Both save the placement first, and getWindowedPlacement returns that copy while fullscreen
 * lasts. Window events pass through report, which drops those from any state but a plain window.
 */
#include "engine/platform/DesktopWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "engine/base/Log.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TIDECATCH_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define TIDECATCH_CHECK_X11_MANAGER 1
#endif

namespace engine {
namespace {

constexpr int kOnScreenMargin = 64;  // points of a window that must stay on a display

#ifdef TIDECATCH_CHECK_X11_MANAGER
// The window id a window's _NET_SUPPORTING_WM_CHECK property names, or 0.
Window supportingWindow(Display* display, Window window) {
    // With True the atom is only looked up, not created; None means that no client of this server
    // has ever used it.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return 0;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        // Xlib hands over format 32 items as longs, whatever their size, which is the width of a
        // Window.
        found = *reinterpret_cast<Window*>(data);
    }
    if (data) {
        XFree(data);
    }
    return found;
}
#endif

}  // namespace

DesktopWindow::DesktopWindow(SDL_Window* window)
    : _window(window), _windowManager(detectWindowManager(window)) {
    if (!_windowManager) {
        log("DesktopWindow: no window manager runs; fullscreen covers the display by itself");
    }
}

bool DesktopWindow::detectWindowManager(SDL_Window* window) {
#ifdef TIDECATCH_CHECK_X11_MANAGER
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller was built with, so it
    // must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        // When the question cannot be asked, a manager is assumed, which leaves fullscreen to SDL.
        return true;
    }
    // A connection of our own for the question: SDL's is left to SDL (its clipboard and
    // event handling expect no one else's requests on it).
    Display* display = XOpenDisplay(XDisplayString(info.info.x11.display));
    if (!display) {
        return true;
    }
    // EWMH: the root names a window of the manager's, and that window names itself.
    Window child = supportingWindow(display, DefaultRootWindow(display));
    bool managed = child != 0 && supportingWindow(display, child) == child;
    XCloseDisplay(display);
    return managed;
#else
    (void)window;
    return true;
#endif
}

bool DesktopWindow::isFullscreen() const {
    // The flag is a mask of two bits; either one set counts as fullscreen.
    return _ownFullscreen ||
           (_window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

bool DesktopWindow::setFullscreen(bool fullscreen) {
    if (!_window) {
        return false;
    }
    if (fullscreen == isFullscreen()) {
        return true;
    }
    if (_windowManager) {
        if (fullscreen) {
            // Read before the switch, while the position and size are still the windowed ones.
            _beforeFullscreen = current();
        }
        if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log("DesktopWindow: cannot switch fullscreen %s (%s)", fullscreen ? "on" : "off",
                SDL_GetError());
            return false;
        }
        return true;
    }
    if (fullscreen) {
        SDL_Rect display;
        // A negative index means SDL could not tell the display; the first one is used then.
        int index = std::max(0, SDL_GetWindowDisplayIndex(_window));
        if (SDL_GetDisplayBounds(index, &display) != 0) {
            log("DesktopWindow: cannot read the display's size (%s); staying in a window",
                SDL_GetError());
            return false;
        }
        // Nothing has been changed up to here, so a failed bounds query leaves the window and the
        // saved placement as they were. The placement must be read before the border goes and the
        // size changes.
        _beforeFullscreen = current();
        // Set before the window is moved, so that the move and resize events that follow are not
        // reported as a place the player chose.
        _ownFullscreen = true;
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, display.x, display.y);
        SDL_SetWindowSize(_window, display.w, display.h);
        SDL_RaiseWindow(_window);
    } else {
        _ownFullscreen = false;
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, _beforeFullscreen.width, _beforeFullscreen.height);
        SDL_SetWindowPosition(_window, _beforeFullscreen.x, _beforeFullscreen.y);
    }
    return true;
}

WindowPlacement DesktopWindow::current() const {
    WindowPlacement p;
    SDL_GetWindowPosition(_window, &p.x, &p.y);
    SDL_GetWindowSize(_window, &p.width, &p.height);
    int top = 0, left = 0;
    // With a left border of 4 and a top border of 30, an inside at (104, 130) gives the corner
    // (100, 100). Where the borders cannot be read, the position is kept as SDL gave it.
    if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) == 0) {
        // The frame's corner: where the window manager puts it back on the next start.
        p.x -= left;
        p.y -= top;
    }
    return p;
}

WindowPlacement DesktopWindow::getWindowedPlacement() const {
    return isFullscreen() ? _beforeFullscreen : current();
}

void DesktopWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            report();
            break;
        default:
            break;
    }
}

void DesktopWindow::report() {
    Uint32 flags = SDL_GetWindowFlags(_window);
    // Only a plain window's place is worth keeping.
    if (!_listener || isFullscreen() ||
        (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
        return;
    }
    _listener(current());
}

std::optional<WindowPlacement> DesktopWindow::onSomeDisplay(const WindowPlacement& wanted) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) {
            continue;
        }
        SDL_Rect window{wanted.x, wanted.y, wanted.width, wanted.height};
        SDL_Rect overlap;
        // Each display is tested by itself; overlaps are not added up. On a 1920 x 1080 display at
        // the origin, an 800 x 600 window at (1856, 0) overlaps by 64 and is accepted, while at
        // (1900, 0) only 20 remain and it is refused.
        if (SDL_IntersectRect(&bounds, &window, &overlap) && overlap.w >= kOnScreenMargin &&
            overlap.h >= kOnScreenMargin) {
            return wanted;
        }
    }
    return std::nullopt;
}

}  // namespace engine
