// The play scene's side of the lottery wheel (the work is LotteryDesk's).
#include "play/GameLayer.h"

#include "play/LotteryDesk.h"

LotteryDesk* GameLayer::getLotteryDesk() const {
    return _lottery.get();
}

GameLottery* GameLayer::openLottery(int zOrder) {
    return _lottery ? _lottery->openLottery(zOrder) : nullptr;
}

void GameLayer::LotteryCallBack(PrizeGoods prize) {
    if (_lottery) {
        _lottery->LotteryCallBack(prize);
    }
}

GameLottery* GameLayer::getOpenLottery() const {
    return _lottery ? _lottery->getOpenLottery() : nullptr;
}

int GameLayer::getLotteryPrize() const {
    return _lottery ? _lottery->getLotteryPrize() : -1;
}
