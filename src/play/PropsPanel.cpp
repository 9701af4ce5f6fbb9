/*
 * Spends props from the counts in GameData, keeps their badges current and runs the power gauge. A
 * press on a button goes through useProp, which checks, pays, starts the effect and redraws the
 * badge; the bait is the exception, paid there but made later by setBait. Fly-ins end in
 * removeIcon, which pulses the button and redraws all badges. Power goes from updateMinePower into
 * the stored record and the bar, and a full gauge either starts the super cannon or leaves a timer
 * on the play scene that tries again. Mine has to be set before the gauge works at all.
 */
#include "play/PropsPanel.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "play/FirstRunGuide.h"
#include "play/GameLayer.h"
#include "play/GlobalRateControl.h"
#include "services/Sound.h"
#include "services/UmengLogSupport.h"
#include "weapons/BombBulletManager.h"
#include "weapons/Cannon.h"
#include "weapons/Mine.h"
#include "weapons/PropBait.h"
#include "weapons/PropManager.h"
#include "widgets/NumSprite.h"

using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kButtonSound = "sound_button.ogg";

// Count badges beside the prop buttons, on the root.
constexpr const char* kBadgeBackground = "bg_num.png";
const Vec2 kBadgeOffset(23, 20);
constexpr float kBadgeScale = 0.6f;
constexpr int kBadgeZOrder = 6;

// The fly-in of a prop won or bought: from the middle of the screen to its button.
enum FlyTarget { FLY_TO_BOMB, FLY_TO_ENERGY_BALL, FLY_TO_LASER, FLY_TO_BAIT, FLY_TO_EXCHANGE };
// The source and the type together pick a row, because the same number means different things by
// source: type 8 is the bait when it comes from a prize and the laser when it does not. No pair
// appears twice, so the order of the rows does not matter.
struct FlyIn {
    bool fromPrize;
    int type;
    const char* picture;
    FlyTarget target;
};
constexpr FlyIn kFlyIns[] = {
    {true, 2, "prop_boom.png", FLY_TO_BOMB},
    {true, 6, "prop_sandian.png", FLY_TO_ENERGY_BALL},
    {true, 7, "prop_spread_shot.png", FLY_TO_LASER},
    {true, 8, "prop_foods.png", FLY_TO_BAIT},
    {false, 1, "prop_foods.png", FLY_TO_BAIT},
    {false, 3, "prop_boom.png", FLY_TO_BOMB},
    {false, 8, "prop_spread_shot.png", FLY_TO_LASER},
    {false, 0, "exchange_icon.png", FLY_TO_EXCHANGE},
    {false, 2, "exchange_icon.png", FLY_TO_EXCHANGE},
    {false, 5, "exchange_icon.png", FLY_TO_EXCHANGE},
    {false, 7, "exchange_icon.png", FLY_TO_EXCHANGE},
};
const Vec2 kFlyInStart(480, 270);
constexpr int kFlyInZOrder = 4;
constexpr float kFlyInStartScale = 0.2f;
constexpr float kFlyInGrowTime = 1.0f;  // seconds, to scale 1
constexpr float kFlyInSpin = 1440;      // degrees: four turns
constexpr float kFlyInSpinTime = 0.8f;
constexpr float kFlyInMoveTime = 0.8f;
constexpr float kFlyInWait = 0.4f;
constexpr int kPulseCount = 3;
constexpr float kPulseScale = 1.6f;
constexpr float kPulseHalfTime = 0.2f;   // seconds up, and as long back
constexpr float kPulseRestScale = 1.0f;  // the buttons' size in the layout
constexpr int kPulseTag = 0x50554c;

// A full gauge that cannot start the super cannon yet looks again this often (seconds). The
// timer runs on the play scene, so that it freezes with it.
constexpr const char* kSuperPowerWaitTimer = "superPowerWait";
constexpr float kSuperPowerWaitInterval = 0.05f;

