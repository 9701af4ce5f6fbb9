#include <gtest/gtest.h>

#include <functional>

#include "ControlsFixture.h"
#include "app/AppDelegate.h"
#include "bonus/GameTaskLayer.h"
#include "bonus/TaskControl.h"
#include "engine/core/EventListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "play/GameTimer.h"
#include "play/SettingsPanel.h"
#include "weapons/Bullet.h"
#include "weapons/Cannon.h"
#include "widgets/NumSprite.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

class PauseTest : public ControlsFixture {
protected:
    // What runs in the play scene: the clocks, the sea, a bullet in flight.
    struct Snapshot {
        float timedLevelLeft;
        float lowCoinLeft;
        int taskLeft;  // seconds of the catch task
        Vec2 fishAt;
        size_t fishCount;
        Vec2 bulletAt;
    };
    Snapshot snapshot() const {
        Snapshot s;
        s.timedLevelLeft = GameData::getInstance()->readCurTimeLvTime();
        s.lowCoinLeft = layer->getGameTimer()->getWarningSeconds();
        GameTaskLayer* task = layer->getTaskControl()->getTaskLayer();
        s.taskLeft = task ? task->getSecondsLeft() : -1;
        s.fishCount = layer->getFishes()->size();
        s.fishAt = s.fishCount ? (*layer->getFishes()->begin())->getPosition() : Vec2::kZero;
        s.bulletAt = layer->getBullets()->size() ? (*layer->getBullets()->begin())->getPosition()
                                                 : Vec2::kZero;
        return s;
    }
    // A running play with every clock going: the low-coin countdown (150 coins), the timed
    // level, a catch task, fish in the sea and one bullet flying.
    void startBusy() {
        start();
        layer->getTaskControl()->restartTask(TaskControl::kInterval);  // a task offered now
        ASSERT_NE(layer->getTaskControl()->getTaskLayer(), nullptr);
        GameData::getInstance()->setGameScore(150);
        layer->updateScoreUI(0, false);
        app.advance(6);
        ASSERT_TRUE(layer->getGameTimer()->isWarningRunning());
        ASSERT_GT(layer->getFishes()->size(), 0u);
        ASSERT_TRUE(layer->onTouchBegan(engine::Touch::create(0, Vec2(480, 400))));
        layer->onTouchEnded(nullptr);
        app.advance(0.3);
        ASSERT_EQ(layer->getBullets()->size(), 1u);
    }
};

