/*
 * Runs the day's five free-coin levels: wait out a countdown, collect the coins, go on to the next
 * and longer wait. loadTimeLv restores or restarts the day and draws the stars, then
 * startRewardCountdown has the game timer report the seconds left to updateTime. At zero the
 * collect label, the spinning button and the hand appear, and goFreeGolden leads through getGold
 * and addFreeGold to gotoNextTimeLv, which starts the next countdown or closes the day. Level,
 * time, status and coins are kept in GameData; the panel and its pictures may be missing without
 * stopping the count.
 */
#include "play/TimedLevelPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/GameData.h"
#include "data/TextTable.h"
#include "dialogs/GameAwardLayer.h"
#include "dialogs/GameDialogLayer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "play/GameLayer.h"
#include "play/GameTimer.h"
#include "services/DataStatistics.h"
#include "widgets/NumSprite.h"

using engine::Vec2;

namespace {

struct TimeLevel {
    int seconds;  // countdown
    int coins;
};
constexpr TimeLevel kTimeLevels[TimedLevelPanel::TIME_LEVEL_COUNT] = {
    {120, 200}, {300, 500}, {600, 800}, {1800, 1000}, {3000, 2000},
};

constexpr const char* kStarOpen = "xing1.png";
constexpr const char* kStarDone = "xing2.png";
constexpr const char* kCollectLabel = "lingqujinbi.png";
constexpr const char* kHand = "hand.png";
constexpr float kStarOffsetX = -17;   // design units
constexpr float kStarDrop = 0.4f;     // of the timer sprite's height, below its centre
constexpr int kSpinTag = 0x5350494e;  // the collect button's spin
constexpr float kSpinSeconds = 1.0f;  // a full turn
constexpr float kHandSeconds = 0.5f;  // each way
const Vec2 kHandSwing(-30, 0);        // design units
constexpr int kDialogZOrder = 11;
constexpr float kAwardHoldSeconds = 2.5f;

constexpr int STATUS_TIME_UP = 0;
constexpr int STATUS_COUNTING = 1;

}  // namespace

TimedLevelPanel* TimedLevelPanel::create(GameLayer* gameLayer, engine::Node* panel,
                                         engine::ui::Button* light, engine::Sprite* timerSprite) {
    auto* timed = new TimedLevelPanel;
    if (!timed->init(gameLayer, panel, light, timerSprite)) {
        timed->release();
        return nullptr;
    }
    timed->autorelease();
    return timed;
}

TimedLevelPanel::~TimedLevelPanel() = default;

bool TimedLevelPanel::init(GameLayer* gameLayer, engine::Node* panel, engine::ui::Button* light,
                           engine::Sprite* timerSprite) {
    // Only the game layer is required, for its timer and the payment; panel, button and timer
    // sprite may be null and are checked where they are used.
    if (!gameLayer) {
        return false;
    }
    _gameLayer = gameLayer;
    _panel = panel;
    _btnLight = light;
    _goldTimerSprite = timerSprite;
    return true;
}

int TimedLevelPanel::getTimeByLv(int index) {
    if (index < 0 || index >= TIME_LEVEL_COUNT) {
        return 0;
    }
    // Looking up a level also stores its coins as the amount getGold will read and pay, so call
    // this for the level being entered, not just to ask for a duration. An index outside 0 to 4
    // gives 0 and leaves the stored amount alone.
    GameData::getInstance()->saveCurTimeLvMoney(kTimeLevels[index].coins);
    return kTimeLevels[index].seconds;
}

engine::Sprite* TimedLevelPanel::getTimeLevelStar(int index) const {
    return index >= 0 && index < TIME_LEVEL_COUNT ? _timeLevelStars[index].get() : nullptr;
}

