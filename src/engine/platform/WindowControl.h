#pragma once

#include <functional>

namespace engine {

// What the game may ask of the window it runs in: fullscreen on and off, a screenshot of
// the next frame, and whether losing the focus pauses. The desktop platform installs
// itself while it runs; without one (tests, a host that draws for us) a stand-in keeps the
// state asked for, so the settings behave the same everywhere.
class WindowControl {
public:
    // The installed one, else the stand-in.
    static WindowControl* getInstance();
    // nullptr goes back to the stand-in. The caller keeps the object.
    static void setInstance(WindowControl* control);
    // Told after every change of fullscreen, whoever asked for it (a key, the settings).
    static void setFullscreenListener(std::function<void(bool fullscreen)> listener);
    // The stand-in back to windowed, pausing on focus loss, and no listener (tests).
    static void resetStandIn();

    virtual ~WindowControl() = default;
    virtual bool isFullscreen() const = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // Writes the next frame to a new file in the screenshot folder.
    virtual void requestScreenshot() = 0;
    virtual bool isPauseOnFocusLoss() const = 0;
    virtual void setPauseOnFocusLoss(bool pause) = 0;

protected:
    // Implementations call this once the window has changed.
    static void fullscreenChanged(bool fullscreen);
};

}  // namespace engine
