/*
 * Picks a catch-rate factor on each tick and writes it to GameData: a fixed one for a new player,
 * else a table row chosen by coins and sea mode. The same tick shows the hint hand to a poor
 * player and counts the lock that spaces the hints. The hand is a child of the play scene and is
 * found again by its name, so this control keeps no pointer to it. Nothing ticks until startCal
 * has been called.
 */
#include "play/GlobalRateControl.h"

#include <climits>
#include <cstdlib>
#include <iterator>

#include "data/GameData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kTickKey = "GlobalRateControl::tick";
constexpr float kTickSeconds = 1.0f;

// A new player gets this for the first 120 ticks, then the last of them gives the second.
constexpr float kNewPlayerFactor = 1.2f;
constexpr float kNewPlayerLastFactor = 1.0f;
constexpr int kNewPlayerTicks = 119;  // ticks beyond this end the help

// The first row of the sea mode whose coin bound the player's coins exceed gives the factor.
struct FactorRow {
    bool matrixMode;
    int coinsAbove;
    float factor;
};
// The first match wins, so within a mode the bounds must fall from high to low and end with
// INT_MIN. Outside a formation 15000 coins fail the first two bounds and give 0.9; exactly 10000
// is not above 10000 and gives 1.2.
constexpr FactorRow kFactorTable[] = {
    {true, 2999, 0.5f},   {true, INT_MIN, 1.2f}, {false, 30000, 0.7f},   {false, 20000, 0.8f},
    {false, 10000, 0.9f}, {false, 3999, 1.2f},   {false, INT_MIN, 1.4f},
};
constexpr int kHintCoins = 999;  // at most this many coins (outside a formation) shows the hand

constexpr int kHintLockTicks = 59;  // ticks beyond this free the hint again
constexpr int kHintTargets = 4;
const engine::Vec2 kHandOrigin{770, 120};
constexpr float kHandSpacing = 100;  // units between the prop buttons
constexpr int kHandZOrder = 10;
const engine::Vec2 kHandSwing{30, 0};
constexpr float kHandSwingSeconds = 0.4f;
constexpr unsigned int kHandSwings = 30;

}  // namespace

GlobalRateControl* GlobalRateControl::create() {
    auto* control = new GlobalRateControl;
    return engine::finishCreate(control, control->init());
}

void GlobalRateControl::startCal(engine::Node* gameLayer) {
    _gameLayer = gameLayer;
    schedule([this](float dt) { timerCallback(dt); }, kTickSeconds, kTickKey);
}

float GlobalRateControl::getFactorForCoins(int coins, bool matrixMode) {
    for (const FactorRow& row : kFactorTable) {
        if (row.matrixMode == matrixMode && coins > row.coinsAbove) {
            return row.factor;
        }
    }
    return kFactorTable[std::size(kFactorTable) - 1].factor;  // not reached: INT_MIN rows
}

void GlobalRateControl::timerCallback(float) {
    ++_tickCount;
    if (isNewUser()) {
        setGlobalBitrate(kNewPlayerFactor);
        // First true on tick 120, which replaces the 1.2 just set with 1.0; from tick 121 the
        // table decides. The count starts at 0 in each new control.
        if (_tickCount > kNewPlayerTicks) {
            setNewUser(false);
            setGlobalBitrate(kNewPlayerLastFactor);
            engine::log("setNewUser false");
        }
        countHintLock();
        return;
    }
    int coins = getEarnCoin();
    if (_matrixMode) {
        // The hint's lock stands still during a formation.
        setGlobalBitrate(getFactorForCoins(coins, true));
        return;
    }
    setGlobalBitrate(getFactorForCoins(coins, false));
    // Shown before the lock is counted, so the tick that brings the hand is already the first of
    // its 60.
    if (coins <= kHintCoins) {
        showHandle();
    }
    countHintLock();
}

void GlobalRateControl::countHintLock() {
    if (!_hintShown) {
        return;
    }
    ++_hintTicks;
    if (_hintTicks > kHintLockTicks) {
        _hintTicks = 0;
        _hintShown = false;
    }
}

void GlobalRateControl::showHandle() {
    if (_hintShown) {
        return;
    }
    if (!_gameLayer) {
        engine::log("GlobalRateControl::showHandle: no play scene to show the hand on");
        return;
    }
    // Set only once there is a scene to draw on, so a failed attempt does not use up the lock.
    _hintShown = true;
    _hintTicks = 0;
    _hintTarget = static_cast<int>(lrand48() % kHintTargets);

    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("hand.png");
    hand->setFlippedX(true);
    hand->setName(kHandName);
    // Target 2, for example, puts the hand at y = 120 + 2 * 100 = 320.
    hand->setPosition(kHandOrigin + engine::Vec2(0, kHandSpacing * _hintTarget));
    _gameLayer->addChild(hand, kHandZOrder);
    // One swing out and back takes 0.8 s, so 30 of them last 24 s; the hand then removes itself,
    // well before the lock allows another.
    engine::MoveBy* swing = engine::MoveBy::create(kHandSwingSeconds, kHandSwing);
    hand->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(swing, swing->reverse()), kHandSwings),
        engine::RemoveSelf::create()));
}

void GlobalRateControl::hideHandle() {
    if (!_gameLayer) {
        return;
    }
    if (engine::Node* hand = _gameLayer->getChildByName(kHandName)) {
        hand->removeFromParent();
    }
}

// The index of another prop leaves the hand alone. _hintTarget outlives the hand, so a match may
// come when it is already gone; hideHandle then finds no child and does nothing.
void GlobalRateControl::closeHandle(int index) {
    if (index < 0 || index == _hintTarget) {
        hideHandle();
    }
}

bool GlobalRateControl::isNewUser() const {
    return GameData::getInstance()->isNewUser();
}

void GlobalRateControl::setNewUser(bool newUser) {
    GameData::getInstance()->setNewUser(newUser);
}

int GlobalRateControl::getEarnCoin() const {
    return GameData::getInstance()->getGameScore();
}

void GlobalRateControl::setGlobalBitrate(float factor) {
    GameData::getInstance()->setGlobalBitrate(factor);
}