// Every way to pause stops the whole play scene: the timed level's and the low-coin
// countdowns, the catch task's clock, the sea and the shot in flight. The play goes on exactly
// where it stopped, however long the pause was.
TEST_F(PauseTest, EveryWayToPauseStopsEveryClockAndPlayGoesOnWhereItStopped) {
    struct Case {
        const char* name;
        std::function<void(PauseTest&)> pause;
    } cases[] = {
        {"the P key", [](PauseTest&) { key(KeyCode::P); }},
        {"the controller's Start", [](PauseTest&) { pad(engine::Gamepad::Button::Start); }},
        {"the pause button", [](PauseTest& t) { click(middleOf(t.controls()->getPauseButton())); }},
        {"the window losing the focus",
         [](PauseTest&) {
             AppDelegate app;
             app.applicationDidEnterBackground();
             app.applicationWillEnterForeground();  // the player is back: still paused
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBusy();
        Snapshot before = snapshot();
        c.pause(*this);
        ASSERT_TRUE(layer->isGamePaused());
        app.advance(45);
        Snapshot held = snapshot();
        EXPECT_FLOAT_EQ(held.timedLevelLeft, before.timedLevelLeft);
        EXPECT_FLOAT_EQ(held.lowCoinLeft, before.lowCoinLeft);
        EXPECT_EQ(held.taskLeft, before.taskLeft);
        EXPECT_EQ(held.fishCount, before.fishCount);
        EXPECT_EQ(held.fishAt, before.fishAt);
        EXPECT_EQ(held.bulletAt, before.bulletAt);
        EXPECT_EQ(coins(), 130);  // the low-coin top-up did not come

        key(KeyCode::P);
        ASSERT_FALSE(layer->isGamePaused());
        app.advance(10);
        Snapshot after = snapshot();
        EXPECT_NEAR(after.timedLevelLeft, before.timedLevelLeft - 10, 1.01);
        EXPECT_NEAR(after.lowCoinLeft, before.lowCoinLeft - 10, 1e-3);
        EXPECT_NEAR(after.taskLeft, before.taskLeft - 10, 1);
        EXPECT_NE(after.fishAt, before.fishAt);
        engine::Director::destroyInstance();
    }
}

// The back key is not the pause screen's: it opens the quit dialog over it (and closes it
// again), and the game stays paused meanwhile.
TEST_F(PauseTest, PStartOrATapGoOnAndTheBackKeyStillOpensTheQuitDialog) {
    start();
    struct Case {
        const char* name;
        std::function<void(PauseTest&)> resume;
    } cases[] = {
        {"P", [](PauseTest&) { key(KeyCode::P); }},
        {"Start", [](PauseTest&) { pad(engine::Gamepad::Button::Start); }},
        {"a tap beside the panel", [](PauseTest&) { click(Vec2(60, 480)); }},
        {"a right-click", [](PauseTest&) { dispatcher()->dispatchSecondaryClick(Vec2(60, 480)); }},
        {"the resume button",
         [](PauseTest& t) { click(middleOf(t.controls()->getPausePanel()->getResumeButton())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key(KeyCode::P);
        ASSERT_TRUE(layer->isGamePaused());
        key(KeyCode::BACK);
        EXPECT_EQ(NamedDialog::openDialogs(layer),
                  (std::vector<std::string>{"PausePanel", "GameQuitLayer"}));
        EXPECT_TRUE(layer->isGamePaused());
        key(KeyCode::BACK);
        EXPECT_EQ(NamedDialog::openDialogs(layer), std::vector<std::string>{"PausePanel"});
        EXPECT_TRUE(layer->isGamePaused());
        c.resume(*this);
        EXPECT_FALSE(layer->isGamePaused());
        EXPECT_EQ(controls()->getPausePanel(), nullptr);
    }
}

TEST_F(PauseTest, ThePauseDimsTheSeaDucksTheMusicAndHoldsTheEffects) {
    start();
    Sound::getInstance()->setMusicVolume(80);
    key(KeyCode::P);
    PausePanel* panel = controls()->getPausePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(NamedDialog::openDialogs(layer), std::vector<std::string>{"PausePanel"});
    auto* veil = dynamic_cast<engine::LayerColor*>(panel->getChildren().front());
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getDisplayedOpacity(), PausePanel::kVeilOpacity);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.8f * Sound::kDuckedMusic);
    EXPECT_EQ(audio->countRequests(engine::AudioRequest::Kind::PauseAllEffects), 1u);
    key(KeyCode::P);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.8f);
    EXPECT_EQ(audio->countRequests(engine::AudioRequest::Kind::ResumeAllEffects), 1u);
}

TEST_F(PauseTest, WhilePausedTheSeaTakesNoShotAndTheControllerFiresNothing) {
    start();
    key(KeyCode::P);
    int before = coins();
    click(Vec2(480, 400));  // lands on the pause screen, which goes on
    EXPECT_FALSE(layer->isGamePaused());
    key(KeyCode::P);
    pad(engine::Gamepad::Button::A);
    key(KeyCode::SPACE);
    pad(engine::Gamepad::Button::LeftShoulder);
    app.advance(1);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(layer->getBullets()->size(), 0u);
    EXPECT_EQ(layer->getCannon()->getCannonType(), 0);
}

TEST_F(PauseTest, TheSettingsOpenOverThePauseScreenAndBackReturnsToIt) {
    start();
    key(KeyCode::P);
    ASSERT_TRUE(layer->isGamePaused());
    PausePanel* panel = controls()->getPausePanel();
    click(middleOf(panel->getSettingsButton()));
    ASSERT_NE(panel->getSettingsPanel(), nullptr);
    EXPECT_EQ(NamedDialog::openDialogs(layer),
              (std::vector<std::string>{"PausePanel", "SettingsPanel"}));
    click(Vec2(60, 480));  // beside the settings: it stays
    EXPECT_NE(panel->getSettingsPanel(), nullptr);
    click(middleOf(panel->getSettingsPanel()->getBackButton()));
    EXPECT_EQ(panel->getSettingsPanel(), nullptr);
    EXPECT_TRUE(layer->isGamePaused());
    EXPECT_TRUE(panel->getResumeButton()->isVisible());
}

}  // namespace
