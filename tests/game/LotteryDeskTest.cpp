/*
 * Drives the lottery desk through the host scene and checks that both agree: a prize handed to the
 * host changes the shared game data and the desk's remembered prize, and a wheel opened through
 * either one is found through the other.
 */
#include "play/LotteryDesk.h"

#include <gtest/gtest.h>

#include <ostream>

#include "PanelHost.h"
#include "bonus/GameLottery.h"
#include "bonus/LotteryTable.h"

namespace {

class LotteryDeskTest : public PanelHostFixture {
protected:
    void SetUp() override {
        PanelHostFixture::SetUp();
        desk = LotteryDesk::create(host);
        // A fatal failure here skips the test body, so the tests use desk without a null check.
        ASSERT_NE(desk, nullptr);
        host->usePanel(desk);
    }

    LotteryDesk* desk = nullptr;
};

// Coins, food, bombs and lasers held after each prize of the wheel, from 1000 coins and
// nothing else.
TEST_F(LotteryDeskTest, EverySlotPaysWhatTheTableSaysThroughThePlayScene) {
    EXPECT_EQ(desk->getLotteryPrize(), -1);
    for (const LotterySlot& slot : LOTTERY_SLOTS) {
        data()->setGameScore(1000);
        // The change calls take a difference, so adding the negated count brings each prop to zero
        // before the next slot.
        data()->changeFood(-data()->getFoodCount());
        data()->changeBomb(-data()->getBombCount());
        data()->changeLaserFire(-data()->getLaserCount());
        host->LotteryCallBack(slot.prize);
        // A coin slot worth 300 must leave 1300; a prop slot must leave 1000.
        EXPECT_EQ(data()->getGameScore(), 1000 + (slot.payout == PAYOUT_COINS ? slot.coins : 0))
            << slot.node;
        EXPECT_EQ(data()->getFoodCount(), slot.payout == PAYOUT_BAIT ? 1 : 0) << slot.node;
        EXPECT_EQ(data()->getBombCount(), slot.payout == PAYOUT_BOMB ? 1 : 0) << slot.node;
        EXPECT_EQ(data()->getLaserCount(), slot.payout == PAYOUT_LASER ? 1 : 0) << slot.node;
        EXPECT_EQ(desk->getLotteryPrize(), slot.prize) << slot.node;
    }
    // A value that is no slot pays nothing and is not remembered.
    data()->setGameScore(1000);
    host->LotteryCallBack(static_cast<PrizeGoods>(LOTTERY_SLOT_COUNT));
    EXPECT_EQ(data()->getGameScore(), 1000);
    // The loop ended on the last slot, so its prize must survive the rejected value.
    EXPECT_EQ(desk->getLotteryPrize(), LOTTERY_SLOTS[LOTTERY_SLOT_COUNT - 1].prize);
}

TEST_F(LotteryDeskTest, TheOpenWheelIsTheTopMostOneOnThePlayScene) {
    EXPECT_EQ(desk->getOpenLottery(), nullptr);
    GameLottery* low = desk->openLottery(0);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->getParent(), host);
    EXPECT_EQ(host->getOpenLottery(), low);
    GameLottery* high = host->openLottery(GameLayer::LOTTERY_GIFT_Z_ORDER);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(desk->getOpenLottery(), high);
    // Removing the upper wheel must uncover the one opened at 0.
    high->removeFromParent();
    EXPECT_EQ(desk->getOpenLottery(), low);
}

}  // namespace