// Whole percent of the gauge; in 64 bits, as a record may hold any power at all.
int gaugePercent(int power, int max) {
    // Multiplying first keeps the precision until the final cut: 150 of 400 gives 15000 / 400 =
    // 37. Dividing first would give 0. A max of zero must be ruled out by the caller, as both
    // callers do.
    return static_cast<int>(static_cast<long long>(power) * 100 / max);
}

}  // namespace

PropsPanel* PropsPanel::create(GameLayer* gameLayer, engine::Node* root,
                               engine::ui::LoadingBar* powerBar) {
    auto* panel = new PropsPanel;
    if (!panel->init(gameLayer, root, powerBar)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

PropsPanel::~PropsPanel() = default;

// Only the play scene is required. Without a root the badges and fly-ins are skipped, and without
// a bar the power still counts but is not shown.
bool PropsPanel::init(GameLayer* gameLayer, engine::Node* root, engine::ui::LoadingBar* powerBar) {
    if (!gameLayer) {
        return false;
    }
    _gameLayer = gameLayer;
    _root = root;
    _powerBar = powerBar;
    return true;
}

// Puts up only the badge's background; the number comes with the next refresh, which takes its
// place from the button kept here. A prop outside the array is ignored.
void PropsPanel::setButton(Prop prop, engine::ui::Button* button) {
    if (prop < 0 || prop >= PROP_COUNT) {
        return;
    }
    _buttons[prop] = button;
    addNumBGIcon(button);
}

engine::ui::Button* PropsPanel::getButton(Prop prop) const {
    return prop >= 0 && prop < PROP_COUNT ? _buttons[prop] : nullptr;
}

void PropsPanel::setMine(Mine* mine) {
    _mine = mine;
}

Mine* PropsPanel::getMine() const {
    return _mine.get();
}

PropBait* PropsPanel::getCurrentBait() const {
    return _currentBait.get();
}

// --- the prop buttons ---

void PropsPanel::useProp(engine::Ref* sender, TouchEventType type) {
    // The press only makes the sound. The prop is used when the touch ends, so a touch that
    // finishes with any other type spends nothing.
    if (type == TouchEventType::BEGAN) {
        Sound::getInstance()->playEffect(kButtonSound, false);
        return;
    }
    // A null sender has to stop here, as it would compare equal to a button that was never set.
    if (type != TouchEventType::ENDED || !sender) {
        return;
    }
    GameData* data = GameData::getInstance();
    Cannon* cannon = _gameLayer->getCannon();
    UmengLogSupport* usage = UmengLogSupport::getInstance();
    // A count below zero (a hand-edited record) holds nothing either.
    if (sender == _buttons[PROP_LASER]) {
        if (data->getLaserCount() <= 0) {
            _gameLayer->refuse("toast.no_laser");
            return;
        }
        if (!cannon || cannon->isSpecailType()) {
            _gameLayer->refuse("toast.special_busy");
            return;
        }
        data->changeLaserFire(-1);
        refreshNumLaser();
        // The same call that a full gauge makes in updateMinePower, but paid with a laser; the
        // stored power is not touched here.
        cannon->changeToSuperPower();
        closeRateHint(GlobalRateControl::HINT_LASER);
        usage->useLaser();
    } else if (sender == _buttons[PROP_BOMB]) {
        if (data->getBombCount() <= 0) {
            _gameLayer->refuse("toast.no_bomb");
            return;
        }
        BombBulletManager* bombs = BombBulletManager::getInstance(_gameLayer);
        // The salvo is checked before the count goes down, so a press while one is running costs
        // no bomb.
        if (!bombs || bombs->isRunning()) {
            _gameLayer->refuse("toast.bomb_running");
            return;
        }
        bombs->runBomb();
        data->changeBomb(-1);
        refreshNumBomb();
        closeRateHint(GlobalRateControl::HINT_BOMB);
        usage->useBomb();
    } else if (sender == _buttons[PROP_ENERGY_BALL]) {
        if (!cannon || cannon->isSpecailType()) {
            _gameLayer->refuse("toast.special_busy");
            return;
        }
        if (data->getEnergyBallCount() <= 0) {
            _gameLayer->refuse("toast.no_energy");
            return;
        }
        cannon->changeToEnergyBall();
        data->changeEnergyBall(-1);
        refreshNumEnergyBall();
        closeRateHint(GlobalRateControl::HINT_ENERGY_BALL);
        usage->useEnergyBall();
    } else if (sender == _buttons[PROP_BAIT]) {
        if (_gameLayer->isMatrixMode()) {
            _gameLayer->refuse("toast.bait_matrix");
            return;
        }
        if (data->getFoodCount() <= 0) {
            _gameLayer->refuse("toast.no_bait");
            return;
        }
        // Two separate states block another bait: one that is paid and waits for its touch, and
        // one already in the water, which PropManager knows about.
        if (_baitPending) {
            _gameLayer->refuse("toast.bait_waiting");
            return;
        }
        if (PropManager::getInstance()->currentBait) {
            _gameLayer->refuse("toast.bait_in_water");
            return;
        }
        // Nothing is dropped yet. The flag carries the paid bait over to setBait, which clears it,
        // and isBaitPending lets the play scene ask for it.
        _baitPending = true;
        data->changeFood(-1);
        refreshNumFood();
        usage->useFoods();
        closeRateHint(GlobalRateControl::HINT_BAIT);
    } else {
        return;
    }
    // Reached only when a prop was used or a bait paid for. Refusals and unknown senders have
    // returned by now, so they do not count as a step of the guide.
    _gameLayer->guideDid(FirstRunGuide::STEP_PROPS);
}

void PropsPanel::closeRateHint(int index) {
    if (GlobalRateControl* control = _gameLayer->getRateControl()) {
        control->closeHandle(index);
    }
}

// --- the bait ---

void PropsPanel::setBait(const Vec2& point) {
    // A bait still in the water is put away first, so the panel tracks one at a time.
    if (_currentBait) {
        updataBaitState(0);
    }
    PropBait* bait = PropBait::create(_gameLayer);
    // Cleared whether or not the bait was made. Left set after a failure, it would make the bait
    // button refuse every later press.
    _baitPending = false;
    if (!bait) {
        engine::log("GameLayer::setBait: the bait could not be made; no bait is dropped");
        return;
    }
    _currentBait = bait;
    bait->show(point);
    // useProp reads this to refuse a second bait while this one is in the water.
    PropManager::getInstance()->currentBait = bait;
}

// Does nothing when there is no bait, so a second call changes nothing. The float is not used;
// setBait passes 0.
void PropsPanel::updataBaitState(float) {
    if (!_currentBait) {
        return;
    }
    PropBait* bait = _currentBait.get();
    // The bait may be ending from its own timer: it stays alive to the end of the frame.
    bait->retain();
    bait->autorelease();
    bait->hide();
    PropManager::forgetBait(bait);
    _currentBait = nullptr;
}

// --- count badges ---

void PropsPanel::refreshBadge(NumSprite*& badge, engine::ui::Button* button, int count) {
    // The number is rebuilt each time, not changed in place. The badge is taken by reference so
    // that the entry in _badges is cleared along with the old sprite and then holds the new one;
    // with no button, no root or a failed create it stays null.
    if (badge) {
        badge->removeFromParent();
        badge = nullptr;
    }
    if (!button || !_root) {
        return;
    }
    // A damaged record can hold a negative count; the button treats it as empty.
    badge = NumSprite::create(std::max(count, 0), NUM_TYPE_PROP);
    if (!badge) {
        return;
    }
    badge->setPosition(button->getPosition() + kBadgeOffset);
    badge->setScale(kBadgeScale);
    _root->addChild(badge, kBadgeZOrder);
}

void PropsPanel::refreshNumFood() {
    refreshBadge(_badges[PROP_BAIT], _buttons[PROP_BAIT], GameData::getInstance()->getFoodCount());
}

void PropsPanel::refreshNumBomb() {
    refreshBadge(_badges[PROP_BOMB], _buttons[PROP_BOMB], GameData::getInstance()->getBombCount());
}

void PropsPanel::refreshNumLaser() {
    refreshBadge(_badges[PROP_LASER], _buttons[PROP_LASER],
                 GameData::getInstance()->getLaserCount());
}

void PropsPanel::refreshNumEnergyBall() {
    refreshBadge(_badges[PROP_ENERGY_BALL], _buttons[PROP_ENERGY_BALL],
                 GameData::getInstance()->getEnergyBallCount());
}

void PropsPanel::refreshProp() {
    refreshNumBomb();
    refreshNumFood();
    refreshNumEnergyBall();
    refreshNumLaser();
}

void PropsPanel::addNumBGIcon(engine::ui::Button* button) {
    if (!button || !_root) {
        return;
    }
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBadgeBackground);
    if (!background) {
        return;
    }
    // The same offset and scale as the number in refreshBadge, so the two line up; a change to one
    // place has to be made in the other.
    background->setPosition(button->getPosition() + kBadgeOffset);
    background->setScale(kBadgeScale);
    _root->addChild(background, kBadgeZOrder);
}

// --- the fly-in ---

void PropsPanel::startPropGetAnim(bool fromPrize, int type) {
    // A prize of type 6 finds the energy ball's row, for example, while type 6 from elsewhere has
    // no row and the method returns without showing or refreshing anything.
    const FlyIn* flyIn = nullptr;
    for (const FlyIn& candidate : kFlyIns) {
        if (candidate.fromPrize == fromPrize && candidate.type == type) {
            flyIn = &candidate;
            break;
        }
    }
    if (!flyIn || !_root) {
        return;
    }
    engine::ui::Button* target = nullptr;
    switch (flyIn->target) {
        case FLY_TO_BOMB:
            target = _buttons[PROP_BOMB];
            break;
        case FLY_TO_ENERGY_BALL:
            target = _buttons[PROP_ENERGY_BALL];
            break;
        case FLY_TO_LASER:
            target = _buttons[PROP_LASER];
            break;
        case FLY_TO_BAIT:
            target = _buttons[PROP_BAIT];
            break;
        case FLY_TO_EXCHANGE:
            target = _btnExchange;
            break;
    }
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(flyIn->picture);
    // With no button to fly to or no picture, the animation is skipped but the badges are still
    // brought up to date, since removeIcon will not run to do it.
    if (!target || !icon) {
        refreshProp();
        return;
    }
    // The steps follow one another: 1.0 to grow, 0.8 to spin, 0.8 to fly and 0.4 to wait, so
    // removeIcon is called 3.0 seconds from now. The button's position is read when the sequence
    // is built, not when the flight begins.
    icon->setPosition(kFlyInStart);
    icon->setScale(kFlyInStartScale);
    _root->addChild(icon, kFlyInZOrder);
    // A spin by, not to: a rotate-to would take the short way round and not turn at all.
    icon->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kFlyInGrowTime, 1.0f),
        engine::RotateBy::create(kFlyInSpinTime, kFlyInSpin),
        engine::EaseSineIn::create(engine::MoveTo::create(kFlyInMoveTime, target->getPosition())),
        engine::DelayTime::create(kFlyInWait),
        engine::CallFunc::create([this, target, icon] { removeIcon(target, icon); })));
}

