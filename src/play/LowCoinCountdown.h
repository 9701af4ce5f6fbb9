#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Sprite;
}

class GameLayer;
class NumSprite;

// The low-coin countdown: while the player holds LOW_COINS coins or fewer, a 31 s countdown
// shows in the bottom-left corner of the play scene and tops the coins up by TOP_UP_COINS
// when it ends; it starts again while the player is still short. The play scene owns it and
// tells it of every change of the coins; the countdown ticks in the play scene's game timer.
class LowCoinCountdown : public engine::Ref {
public:
    static constexpr int LOW_COINS = 199;  // at or below this the countdown runs
    static constexpr int TOP_UP_COINS = 40;

    static LowCoinCountdown* create(GameLayer* gameLayer);

    // The player now holds `coins`: starts the countdown when short, or stops and hides it.
    void coinsChanged(int coins);
    // The countdown's call-back: shows the seconds and tops up at zero.
    void updateTimeWaring(int seconds);
    // Removes the number and its background.
    void removeWarning();

    NumSprite* getWarningNumber() const { return _warningNum; }
    engine::Sprite* getWarningBackground() const { return _warningBg; }

private:
    LowCoinCountdown() = default;
    ~LowCoinCountdown() override = default;
    bool init(GameLayer* gameLayer);

    GameLayer* _gameLayer = nullptr;       // the owner; the number and background are its children
    NumSprite* _warningNum = nullptr;      // the seconds left, minutes x 100 + seconds
    engine::Sprite* _warningBg = nullptr;  // "moneyshort_time_bg.png"
};
