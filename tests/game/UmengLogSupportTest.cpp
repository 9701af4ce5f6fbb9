/*
 * Follows each usage report from the call to its effects: the total in GameData grows by one, and
 * the new total goes into the log and into one analytics event. The reports differ only in their
 * row of kCases, so a further one is covered by adding a row. Each case starts from a stored total
 * and a new analytics client, so that counts from the case before do not mix in.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerRecordFixture.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "services/AnalyticsClient.h"
#include "services/UmengLogSupport.h"

namespace {

// The player record and the analytics client both in memory.
class UmengLogSupportTest : public PlayerRecordFixture {
protected:
    void TearDown() override {
        // Drops the events still pending, so that the next test does not find them.
        AnalyticsClient::destroyInstance();
        PlayerRecordFixture::TearDown();
    }
};

// The first two are member pointers, called with ->* on the singletons. The names are separate
// fields because they can differ: the energy ball is stored as "useBall" but logged as
// "useEnergyBall".
struct Case {
    void (UmengLogSupport::*report)();
    int (GameData::*total)() const;
    const char* storeKey;  // where the record keeps the total
    const char* event;
    const char* logPrefix;
};

const Case kCases[] = {
    {&UmengLogSupport::useBomb, &GameData::getUseBomb, "useBomb", "UseBomb", "useBomb"},
    {&UmengLogSupport::useLaser, &GameData::getUseLaser, "useLaser", "UseLaser", "useLaser"},
    {&UmengLogSupport::useFoods, &GameData::getUseFoods, "useFoods", "UseFoods", "useFoods"},
    {&UmengLogSupport::useEnergyBall, &GameData::getUseEnergyBall, "useBall", "UseBall",
     "useEnergyBall"},
    {&UmengLogSupport::catchGiftFish, &GameData::getGiftFish, "catchGiftFish", "GiftFish",
     "catchGiftFish"},
};

TEST_F(UmengLogSupportTest, EachReportAddsOneSendsTheTotalAndLogs) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.event);
        // A player who already has a total from earlier runs.
        store->setIntegerForKey(c.storeKey, 6);
        ASSERT_EQ((reload()->*c.total)(), 6);
        AnalyticsClient::destroyInstance();

        engine::startLogCapture();
        (UmengLogSupport::getInstance()->*c.report)();
        const std::string log = engine::stopLogCapture();

        EXPECT_EQ((GameData::getInstance()->*c.total)(), 7);
        EXPECT_EQ(log, std::string(c.logPrefix) + ",7\n");
        const auto& pending = AnalyticsClient::getInstance()->pendingRecords();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].name, c.event);
        EXPECT_EQ(pending[0].attributes, (std::map<std::string, std::string>{{"Total", "7"}}));

        (UmengLogSupport::getInstance()->*c.report)();
        UsageSummary summary;
        ASSERT_TRUE(AnalyticsClient::getInstance()->readSummary(summary));
        // The second report raises the total from 7 to 8. The summary counts the events but keeps
        // only the latest total.
        EXPECT_EQ(summary.eventCounts[c.event], 2);
        EXPECT_EQ(summary.latestTotals[c.event], "8");
        // The total has to be saved before the store can show it.
        GameData::getInstance()->save();
        EXPECT_EQ(store->getIntegerForKey(c.storeKey), 8);
    }
}

}  // namespace
