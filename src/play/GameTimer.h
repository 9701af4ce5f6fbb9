#pragma once

#include <functional>

#include "engine/scene/Node.h"

// The play scene's one-second ticker with two independent countdowns: the timed level's
// reward countdown and the low-coin warning countdown. Each calls its call-back with the
// whole seconds left on every tick. A child of the play scene; it draws nothing.
class GameTimer : public engine::Node {
public:
    using Callback = std::function<void(int seconds)>;
    // seconds; the low-coin countdown always starts from this
    static constexpr float kWarningSeconds = 31;

    static GameTimer* create();
    bool init() override;

    void startGoldReWard(float seconds, const Callback& callback);
    void pauseGoldReward() { _rewardRunning = false; }
    void restartGoldReward(float seconds);
    bool isRewardRunning() const { return _rewardRunning; }

    void startGoldWarning(const Callback& callback);
    void stopGoldWarning();
    bool isWarningRunning() const { return _warningRunning; }
    float getWarningSeconds() const { return _warningSeconds; }

    // One tick; a tick of more than a second (a busy frame) counts as one second.
    void tick(float dt);

private:
    GameTimer() = default;

    bool _rewardRunning = false;
    float _rewardSeconds = 0;
    Callback _rewardCallback;
    bool _warningRunning = false;
    float _warningSeconds = 0;
    Callback _warningCallback;
};
