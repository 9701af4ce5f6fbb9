#include "bonus/LoginLayer.h"

#include <cstdio>
#include <string>

#include "bonus/IBonusScene.h"
#include "data/GameData.h"
#include "dialogs/ButtonPress.h"
#include "dialogs/GameAwardLayer.h"
#include "dialogs/LayoutNode.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "services/DataStatistics.h"
#include "services/Sound.h"

using engine::ui::TouchEventType;

namespace {

constexpr const char* kClaimButton = "Button_get";
constexpr const char* kCloseButton = "button_close";
constexpr const char* kDayCardFormat = "CommonIconBg_%d";  // with the day index 0..6
constexpr const char* kClaimedFrame = "getBg.png";
constexpr const char* kUsageEvent = "loginTimes";

// What a day of the streak pays.
enum class RewardKind { Coins, Baits, EnergyBalls, Bombs, Lasers };
struct DayReward {
    RewardKind kind;
    int amount;     // coins, or props of the kind
    int flyInType;  // the prop's fly-in (GameLayer::startPropGetAnim with fromPrize); coins: none
};
constexpr DayReward kDayRewards[LoginLayer::kDayCount] = {
    {RewardKind::Coins, 450, 0},      // day 1
    {RewardKind::Coins, 600, 0},      // day 2
    {RewardKind::Baits, 2, 8},        // day 3
    {RewardKind::Coins, 900, 0},      // day 4
    {RewardKind::EnergyBalls, 1, 6},  // day 5
    {RewardKind::Bombs, 1, 2},        // day 6
    {RewardKind::Lasers, 1, 7},       // day 7
};

template <typename T>
T* layoutNode(engine::Node* root, const char* name) {
    return LayoutNode::find<T>(root, name, "LoginLayer", LoginLayer::kLayoutFile);
}

}  // namespace

LoginLayer* LoginLayer::create(IBonusScene* gameLayer) {
    auto* dialog = new LoginLayer;
    return engine::finishCreate(dialog, dialog->init(gameLayer));
}

bool LoginLayer::init(IBonusScene* gameLayer) {
    if (!gameLayer) {
        engine::log("LoginLayer: no play scene to pay the reward to; the dialog is not shown");
        return false;
    }
    _gameLayer = gameLayer;
    if (!StudioBaseLayer::init(kVeilOpacity, true, true) || !loadUI()) {
        return false;
    }
    // The back key and every other key stop here while the dialog is open.
    setKeyboardEnabled(true);
    setSwallowsKeys(true);
    return true;
}

bool LoginLayer::loadUI() {
    _root = engine::ui::LayoutLoader::createNode(kLayoutFile);
    if (!_root) {
        engine::log("LoginLayer: no layout from %s; the dialog is not shown", kLayoutFile);
        return false;
    }
    _btnGet = layoutNode<engine::ui::Button>(_root, kClaimButton);
    _btnClose = layoutNode<engine::ui::Button>(_root, kCloseButton);
    if (!_btnGet && !_btnClose) {
        // A modal dialog without a button would hold the game for good.
        engine::log("LoginLayer: %s has no button to close the dialog; it is not shown",
                    kLayoutFile);
        _root = nullptr;
        return false;
    }
    addChild(_root);
    for (engine::ui::Button* button : {_btnGet, _btnClose}) {
        if (button) {
            button->setPressedActionEnabled(true);
            button->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
        }
    }
    const int day = GameData::getInstance()->readPlayerLoginDayNum();
    if (day < 1 || day > kDayCount) {
        engine::log("LoginLayer: the stored login day %d is out of range; day 1 is shown", day);
        _dayIndex = 0;
    } else {
        _dayIndex = day - 1;
    }
    setUI();
    return true;
}

void LoginLayer::setUI() {
    for (int i = 0; i < kDayCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kDayCardFormat, i);
        auto* card = layoutNode<engine::ui::ImageView>(_root, name);
        if (!card) {
            continue;
        }
        if (i < _dayIndex) {
            card->loadTexture(kClaimedFrame, engine::ui::Widget::TextureResType::PLIST);
        } else if (i == _dayIndex) {
            card->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                         engine::ScaleTo::create(kPulseSeconds, 1.0f))));
        }
    }
}

void LoginLayer::onButtonClick(engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        Sound::getInstance()->playEffect(ButtonPress::kSound, false);
        return;
    }
    if (type != TouchEventType::ENDED || _answered) {
        return;
    }
    _answered = true;
    // Removing the dialog may drop the last other reference to it.
    engine::RefPtr<LoginLayer> keep(this);
    GameData* data = GameData::getInstance();
    // The reward and its taken mark reach the disk in one write: a crash between them would
    // either take the reward or pay it twice.
    GameData::SaveBatch batch;
    if (sender && sender == _btnGet) {
        payReward();
        data->savePlayerIsGetAward(true);
    } else {
        data->savePlayerIsGetAward(false);
    }
    DataStatistics::umengEvent(kUsageEvent,
                               {{"loginTimes", std::to_string(_dayIndex + 1)}, {"btnType", "1"}});
    closeLayer();
}

void LoginLayer::payReward() {
    const DayReward& reward = kDayRewards[_dayIndex];
    GameData* data = GameData::getInstance();
    switch (reward.kind) {
        case RewardKind::Coins:
            // Paid now, not when the award has shown itself: the reward is marked taken at
            // once, and a player who leaves during the award keeps the coins.
            _gameLayer->getCoins(reward.amount);
            if (engine::Node* award = GameAwardLayer::scene(IPopupResult::POPUP_COINS, nullptr,
                                                            reward.amount, kAwardHoldSeconds)) {
                _gameLayer->getSeaNode()->addChild(award);
            }
            return;
        case RewardKind::Baits:
            data->changeFood(reward.amount);
            break;
        case RewardKind::EnergyBalls:
            data->changeEnergyBall(reward.amount);
            break;
        case RewardKind::Bombs:
            data->changeBomb(reward.amount);
            break;
        case RewardKind::Lasers:
            data->changeLaserFire(reward.amount);
            break;
    }
    _gameLayer->startPropGetAnim(true, reward.flyInType);
}
