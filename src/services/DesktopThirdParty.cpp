/*
 * Implements the host services with engine facilities: the log, a controller's rumble, the
 * Director and the player record, while the analytics settings are loaded once and then kept.
 */
#include "services/DesktopThirdParty.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Haptics.h"

DesktopThirdParty::DesktopThirdParty(engine::Haptics* haptics)
    : _haptics(haptics ? haptics : engine::Haptics::getInstance()) {}

void DesktopThirdParty::exitGame() {
    engine::log("DesktopThirdParty::exitGame");
    // The record is saved before the loop is told to end, so the save does not depend on anything
    // that runs afterwards.
    GameData::getInstance()->save();
    engine::Director::getInstance()->end();
}

void DesktopThirdParty::showToast(const std::string& text) {
    engine::log("Toast: %s", text.c_str());
    if (_toastPresenter) {
        _toastPresenter(text);
    }
}

void DesktopThirdParty::showVibrate(int milliseconds) {
    _haptics->rumble(milliseconds);
}

std::string DesktopThirdParty::getUmengKey() {
    return settings().appKey;
}

std::string DesktopThirdParty::getUmengChanel() {
    return settings().channel;
}

const AnalyticsSettings& DesktopThirdParty::settings() {
    if (!_settings) {
        _settings = AnalyticsSettings::load();
    }
    return *_settings;
}