void TimedLevelPanel::loadTimeLv() {
    GameData* data = GameData::getInstance();
    // The day's stage and its countdown are saved together.
    GameData::SaveBatch batch;
    const int today = std::atoi(getcurrTime().c_str());
    int index = 0;
    float left = 0;
    // Any other stamp, also one from the future (the clock was set back), is a new day.
    if (today == data->readTimeLvTime()) {
        index = data->readCurTimeLv();
        left = data->readCurTimeLvTime();
        if (index < 0 || index >= TIME_LEVEL_COUNT) {
            engine::log("GameLayer: the stored timed level %d is out of range; level %d is used",
                        index, std::clamp(index, 0, TIME_LEVEL_COUNT - 1));
            index = std::clamp(index, 0, TIME_LEVEL_COUNT - 1);
            data->saveCurTimeLv(index);
        }
        // Restores the level's coins and keeps the seconds within its countdown, should the
        // record have been edited.
        const int full = getTimeByLv(index);
        // Written as a negated range so that a NaN fails it too, and then becomes 0. At level 1,
        // with 300 seconds, a stored 400 becomes 300 and a stored -5 becomes 0.
        if (!(left >= 0 && left <= full)) {
            engine::log("GameLayer: the stored timed-level time %g is out of range; %d is used",
                        left, left > full ? full : 0);
            left = left > full ? full : 0;
            data->saveCurTimeLvTime(left);
        }
        // Whole seconds from here on: 0.4 left becomes 0 and so counts as time up.
        left = std::floor(left);
    } else {
        data->saveTimeLvIsComplete(false);
        data->saveTimeLvTime(today);
        left = static_cast<float>(getTimeByLv(0));
        data->saveCurTimeLv(0);
        data->saveCurTimeLvTime(left);
    }
    _timeLevelIndex = index;
    _timeLeft = static_cast<int>(left);
    // The status is worked out from the time left, not read back, so the two agree after a load.
    const int status = _timeLeft > 0 ? STATUS_COUNTING : STATUS_TIME_UP;
    data->saveCurTimeLvStatus(status);
    const bool complete = data->readTimeLvIsCommplete();

    if (_panel && _goldTimerSprite) {
        const Vec2 timer = _goldTimerSprite->getPosition();
        const float timerHeight = _goldTimerSprite->getContentSize().height;
        float width = 0;
        for (int i = 0; i < TIME_LEVEL_COUNT; ++i) {
            // Levels below the current one have been collected; the current one is drawn as done
            // if its time is already up. At level 2 with 10 seconds left, stars 0 and 1 are done.
            const bool done = i < index || (i == index && _timeLeft == 0);
            engine::Sprite* star =
                engine::Sprite::createWithSpriteFrameName(done ? kStarDone : kStarOpen);
            if (!star) {
                continue;
            }
            if (i == 0) {
                width = star->getContentSize().width;
            }
            star->setAnchorPoint(Vec2(0.5f, 1));
            // Counting from i - 1 puts star 1 at the timer's x, shifted by -17, star 0 a width to
            // its left and star 4 three widths to its right. The top anchor makes y the upper edge
            // of the star.
            star->setPosition(timer.x + (i - 1) * width + kStarOffsetX,
                              timer.y - kStarDrop * timerHeight);
            _panel->addChild(star);
            _timeLevelStars[i] = star;
        }
        updateFreeGoldShow(NumSprite::clockValue(_timeLeft));
    } else {
        engine::log("GameLayer: the free-coins panel is missing; the timed levels run unseen");
    }
    if (!complete && _timeLeft == 0) {
        // updateFreeGoldShow may have started the spin already, and spinLightButton ignores a
        // second request; without a panel this call is the one that starts it.
        spinLightButton();
        showHandle(0);
    }
    if (complete || status != STATUS_COUNTING) {
        return;
    }
    startRewardCountdown(left);
}

void TimedLevelPanel::startRewardCountdown(float seconds) {
    if (GameTimer* timer = _gameLayer->getGameTimer()) {
        timer->startGoldReWard(seconds, [this](int left) { updateTime(left); });
    }
}

void TimedLevelPanel::updateTime(int seconds) {
    seconds = std::max(seconds, 0);
    _timeLeft = seconds;
    GameData* data = GameData::getInstance();
    // A crash costs at most a couple of seconds of the wait, not a write every second.
    data->noteCurTimeLvTime(static_cast<float>(seconds));
    updateFreeGoldShow(NumSprite::clockValue(seconds));
    if (seconds == 0) {
        data->saveCurTimeLvStatus(STATUS_TIME_UP);
        showHandle(0);
    }
}

