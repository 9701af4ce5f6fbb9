#pragma once

#include "bonus/PrizeGoods.h"
#include "engine/base/Ref.h"

class GameLayer;
class GameLottery;

// The play scene's side of the lottery wheel: it opens wheels on the play scene (the lottery
// button, a caught gift fish) and pays their prizes, coins with the award and props with their
// fly-in, and remembers the last prize paid. The play scene owns it.
class LotteryDesk : public engine::Ref {
public:
    static LotteryDesk* create(GameLayer* gameLayer);

    // Opens a new wheel on the play scene at `zOrder`; its prize comes to LotteryCallBack.
    // nullptr when the wheel cannot be shown (logged).
    GameLottery* openLottery(int zOrder);
    // The lottery button's action.
    void goToLottery();
    // Pays a prize of the wheel: coins with the award, a prop with its fly-in; slot 4 and
    // any other value pay nothing.
    void LotteryCallBack(PrizeGoods prize);
    // The top-most wheel on the play scene, or nullptr.
    GameLottery* getOpenLottery() const;
    // The latest prize drawn here: the open wheel's once it is spun, else the last one paid;
    // -1 before any.
    int getLotteryPrize() const;

private:
    LotteryDesk() = default;
    ~LotteryDesk() override = default;
    bool init(GameLayer* gameLayer);

    GameLayer* _gameLayer = nullptr;  // the owner, and the parent of the wheels
    int _lastLotteryPrize = -1;       // the last prize paid, or -1
};