void PropsPanel::removeIcon(engine::Node* button, engine::Sprite* icon) {
    if (icon) {
        icon->removeFromParent();
    }
    if (button) {
        // A pulse that a second fly-in cuts short starts again from the button's own size.
        button->stopActionByTag(kPulseTag);
        button->setScale(kPulseRestScale);
        // Up and back takes 0.2 + 0.2 seconds, so three pulses last 1.2. Each ends at the rest
        // scale, which leaves the button at its layout size.
        auto* pulse =
            engine::Sequence::create(engine::ScaleTo::create(kPulseHalfTime, kPulseScale),
                                     engine::ScaleTo::create(kPulseHalfTime, kPulseRestScale));
        engine::Action* pulses = engine::Repeat::create(pulse, kPulseCount);
        // The tag belongs on the outer action, the one the button runs, for stopActionByTag above
        // to find it.
        pulses->setTag(kPulseTag);
        button->runAction(pulses);
    }
    refreshProp();
}

// --- the power gauge ---

void PropsPanel::updateMinePower(int value) {
    Cannon* cannon = _gameLayer->getCannon();
    Mine* mine = getMine();
    // Power from fish caught while the super cannon fires is not counted. A missing cannon does
    // not stop the count; it only keeps a full gauge waiting.
    if (!mine || (cannon && cannon->isSuperPowerFire())) {
        return;
    }
    // A full gauge that waits for the cannon takes no more: the overflow would only be
    // banked as a charge that nothing spends.
    if (value > 0 && isSuperPowerWaiting()) {
        return;
    }
    mine->addPower(value);
    // The new total is read back from the stored record, so a value of 0 serves to look at the
    // gauge again without filling it.
    GameData* data = GameData::getInstance();
    const int max = mine->getPowerMax();
    int power = data->getCurrentPower();
    if (power >= max) {
        if (canStartSuperPower()) {
            // The timer is stopped and the emptied gauge saved before the cannon changes, so the
            // saved record no longer holds the power that this shot spends.
            _gameLayer->unschedule(kSuperPowerWaitTimer);
            data->setCurrentPower(0);
            data->save();
            cannon->changeToSuperPower();
            power = 0;
        } else {
            // Another special mode or a changeover runs: the full gauge waits for it.
            power = max;
            waitForSuperPower();
        }
    }
    // With a max of 500 and a power of 620, a free cannon leaves 0 here; a busy one leaves 500,
    // and the 120 above the max are dropped.
    showPowerPercent(power, max);
    data->setCurrentPower(power);
}

