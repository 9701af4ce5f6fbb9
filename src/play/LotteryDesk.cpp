/*
 * Opens lottery wheels as children of the play scene and pays the prize that each reports through
 * its call-back. The prize is looked up as a slot: coins go through the play scene's
 * updateScoreUI, so the counter follows, while props go straight to their GameData count and get a
 * fly-in. The last prize is kept for getLotteryPrize, which prefers an open wheel that has been
 * spun.
 */
#include "play/LotteryDesk.h"

#include "bonus/GameLottery.h"
#include "bonus/LotteryTable.h"
#include "data/GameData.h"
#include "dialogs/GameAwardLayer.h"
#include "engine/base/Log.h"
#include "play/GameLayer.h"

namespace {

constexpr float kAwardHoldSeconds = 2.5f;

// A prop a slot pays: one more in its count, and the fly-in of its kind to its button.
struct PropPrize {
    LotteryPayout payout;
    void (GameData::*addTo)(int delta);
    int flyIn;  // startPropGetAnim's type, not from a prize box
};
constexpr PropPrize kPropPrizes[] = {
    {PAYOUT_BAIT, &GameData::changeFood, 1},
    {PAYOUT_BOMB, &GameData::changeBomb, 3},
    {PAYOUT_LASER, &GameData::changeLaserFire, 8},
};

}  // namespace

LotteryDesk* LotteryDesk::create(GameLayer* gameLayer) {
    auto* desk = new LotteryDesk;
    if (!desk->init(gameLayer)) {
        desk->release();
        return nullptr;
    }
    desk->autorelease();
    return desk;
}

bool LotteryDesk::init(GameLayer* gameLayer) {
    _gameLayer = gameLayer;
    // Without a play scene create fails, which is why the other methods use _gameLayer untested.
    return gameLayer != nullptr;
}

GameLottery* LotteryDesk::openLottery(int zOrder) {
    // The call-back holds a bare pointer to this desk, so the desk must still exist when a wheel
    // reports its prize.
    GameLottery* lottery =
        GameLottery::create([this](PrizeGoods prize) { LotteryCallBack(prize); });
    if (!lottery) {
        engine::log("GameLayer::openLottery: the lottery wheel cannot be shown");
        return nullptr;
    }
    _gameLayer->addChild(lottery, zOrder);
    return lottery;
}

void LotteryDesk::goToLottery() {
    openLottery(0);
}

void LotteryDesk::LotteryCallBack(PrizeGoods prize) {
    const LotterySlot* slot = lotterySlot(prize);
    if (!slot) {
        engine::log("GameLayer::LotteryCallBack: no slot %d; nothing is paid",
                    static_cast<int>(prize));
        return;
    }
    // Stored before the kind of payout is looked at, so a slot that has neither coins nor a listed
    // prop is remembered too; an unknown slot leaves the old value.
    _lastLotteryPrize = prize;
    if (slot->payout == PAYOUT_COINS) {
        // Paid as the award appears, not when it has shown itself: a player who leaves
        // during the award keeps the coins.
        _gameLayer->updateScoreUI(slot->coins, false);
        if (engine::Node* award = GameAwardLayer::scene(IPopupResult::POPUP_COINS, nullptr,
                                                        slot->coins, kAwardHoldSeconds)) {
            _gameLayer->addChild(award);
        }
        return;
    }
    for (const PropPrize& prop : kPropPrizes) {
        if (prop.payout == slot->payout) {
            (GameData::getInstance()->*prop.addTo)(1);
            _gameLayer->startPropGetAnim(false, prop.flyIn);
        }
    }
}

GameLottery* LotteryDesk::getOpenLottery() const {
    GameLottery* top = nullptr;
    for (engine::Node* child : _gameLayer->getChildren()) {
        auto* lottery = dynamic_cast<GameLottery*>(child);
        if (lottery && lottery->isRunning() &&
            (!top || lottery->getLocalZOrder() >= top->getLocalZOrder())) {
            top = lottery;
        }
    }
    return top;
}

int LotteryDesk::getLotteryPrize() const {
    GameLottery* open = getOpenLottery();
    return open && open->isSpun() ? open->getPrize() : _lastLotteryPrize;
}