Vec2 TimedLevelPanel::freeGoldShowPosition() const {
    // Under the last star, on the timer sprite's line.
    const engine::Sprite* last = _timeLevelStars[TIME_LEVEL_COUNT - 1].get();
    Vec2 position = _goldTimerSprite ? _goldTimerSprite->getPosition() : Vec2(0, 0);
    if (last) {
        // The star hangs from its top edge, so taking off its height gives its lower edge: top 100
        // and height 30 give 70. Without a last star the timer sprite's own y is used.
        position.y = last->getPosition().y - last->getContentSize().height;
    }
    return position;
}

void TimedLevelPanel::updateFreeGoldShow(int value) {
    if (!_panel) {
        return;
    }
    Vec2 position = freeGoldShowPosition();
    // Number and label share one spot. The one being replaced hands on its position, so the
    // display stays put when the seconds change or one gives way to the other.
    if (value != 0) {
        if (_collectLabel) {
            position = _collectLabel->getPosition();
            _collectLabel->removeFromParent();
            _collectLabel = nullptr;
        }
        if (_freeGoldNum) {
            position = _freeGoldNum->getPosition();
            _freeGoldNum->removeFromParent();
            _freeGoldNum = nullptr;
        }
        _freeGoldNum = NumSprite::create(value, NUM_TYPE_CLOCK);
        if (_freeGoldNum) {
            _freeGoldNum->setAnchorPoint(Vec2(0.5f, 1));
            _freeGoldNum->setPosition(position);
            _panel->addChild(_freeGoldNum);
        }
        return;
    }
    if (_freeGoldNum) {
        position = _freeGoldNum->getPosition();
        _freeGoldNum->removeFromParent();
        _freeGoldNum = nullptr;
    }
    if (!_collectLabel) {
        _collectLabel = engine::Sprite::createWithSpriteFrameName(kCollectLabel);
        if (_collectLabel) {
            _collectLabel->setAnchorPoint(Vec2(0.5f, 1));
            _collectLabel->setPosition(position);
            _panel->addChild(_collectLabel);
        }
    }
    if (!GameData::getInstance()->readTimeLvIsCommplete()) {
        spinLightButton();
    }
}

void TimedLevelPanel::spinLightButton() {
    // One spin at a time: a second would double its speed.
    if (!_btnLight || _btnLight->getActionByTag(kSpinTag)) {
        return;
    }
    engine::Action* spin =
        engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, 360));
    spin->setTag(kSpinTag);
    _btnLight->runAction(spin);
}

void TimedLevelPanel::showHandle(int) {
    if (!_panel || !_goldTimerSprite || _panel->getChildByTag(HAND_TAG)) {
        return;
    }
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName(kHand);
    if (!hand) {
        return;
    }
    hand->setTag(HAND_TAG);
    hand->setPosition(_goldTimerSprite->getPosition() +
                      Vec2(_goldTimerSprite->getContentSize().width, 0));
    _panel->addChild(hand);
    // The second move undoes the first, 30 left and 30 back, so the hand does not drift however
    // long it repeats.
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kHandSeconds, kHandSwing),
                                 engine::MoveBy::create(kHandSeconds, Vec2(0, 0) - kHandSwing))));
}

// --- the collection ---

void TimedLevelPanel::goFreeGolden() {
    GameData* data = GameData::getInstance();
    if (_collecting) {
        return;
    }
    // Asked before the status, because the last level leaves the status at time up as well;
    // without this check a finished day could be collected again.
    if (data->readTimeLvIsCommplete()) {
        _gameLayer->refuse("toast.timed_done");
        return;
    }
    if (data->readCurTimeLvStatus() != STATUS_TIME_UP) {
        char left[16];
        // 125 seconds read 2:05; the longest wait, 3000 seconds, reads 50:00, well within the 16
        // characters.
        std::snprintf(left, sizeof left, "%d:%02d", std::max(_timeLeft, 0) / 60,
                      std::max(_timeLeft, 0) % 60);
        _gameLayer->refuse("toast.timed_wait", {left});
        return;
    }
    if (_panel) {
        _panel->removeChildByTag(HAND_TAG);
    }
    if (_btnLight) {
        // Stays disabled until gotoNextTimeLv turns it on again, after the payment.
        _btnLight->setEnabled(false);
    }
    startBtnAction();
}

