#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/AnalyticsSettings.h"
#include "services/IPlatformBridge.h"

namespace engine {
class Haptics;
}

// The desktop's host services. A toast is logged and handed to the presenter the
// application installs (which draws it on screen); vibration rumbles a connected game
// controller, if any; exiting saves the player record and ends the Director's loop. The
// analytics key and channel are the settings of AnalyticsSettings, read on first use.
class DesktopThirdParty : public IPlatformBridge {
public:
    using ToastPresenter = std::function<void(const std::string&)>;

    // With no haptics given, the engine's controller rumble is used.
    explicit DesktopThirdParty(engine::Haptics* haptics = nullptr);

    void exitGame() override;
    void showToast(const std::string& text) override;
    void showVibrate(int milliseconds) override;

    // The analytics application key (24 characters) and channel name.
    std::string getUmengKey() override;
    std::string getUmengChanel() override;

    // Draws a toast on screen; without one, toasts only reach the log.
    void setToastPresenter(ToastPresenter presenter) { _toastPresenter = std::move(presenter); }

private:
    const AnalyticsSettings& settings();

    engine::Haptics* _haptics;
    ToastPresenter _toastPresenter;
    std::optional<AnalyticsSettings> _settings;  // read on first use
};
