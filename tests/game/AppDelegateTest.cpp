#include <gtest/gtest.h>

#include "PlaySceneFixture.h"
#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/io/UserDefault.h"
#include "services/Sound.h"

namespace {

class AppDelegateTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({});  // the launch adds its own
        headless = std::make_unique<engine::HeadlessApplication>(&delegate);
        ASSERT_TRUE(headless->start());
    }
    void TearDown() override {
        headless.reset();
        PlaySceneFixture::TearDown();
    }
    AppDelegate delegate;
    std::unique_ptr<engine::HeadlessApplication> headless;
};

TEST_F(AppDelegateTest, StartsTheDesignResolutionSearchPathsAndThePlayScene) {
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(960, 540));
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    // The language's own folders come first (the fixture's language is English).
    std::vector<std::string> expected = {"lang/en",    "lang/en/image", "lang/en/config", "image",
                                         "music/fish", "music/bg",      "music/sound",    "fonts",
                                         "config",     "Particle"};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
    // The loading scene comes first; the play scene follows once the atlases are in (at the
    // latest by the loading scene's fallback).
    EXPECT_EQ(AppDelegate::findGameLayer(), nullptr);
    for (int step = 0; step < 140 && !AppDelegate::findGameLayer(); ++step) {
        headless->advance(0.1);
    }
    EXPECT_NE(AppDelegate::findGameLayer(), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cannon_1.png"),
              nullptr);
}

TEST_F(AppDelegateTest, BackgroundPausesAndSavesForegroundResumesEvenWithTheSoundOff) {
    GameData::getInstance()->changeScore(123, false);
    Sound::getInstance()->setCloseSound(true);
    headless->enterBackground();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(audio->isMusicPaused());
    // Saved: an application killed now keeps its coins.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("m_score", -1),
              GameData::getInstance()->getGameScore());
    double before = director->getTotalTime();
    headless->advance(1.0);
    EXPECT_DOUBLE_EQ(director->getTotalTime(), before);  // no frames while away
    headless->enterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(audio->isMusicPaused());
    // Both moves reach the usage statistics, after the start of the run.
    UsageSummary usage;
    ASSERT_TRUE(AnalyticsClient::getInstance()->readSummary(usage));
    EXPECT_EQ(usage.moments["start"], 1);
    EXPECT_EQ(usage.moments["background"], 1);
    EXPECT_EQ(usage.moments["foreground"], 1);
}

}  // namespace