// Shared by updateMinePower and the wait timer, so once the timer gets through, the call it makes
// takes the starting branch, provided the gauge is still full.
bool PropsPanel::canStartSuperPower() const {
    Cannon* cannon = _gameLayer->getCannon();
    return cannon && !cannon->isSpecailType() && !cannon->getCannonIsChange();
}

void PropsPanel::waitForSuperPower() {
    _gameLayer->schedule(
        [this](float) {
            if (canStartSuperPower()) {
                _gameLayer->unschedule(kSuperPowerWaitTimer);
                // Zero gets past the check that turns away new power during a wait, and runs the
                // full-gauge test again on the stored power.
                updateMinePower(0);
            }
        },
        kSuperPowerWaitInterval, kSuperPowerWaitTimer);
}

bool PropsPanel::isSuperPowerWaiting() const {
    // The timer itself is the waiting state, so there is no separate flag to keep in step with it.
    return _gameLayer->isScheduled(kSuperPowerWaitTimer);
}

void PropsPanel::showPowerPercent(int power, int max) {
    if (_powerBar && max > 0) {
        _powerBar->setPercent(static_cast<float>(gaugePercent(power, max)));
    }
}

void PropsPanel::fillUIElements() {
    Mine* mine = getMine();
    if (!mine) {
        return;
    }
    const int max = mine->getPowerMax();
    const int power = GameData::getInstance()->getCurrentPower();
    showPowerPercent(power, max);
    // Less than one whole percent needs no more than the display: with a max of 500, a power of 4
    // gives 0 and ends here, while 5 gives 1 and goes on. A gauge stored as full then starts the
    // super cannon or begins the wait.
    if (max > 0 && gaugePercent(power, max) >= 1) {
        updateMinePower(0);
    }
}
