// Aiming and firing: touches in the sea turn the cannon and fire; the level buttons.
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/ui/Widget.h"
#include "play/FirstRunGuide.h"
#include "play/GameLayer.h"
#include "play/PlayControls.h"
#include "services/Sound.h"
#include "weapons/Cannon.h"
#include "weapons/CannonType.h"

namespace {

constexpr int kMinCoinsToShoot = 20;  // a touch needs more than 19 coins
constexpr int kMaxLevelSteps = 9;     // the affordable-level loop never needs more

// The sound of a shot fired by a moving touch, by the cannon's type after the shot.
const char* shotSound(int cannonType) {
    if (cannonType == CANNON_TYPE_SUPER) {
        return "Laser.mp3";
    }
    if (cannonType == CANNON_TYPE_ENERGY_BALL) {
        return "Silo3.mp3";
    }
    return GameLayer::isLevel2Voice(cannonType) ? "Silo2.mp3" : "Silo1.mp3";
}

}  // namespace

bool GameLayer::isLevel2Voice(int cannonType) {
    return cannonType == 6 || cannonType == 7;
}

void GameLayer::lowerToAffordableLevel() {
    Cannon* cannon = getCannon();
    GameData* data = GameData::getInstance();
    if (!cannon || data->getGameScore() < kMinCoinsToShoot) {
        return;
    }
    // Level 0 costs 20, so the loop stops there at the latest; special types cost 0.
    for (int step = 0; step < kMaxLevelSteps && data->getGameScore() < cannon->getShootCoin() &&
                       cannon->getShootCoin() >= kMinCoinsToShoot;
         ++step) {
        reduceCannonSize(nullptr, engine::ui::TouchEventType::BEGAN);
    }
}

bool GameLayer::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 location = touch->getLocation();
    if (touch->isSecondary()) {
        return _playControls && _playControls->secondaryClick(location);
    }
    _touchAccepted = false;
    // The strip with the cannon and its buttons takes no shots.
    if (location.y < engine::Director::getInstance()->getWinSize().height / 10) {
        refuse("toast.bottom_strip");
        return false;
    }
    if (isBaitPending()) {
        setBait(location);
        return false;
    }
    _touchAccepted = true;
    if (GameData::getInstance()->getGameScore() < kMinCoinsToShoot) {
        refuse("toast.low_coins");
        return false;
    }
    lowerToAffordableLevel();
    Cannon* cannon = getCannon();
    // A locked fish takes the shot wherever the touch is.
    if (cannon &&
        cannon->rotationAndFire(_playControls ? _playControls->aimFor(location) : location)) {
        chargeShot(cannon->getShootCoin());
    }
    if (_playControls) {
        _playControls->touchClaimed(location);
    }
    return true;
}

void GameLayer::onTouchMoved(engine::Touch* touch) {
    if (!_touchAccepted) {
        return;
    }
    lowerToAffordableLevel();
    engine::Vec2 location = touch->getLocation();
    if (_playControls) {
        _playControls->touchMoved(location);
    }
    Cannon* cannon = getCannon();
    if (cannon &&
        cannon->rotationAndFire(_playControls ? _playControls->aimFor(location) : location)) {
        chargeShot(cannon->getShootCoin());
        Sound::getInstance()->playEffect(shotSound(cannon->getCannonType()), false);
    }
}

// Nothing to do for the shot itself; the held fire (auto-fire, the long press) ends.
void GameLayer::onTouchEnded(engine::Touch*) {
    if (_playControls) {
        _playControls->touchEnded();
    }
}

void GameLayer::onTouchCancelled(engine::Touch*) {
    if (_playControls) {
        _playControls->touchEnded();
    }
}

void GameLayer::addCannonSize(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::BEGAN) {
        return;
    }
    Sound::getInstance()->playEffect("sound_button.ogg", false);
    if (Cannon* cannon = getCannon()) {
        answerLevelButton(sender, cannon->getCannonType(), cannon->incCannonScore());
    }
    GameData::getInstance()->save();
}

void GameLayer::reduceCannonSize(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::BEGAN) {
        return;
    }
    Sound::getInstance()->playEffect("sound_button.ogg", false);
    if (Cannon* cannon = getCannon()) {
        answerLevelButton(sender, cannon->getCannonType(), cannon->decCannonScore());
    }
    GameData::getInstance()->save();
}

void GameLayer::answerLevelButton(engine::Ref* sender, int before, bool accepted) {
    // The lowering before a shot presses no button and needs no answer.
    if (!sender) {
        return;
    }
    Cannon* cannon = getCannon();
    guideDid(FirstRunGuide::STEP_CANNON);
    if (!accepted) {
        refuse("toast.cannon_locked");
    } else if (cannon && cannon->getCannonType() == before) {
        refuse("toast.cannon_max");  // level 1 allows the first cannon only
    }
}

void GameLayer::chargeShot(int price) {
    guideDid(FirstRunGuide::STEP_FIRE);
    const int before = GameData::getInstance()->getGameScore();
    updateScoreUI(-price, false);
    ++_tally.shots;
    _tally.coinsSpent += before - GameData::getInstance()->getGameScore();
}
