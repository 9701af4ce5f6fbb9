#pragma once

#include <string>

#include "services/DesktopThirdParty.h"

// The host services of the web page: a toast is an HTML message over the canvas and
// vibration is the browser's (navigator.vibrate, on phones that have it); the analytics key
// and channel and leaving the game are the desktop's (leaving saves and ends the game, and
// the page then offers to play again). The web's entry point installs it as the platform
// object before the game starts.
class WebThirdParty : public DesktopThirdParty {
public:
    void showToast(const std::string& text) override;
    void showVibrate(int milliseconds) override;
};
