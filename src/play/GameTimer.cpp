/*
 * Drives two countdowns from one schedule, set up in init; the start and stop methods only set
 * seconds and flags that tick reads. The reward countdown ends itself at zero. The warning
 * countdown runs on below zero until stopGoldWarning is called.
 */
#include "play/GameTimer.h"

#include "engine/base/Create.h"

#include <algorithm>

GameTimer* GameTimer::create() {
    auto* timer = new GameTimer;
    return engine::finishCreate(timer, timer->init());
}

bool GameTimer::init() {
    if (!Node::init()) {
        return false;
    }
    schedule([this](float dt) { tick(dt); }, 1.0f, "GameTimer::tick");
    return true;
}

void GameTimer::startGoldReWard(float seconds, const Callback& callback) {
    _rewardSeconds = seconds;
    _rewardCallback = callback;
    _rewardRunning = true;
}

// Keeps the call-back of the last startGoldReWard.
void GameTimer::restartGoldReward(float seconds) {
    _rewardSeconds = seconds;
    _rewardRunning = true;
}

void GameTimer::startGoldWarning(const Callback& callback) {
    _warningSeconds = kWarningSeconds;
    _warningCallback = callback;
    _warningRunning = true;
}

void GameTimer::stopGoldWarning() {
    _warningRunning = false;
    _warningSeconds = 0;
}

void GameTimer::tick(float dt) {
    float d = std::min(dt, 1.0f);
    if (_rewardRunning) {
        _rewardSeconds -= d;
        int whole = static_cast<int>(_rewardSeconds);
        // The flag falls before the call-back runs, so a restart made inside it is not undone.
        if (whole <= 0) {
            _rewardRunning = false;
        }
        if (_rewardCallback) {
            Callback callback = _rewardCallback;  // the call-back may restart the countdown
            callback(whole);
        }
    }
    if (_warningRunning) {
        _warningSeconds -= d;
        if (_warningCallback) {
            // The call-back may start a new warning, which overwrites _warningCallback while it
            // runs; hence the copy.
            Callback callback = _warningCallback;
            callback(static_cast<int>(_warningSeconds));
        }
    }
}
