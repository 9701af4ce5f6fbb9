// The play scene's side of the lottery wheel: opening it and paying its prizes.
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

GameLottery* GameLayer::openLottery(int zOrder) {
    GameLottery* lottery =
        GameLottery::create([this](PrizeGoods prize) { LotteryCallBack(prize); });
    if (!lottery) {
        engine::log("GameLayer::openLottery: the lottery wheel cannot be shown");
        return nullptr;
    }
    addChild(lottery, zOrder);
    return lottery;
}

void GameLayer::goToLottery() {
    openLottery(0);
}

void GameLayer::LotteryCallBack(PrizeGoods prize) {
    const LotterySlot* slot = lotterySlot(prize);
    if (!slot) {
        engine::log("GameLayer::LotteryCallBack: no slot %d; nothing is paid",
                    static_cast<int>(prize));
        return;
    }
    _lastLotteryPrize = prize;
    if (slot->payout == PAYOUT_COINS) {
        // Paid as the award appears, not when it has shown itself: a player who leaves
        // during the award keeps the coins.
        updateScoreUI(slot->coins, false);
        if (engine::Node* award = GameAwardLayer::scene(IPopupResult::POPUP_COINS, nullptr,
                                                        slot->coins, kAwardHoldSeconds)) {
            addChild(award);
        }
        return;
    }
    for (const PropPrize& prop : kPropPrizes) {
        if (prop.payout == slot->payout) {
            (GameData::getInstance()->*prop.addTo)(1);
            startPropGetAnim(false, prop.flyIn);
        }
    }
}

GameLottery* GameLayer::getOpenLottery() const {
    GameLottery* top = nullptr;
    for (engine::Node* child : getChildren()) {
        auto* lottery = dynamic_cast<GameLottery*>(child);
        if (lottery && lottery->isRunning() &&
            (!top || lottery->getLocalZOrder() >= top->getLocalZOrder())) {
            top = lottery;
        }
    }
    return top;
}

int GameLayer::getLotteryPrize() const {
    GameLottery* open = getOpenLottery();
    return open && open->isSpun() ? open->getPrize() : _lastLotteryPrize;
}
