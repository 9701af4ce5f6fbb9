/*
 * Sends popups through PopupManager on a play scene and judges the outcome by the usage events
 * pending in AnalyticsClient, the captured log text and the queue count. While the delay is on, a
 * popup is queued and nothing is recorded; ending the delay shows the queue in the order it was
 * filled. Without the delay a popup is shown within the call. A play scene has to be running
 * first, or the request ends in a logged error.
 */
#include <gtest/gtest.h>

#include "PlaySceneFixture.h"
#include "engine/base/Log.h"
#include "play/PopupManager.h"
#include "services/AnalyticsClient.h"

namespace {

class PopupManagerTest : public PlaySceneFixture {
protected:
    // Names of the usage events recorded so far.
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& r : AnalyticsClient::getInstance()->pendingRecords()) {
            names.push_back(r.name);
        }
        return names;
    }
};

TEST_F(PopupManagerTest, HeldBackWhileDelayedThenShownInOrder) {
    startPlayScene();
    PopupManager* popups = PopupManager::getInstance();
    ASSERT_EQ(popups->getGameLayer(), layer);
    popups->enableDelayShow(true);
    popups->showPopup(EVENT_GIFT_FISH);
    popups->showPopup(EVENT_LEVEL_UP);
    EXPECT_EQ(popups->getQueuedCount(), 2u);
    // A popup is recorded when it is shown, not when it is asked for.
    EXPECT_TRUE(events().empty());
    engine::startLogCapture();
    popups->disableDelayAndShowAll();
    std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("showAll,size:2"), std::string::npos);
    EXPECT_EQ(events(), (std::vector<std::string>{"GiftFish", "UpGrade"}));
    EXPECT_EQ(popups->getQueuedCount(), 0u);
    EXPECT_FALSE(popups->isDelayShow());
}

TEST_F(PopupManagerTest, ShownAtOnceWithoutDelayAndLevelUpCarriesTheLevel) {
    startPlayScene();
    PopupManager::getInstance()->showPopup(EVENT_LEVEL_UP);
    EXPECT_EQ(PopupManager::getInstance()->getQueuedCount(), 0u);
    const auto& records = AnalyticsClient::getInstance()->pendingRecords();
    // Stops here on failure, as records[0] would be out of range on an empty list.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].attributes.at("RewardType"), "0");
    EXPECT_EQ(records[0].attributes.at("CurLevel"),
              std::to_string(GameData::getInstance()->getCurLevel()));
}

TEST_F(PopupManagerTest, UnknownEventsAndAMissingSceneAreLogged) {
    engine::startLogCapture();
    // Must precede startPlayScene() to reach the missing-scene branch.
    PopupManager::getInstance()->dealPopup(EVENT_LEVEL_UP);  // no play scene yet
    startPlayScene();
    PopupManager::getInstance()->dealPopup(7);
    std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("PopupManger::dealPopup error,NULL param,0"), std::string::npos);
    EXPECT_NE(log.find("PopupManger::dealPopup error,7"), std::string::npos);
}

}  // namespace
