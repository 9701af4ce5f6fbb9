#include "engine/platform/WindowControl.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Keeps what was asked while no window is there.
class StandInWindow : public WindowControl {
public:
    bool isFullscreen() const override { return _fullscreen; }
    void setFullscreen(bool fullscreen) override {
        // Asking for the current state stays silent, so the listener hears only real changes.
        if (fullscreen == _fullscreen) {
            return;
        }
        // Stored before the listener runs, so a listener that calls isFullscreen() already sees
        // the new value.
        _fullscreen = fullscreen;
        fullscreenChanged(fullscreen);
    }
    void requestScreenshot() override {
        log("WindowControl: no window to take a screenshot of; none is written");
    }
    bool isPauseOnFocusLoss() const override { return _pauseOnFocusLoss; }
    void setPauseOnFocusLoss(bool pause) override { _pauseOnFocusLoss = pause; }

    void reset() {
        _fullscreen = false;
        _pauseOnFocusLoss = true;
    }

private:
    bool _fullscreen = false;
    bool _pauseOnFocusLoss = true;
};

StandInWindow g_standIn;
WindowControl* g_installed = nullptr;

std::function<void(bool)>& listener() {
    static std::function<void(bool)> f;
    return f;
}

}  // namespace

WindowControl* WindowControl::getInstance() {
    return g_installed ? g_installed : &g_standIn;
}

void WindowControl::setInstance(WindowControl* control) {
    // Only the pointer is kept, so the owner must pass nullptr before destroying the control.
    g_installed = control;
}

void WindowControl::setFullscreenListener(std::function<void(bool)> f) {
    listener() = std::move(f);
}

void WindowControl::resetStandIn() {
    // This writes the fields directly, so the listener is not told; an installed control stays
    // installed.
    g_standIn.reset();
    listener() = nullptr;
}

void WindowControl::fullscreenChanged(bool fullscreen) {
    // Calling an empty std::function would throw, and having no listener is a normal state.
    if (listener()) {
        listener()(fullscreen);
    }
}

}  // namespace engine
