#pragma once

#include "engine/scene/Node.h"

// Sets, once a second, the global catch-rate factor that every new bullet carries and that
// multiplies a fish's catch chance: poor players catch more easily, rich ones less, a new
// player is helped for the first two minutes, and during a fish formation rich players catch
// much less. A very poor player is also shown a hand pointing at one of the four prop
// buttons. An invisible node of the play scene, made on its first entry and kept.
class GlobalRateControl : public engine::Node {
public:
    // The prop buttons the hint hand can point at (the indices the prop use reports).
    enum HintTarget {
        HINT_LASER = 0,        // "m_pBnEle"
        HINT_ENERGY_BALL = 1,  // "m_pBnMine"
        HINT_BAIT = 2,         // "m_pBnBait"
        HINT_BOMB = 3,         // "m_pBnBomb"
    };
    static constexpr const char* kHandName = "BitrateControl_Hand";

    static GlobalRateControl* create();

    // Remembers the play scene (where the hand goes) and ticks every second from now on.
    void startCal(engine::Node* gameLayer);
    void setMatrixMode(bool matrixMode) { _matrixMode = matrixMode; }
    bool isMatrixMode() const { return _matrixMode; }

    // Removes the hand when index is negative or the prop it points at. Its one-minute lock
    // keeps running.
    void closeHandle(int index);
    void showHandle();
    void hideHandle();

    // The factor for a player who is no longer new, by coins and sea mode.
    static float getFactorForCoins(int coins, bool matrixMode);

    // The player data this control reads and writes.
    bool isNewUser() const;
    void setNewUser(bool newUser);
    int getEarnCoin() const;
    void setGlobalBitrate(float factor);

    int getTickCount() const { return _tickCount; }
    bool isHintShown() const { return _hintShown; }
    int getHintTicks() const { return _hintTicks; }
    int getHintTarget() const { return _hintTarget; }

private:
    GlobalRateControl() = default;

    void timerCallback(float dt);
    // Advances the hint's lock; a new hint may come 60 ticks after the last.
    void countHintLock();

    int _tickCount = 0;
    bool _matrixMode = false;
    bool _hintShown = false;  // locks out a new hint for 60 ticks
    int _hintTicks = 0;
    int _hintTarget = HINT_LASER;
    engine::Node* _gameLayer = nullptr;  // the play scene, which holds this control
};