void TimedLevelPanel::startBtnAction() {
    if (_btnLight) {
        // Ends the spin. The tagged action goes with it, so spinLightButton can start a new one
        // for the next level.
        _btnLight->stopAllActions();
    }
    getGold();
}

void TimedLevelPanel::getGold() {
    // Read once and captured by value: the text, the statistics and the payment use the same
    // amount, even though gotoNextTimeLv stores the next level's coins later.
    const int coins = GameData::getInstance()->readCurTimeLvMoney();
    const std::string text = trf("timed.coins", {std::to_string(coins)});
    DataStatistics::umengEvent("FreeCoins", {{"Nums", std::to_string(coins)}});
    // Blocks goFreeGolden while the message is open; the callback and the fallback below both
    // clear it before paying.
    _collecting = true;
    GameDialogLayer* dialog = GameDialogLayer::create(
        GameDialogLayer::DIALOG_MESSAGE, "free golden", text, [this, coins](int result) {
            _collecting = false;
            addFreeGold(result, coins);
        });
    engine::Node* root = _gameLayer->getRoot();
    if (!dialog || !root) {
        // The coins are the player's all the same.
        engine::log("GameLayer: the free-coins message cannot be shown; the coins are paid");
        _collecting = false;
        addFreeGold(GameDialogLayer::RESULT_CLOSED, coins);
        return;
    }
    root->addChild(dialog, kDialogZOrder);
}

void TimedLevelPanel::addFreeGold(int, int coins) {
    // Paid together with the move to the next level, not when the award has shown itself:
    // a player who leaves during the award keeps the coins. Both reach the disk in one
    // write, so that a crash can neither take the coins nor give the stage twice.
    GameData::SaveBatch batch;
    if (coins > 0) {
        _gameLayer->updateScoreUI(coins, false);
    }
    if (engine::Node* award =
            GameAwardLayer::scene(IPopupResult::POPUP_COINS, nullptr, coins, kAwardHoldSeconds)) {
        _gameLayer->addChild(award);
    }
    // Moving on does not depend on the award: if it cannot be made, the level advances just the
    // same.
    gotoNextTimeLv();
}

void TimedLevelPanel::gotoNextTimeLv() {
    GameData* data = GameData::getInstance();
    GameData::SaveBatch batch;
    if (_btnLight) {
        _btnLight->setEnabled(true);
    }
    if (_timeLevelIndex >= TIME_LEVEL_COUNT - 1) {
        data->saveCurTimeLvStatus(STATUS_TIME_UP);
        if (data->readTimeLvIsCommplete()) {
            return;
        }
        // Saved before updateFreeGoldShow(0) below, which starts the button's spin unless the day
        // is complete.
        data->saveTimeLvIsComplete(true);
        if (engine::Sprite* star = getTimeLevelStar(_timeLevelIndex)) {
            star->setSpriteFrame(kStarDone);
        }
        if (GameTimer* timer = _gameLayer->getGameTimer()) {
            timer->pauseGoldReward();
        }
        _timeLeft = 0;
        data->saveCurTimeLvTime(0);
        updateFreeGoldShow(0);
        return;
    }
    // Marks the level just collected, so it has to come before the index moves on.
    if (engine::Sprite* star = getTimeLevelStar(_timeLevelIndex)) {
        star->setSpriteFrame(kStarDone);
    }
    ++_timeLevelIndex;
    // From level 1 this goes to level 2: 600 seconds to wait, and getTimeByLv stores its 800 coins
    // for the next collection.
    _timeLeft = getTimeByLv(_timeLevelIndex);
    data->saveCurTimeLv(_timeLevelIndex);
    data->saveCurTimeLvTime(static_cast<float>(_timeLeft));
    data->saveCurTimeLvStatus(STATUS_COUNTING);
    updateFreeGoldShow(NumSprite::clockValue(_timeLeft));
    startRewardCountdown(static_cast<float>(_timeLeft));
}
