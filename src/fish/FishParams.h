#pragma once

#include "engine/base/Ref.h"

// The fixed parameters of one fish's kind: frame counts and delays, coins, catch rate and
// the time it takes to cross the screen. Each fish owns one.
class FishParams : public engine::Ref {
public:
    // The defaults, then the row of the kind; a kind outside 0..13 keeps only the defaults.
    explicit FishParams(int kind);

    float getActiveFrameDelay() const { return _activeFrameDelay; }  // seconds
    float getDeadFrameDelay() const { return _deadFrameDelay; }      // seconds
    int getActiveFrameCount() const { return _activeFrameCount; }
    int getDeadFrameCount() const { return _deadFrameCount; }
    // Seconds to cross the screen; always whole seconds.
    float getFrameSpeedTime() const { return _frameSpeedTime; }
    void setFrameSpeedTime(int seconds) { _frameSpeedTime = static_cast<float>(seconds); }
    int getCoins() const { return _coins; }
    float getCatchRate() const { return _catchRate; }  // thousandths
    bool hasDeadPic() const { return _deadPic; }

private:
    float _activeFrameDelay = 0.1f;
    float _deadFrameDelay = 0.02f;
    int _activeFrameCount = 0;
    int _deadFrameCount = 0;
    float _frameSpeedTime = 0;
    int _coins = 0;
    float _catchRate = 0;
    bool _deadPic = false;
};
