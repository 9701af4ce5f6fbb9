/*
 * Gives a player who is short of coins a visible countdown and a top-up at its end. The play scene
 * reports each new total to coinsChanged, which starts or stops the warning in GameTimer. The
 * timer's ticks come back to updateTimeWaring, which redraws the number and finally pays through
 * updateScoreUI, and that leads into coinsChanged again.
 */
#include "play/LowCoinCountdown.h"

#include "data/GameData.h"
#include "engine/scene/Sprite.h"
#include "play/GameLayer.h"
#include "play/GameTimer.h"
#include "widgets/NumSprite.h"

namespace {

constexpr const char* kWarningBackground = "moneyshort_time_bg.png";
const engine::Vec2 kWarningBgPosition{76, 63};
const engine::Vec2 kWarningNumPosition{70, 82};

}  // namespace

LowCoinCountdown* LowCoinCountdown::create(GameLayer* gameLayer) {
    auto* countdown = new LowCoinCountdown;
    if (!countdown->init(gameLayer)) {
        countdown->release();
        return nullptr;
    }
    countdown->autorelease();
    return countdown;
}

bool LowCoinCountdown::init(GameLayer* gameLayer) {
    _gameLayer = gameLayer;
    return gameLayer != nullptr;
}

void LowCoinCountdown::coinsChanged(int coins) {
    GameTimer* timer = _gameLayer->getGameTimer();
    if (coins <= LOW_COINS) {
        // Without the running test, each further change while short would set the countdown back
        // to 31 seconds.
        if (timer && !timer->isWarningRunning()) {
            timer->startGoldWarning([this](int seconds) { updateTimeWaring(seconds); });
        }
    } else if (_warningNum || (timer && timer->isWarningRunning())) {
        // Also a countdown that has not shown its first number yet: no top-up for a player
        // who is no longer short.
        if (timer) {
            timer->stopGoldWarning();
        }
        removeWarning();
    }
}

void LowCoinCountdown::updateTimeWaring(int seconds) {
    engine::Vec2 position = kWarningNumPosition;
    if (_warningNum) {
        // The new number takes over the place of the one it replaces; only the first uses the
        // fixed position.
        position = _warningNum->getPosition();
        _warningNum->removeFromParent();
        _warningNum = nullptr;
    } else if (!_warningBg) {
        _warningBg = engine::Sprite::createWithSpriteFrameName(kWarningBackground);
        if (_warningBg) {
            _warningBg->setPosition(kWarningBgPosition);
            _gameLayer->addChild(_warningBg);
        }
    }
    _warningNum = NumSprite::create(NumSprite::clockValue(seconds), NUM_TYPE_COUNTDOWN);
    if (_warningNum) {
        _warningNum->setPosition(position);
        _gameLayer->addChild(_warningNum);
    }
    if (seconds < 1) {
        // Must come before the top-up: coinsChanged starts a new countdown only when none is
        // running. With full ticks the numbers go from 30 down to 0, so this is reached on tick
        // 31.
        if (GameTimer* timer = _gameLayer->getGameTimer()) {
            timer->stopGoldWarning();
        }
        // Still short after the top-up: coinsChanged starts the next countdown at once.
        _gameLayer->updateScoreUI(TOP_UP_COINS, true);
        GameData::getInstance()->save();
    }
}

// The cleared pointers tell coinsChanged that nothing is shown and let the next countdown build
// both sprites anew.
void LowCoinCountdown::removeWarning() {
    if (_warningNum) {
        _warningNum->removeFromParent();
        _warningNum = nullptr;
    }
    if (_warningBg) {
        _warningBg->removeFromParent();
        _warningBg = nullptr;
    }
}
