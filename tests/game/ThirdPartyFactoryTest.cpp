/*
 * Checks the factory that hands out the host object, and the desktop host by itself. The factory
 * is one object for the whole process and is not reset between tests, so its first use settles
 * which host everyone gets. The desktop tests build their own host on the stack and watch what
 * leaves it: rumble requests, toasts, log lines, or the saved record and the Director's end
 * request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlayerRecordFixture.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Haptics.h"
#include "services/DesktopThirdParty.h"
#include "services/IPlatformBridge.h"
#include "services/ThirdPartyFactory.h"

namespace {

// Remembers what it was asked to rumble.
class RecordingHaptics : public engine::Haptics {
public:
    // Answers true as a working controller would and keeps the durations in the order they came.
    bool rumble(int milliseconds) override {
        requests.push_back(milliseconds);
        return true;
    }
    bool hasController() override { return true; }
    std::vector<int> requests;
};

int lineCount(const std::string& log) {
    return std::count(log.begin(), log.end(), '\n');
}

TEST(ThirdPartyFactoryTest, HandsOutOneObject) {
    ThirdPartyFactory* factory = ThirdPartyFactory::Inst();
    EXPECT_EQ(factory, ThirdPartyFactory::Inst());
    IThirdParty* first = factory->thirdParty();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, factory->thirdParty());
    // Both sides are cast to IThirdParty so that pointers of one type are compared. With no host
    // bridge installed, the platform object and the desktop object are the same.
    EXPECT_EQ(first, static_cast<IThirdParty*>(factory->desktop()));
    EXPECT_EQ(static_cast<IThirdParty*>(factory->platform()), first);
}

// A bridge that does nothing, to be refused.
class LateBridge : public IPlatformBridge {
public:
    std::string getUmengKey() override { return "late-late-late-late-late"; }
    std::string getUmengChanel() override { return "late"; }
};

TEST(ThirdPartyFactoryTest, AHostBridgeComingAfterTheFirstUseIsRefused) {
    ThirdPartyFactory* factory = ThirdPartyFactory::Inst();
    // This call makes sure the factory has been used, even when the test runs alone.
    IThirdParty* first = factory->thirdParty();
    engine::startLogCapture();
    EXPECT_FALSE(factory->installHostBridge(std::make_unique<LateBridge>()));
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("installed late is ignored"), std::string::npos) << log;
    EXPECT_EQ(factory->thirdParty(), first);
    EXPECT_EQ(factory->platform(), factory->desktop());
}

TEST(DesktopThirdPartyTest, VibrationGoesToTheController) {
    // Declared before the host, so it is destroyed after the host that points to it.
    RecordingHaptics haptics;
    DesktopThirdParty host(&haptics);
    host.showVibrate(250);
    host.showVibrate(40);
    EXPECT_EQ(haptics.requests, (std::vector<int>{250, 40}));
}

TEST(DesktopThirdPartyTest, VibrationWithoutAControllerIsHarmless) {
    engine::Haptics* haptics = engine::Haptics::getInstance();
    DesktopThirdParty host;
    engine::startLogCapture();
    for (int i = 0; i < 3; ++i) {
        host.showVibrate(300);
    }
    // A controller-less machine says so at most once, however often it is asked.
    EXPECT_LE(lineCount(engine::stopLogCapture()), 1);
    // Written to hold on a machine with a controller and on one without.
    EXPECT_EQ(haptics->rumble(100), haptics->hasController());
    // A duration of zero or less is refused whether or not a controller is there.
    EXPECT_FALSE(haptics->rumble(0));
    EXPECT_FALSE(haptics->rumble(-20));
}

TEST(DesktopThirdPartyTest, ToastReachesThePresenterAndTheLog) {
    DesktopThirdParty host;
    engine::startLogCapture();
    host.showToast("no presenter yet");
    std::vector<std::string> shown;
    host.setToastPresenter([&](const std::string& text) { shown.push_back(text); });
    host.showToast("Level up!");
    const std::string log = engine::stopLogCapture();
    // The toast from before the presenter was set went to the log only; it is not kept and shown
    // later.
    EXPECT_EQ(shown, (std::vector<std::string>{"Level up!"}));
    EXPECT_NE(log.find("no presenter yet"), std::string::npos) << log;
    EXPECT_NE(log.find("Level up!"), std::string::npos) << log;
}

class DesktopExitTest : public PlayerRecordFixture {
protected:
    void TearDown() override {
        PlayerRecordFixture::TearDown();
        // The test leaves an end request in the Director, and a later test expects to start
        // without one.
        engine::Director::destroyInstance();
    }
};

TEST_F(DesktopExitTest, ExitSavesTheRecordAndEndsTheLoop) {
    GameData::getInstance()->addUseBomb();
    GameData::getInstance()->setGameScore(4321);
    ASSERT_FALSE(engine::Director::getInstance()->isEndRequested());
    DesktopThirdParty host;
    host.exitGame();
    // The default -1 differs from the expected values, so a key that was not stored cannot pass.
    EXPECT_EQ(store->getIntegerForKey("m_score", -1), 4321);
    EXPECT_EQ(store->getIntegerForKey("useBomb", -1), 1);
    // The values must be written out by the exit itself, not just left in memory for a later save.
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

}  // namespace
