// Coins, experience and their feedback on the play scene.
#include "data/GameData.h"
#include "data/GameUserExp.h"
#include "data/LevelTitleText.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"
#include "play/GameLayer.h"
#include "play/LowCoinCountdown.h"
#include "play/PopupManager.h"
#include "weapons/Cannon.h"
#include "widgets/CoinList.h"
#include "widgets/GoldControl.h"
#include "widgets/NumSprite.h"
#include "widgets/RollNumGroup.h"

namespace {

constexpr int kGoodZ = 5;
constexpr int kLevelNumZ = 5;

}  // namespace

// Changes the stored coins first and reads the total back, so the counter and the low-coin
// countdown work from what GameData holds, not from a sum made here. The countdown's top-up calls
// this method again from a timer tick. The result is 0 on every path.
int GameLayer::updateScoreUI(int delta, bool flag) {
    GameData* data = GameData::getInstance();
    data->changeScore(delta, flag);
    int coins = data->getGameScore();
    if (RollNumGroup* counter = getRollNumGroup()) {
        counter->setValue(coins);
    }
    // Made once, on the first change after the coin batch exists; later calls find the pointer set
    // and skip this.
    if (!_goldControl && _batchNodeCoin) {
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        _goldControl = GoldControl::create();
        _goldControl->setPosition(visible.width / 7, visible.height / 17);
        _batchNodeCoin->addChild(_goldControl);
    }
    if (_lowCoins) {
        _lowCoins->coinsChanged(coins);
    }
    return 0;
}

LowCoinCountdown* GameLayer::getLowCoinCountdown() const {
    return _lowCoins.get();
}

void GameLayer::syncScoreUI(engine::Ref*) {
    if (RollNumGroup* counter = getRollNumGroup()) {
        counter->setValue(GameData::getInstance()->getGameScore());
    }
}

void GameLayer::addCoinNum(int coins) {
    if (_coinList) {
        _coinList->addCoin(coins);
    }
}

// While _matrixMode is set, which starts 15 seconds before the formation appears, the value is
// dropped, not kept for later.
void GameLayer::updateUIExp(int value) {
    if (_matrixMode) {
        return;
    }
    GameData* data = GameData::getInstance();
    // Outside the normal game type addExp is not reached, so nothing is added, yet the level and
    // the bar below are still refreshed.
    if (data->getGameType() == GAME_TYPE_NORMAL && data->addExp(value)) {
        PopupManager::getInstance()->showPopup(EVENT_LEVEL_UP);
        if (Cannon* cannon = getCannon()) {
            // Has to be read before changeToMaxCannon, since announceCannonUp is given the old
            // type.
            const int before = cannon->getCannonType();
            cannon->changeToMaxCannon();
            announceCannonUp(before);
        }
    }
    refreshExpLevel();
    if (_expName) {
        _expName->setString(LevelTitleText::forLevel(data->getCurLevel()));
    }
    if (_expBar) {
        GameUserExp* next = data->getNextLevelRecord();
        // 30 experience with 120 needed gives 30 * 100 / 120 = 25. The test for a need above 0
        // also keeps the division from a zero divisor.
        float percent = next && next->getExp() > 0
                            ? static_cast<float>(data->getCurExp()) * 100.0f / next->getExp()
                            : 100.0f;  // the top level: a full bar
        _expBar->setPercent(percent);
    }
}

void GameLayer::refreshExpLevel() {
    if (!_expName || !_expBg) {
        return;
    }
    // The number is replaced, not changed: without this removal the old level would stay on the
    // scene under the new one.
    if (_levelNum) {
        _levelNum->removeFromParent();
    }
    _levelNum = NumSprite::create(GameData::getInstance()->getCurLevel(), NUM_TYPE_LEVEL);
    _levelNum->setPosition(_expBg->getPosition() + engine::Vec2(-81, 4));
    _root->addChild(_levelNum, kLevelNumZ);
}

void GameLayer::sayGood() {
    hideGood();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _goodPopup = engine::Sprite::createWithSpriteFrameName("popup_bg.png");
    _goodPopup->setPosition(visible.width / 2, visible.height / 2);
    _goodPopup->setScale(0.5f);
    engine::Sprite* good = engine::Sprite::createWithSpriteFrameName("goodjob.png");
    engine::Size size = _goodPopup->getContentSize();
    good->setPosition(size.width / 2, size.height / 2);
    _goodPopup->addChild(good);
    _root->addChild(_goodPopup, kGoodZ);
    // The scale goes from 0.5 to 1.0 in 0.3 s, holds for 0.5 s and returns to 0.5 in 0.3 s, so the
    // popup is gone after 1.1 s.
    _goodPopup->runAction(engine::Sequence::create(
        engine::ScaleBy::create(0.3f, 2.0f), engine::DelayTime::create(0.5f),
        engine::ScaleBy::create(0.3f, 0.5f), engine::CallFunc::create([this] { hideGood(); })));
}

// Clearing the pointer makes a repeated call harmless: sayGood calls this before each new popup,
// and the popup's own sequence calls it at the end.
void GameLayer::hideGood() {
    if (!_goodPopup) {
        return;
    }
    _goodPopup->removeAllChildren();
    _goodPopup->removeFromParent();
    _goodPopup = nullptr;
}
