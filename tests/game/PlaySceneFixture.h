#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "GameTeardown.h"
#include "app/AppDelegate.h"
#include "app/LoadingLayer.h"
#include "data/GameClock.h"
#include "data/GameData.h"
#include "data/Language.h"
#include "data/TextTable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/Fish.h"
#include "play/FirstRunGuide.h"
#include "play/GameLayer.h"
#include "play/PopupManager.h"
#include "services/AnalyticsClient.h"
#include "services/RandomSeed.h"
#include "services/Sound.h"

// The play scene as the game starts it, on the headless clock: the shipped assets, an
// in-memory settings store, the recording audio backend, a fixed random seed and the game's
// wall clock held at kClockStart. The record has taken today's login reward, so no login
// dialog covers the sea (a test of the login sets todaysLoginRewardTaken to false) and the
// first-run guide is done; the texts are English. Tests
// advance the clock and look at the scene.
class PlaySceneFixture : public ::testing::Test {
protected:
    // 2024-03-07 12:00 UTC: day 19789 of getCurrDays().
    static constexpr std::time_t kClockStart = 1709812800;

    explicit PlaySceneFixture(long seed = 12345) : seed(seed) {}

    void SetUp() override {
        engine::UserDefault::setStoragePath("");
        GameClock::set(kClockStart);
        if (todaysLoginRewardTaken) {
            storeLogin(getCurrDays(), 1, true);
        }
        if (firstRunGuideDone) {
            engine::UserDefault::getInstance()->setBoolForKey(FirstRunGuide::kSettingKey, true);
        }
        auto recorder = std::make_unique<engine::NullAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetsRoot(TIDECATCH_ASSET_DIR);
        // Stored as well, so that a start-up in the test (AppDelegate) does not follow the
        // machine's locale.
        engine::UserDefault::getInstance()->setStringForKey(Language::kSettingKey, language);
        Language::setCurrent(language);
        AppDelegate::addResourceSearchPaths();
        TextTable::getInstance()->load(language);
        Sound::getInstance()->initSound();
        srand48(seed);
        // The play scene reseeds when it is entered: with the same seed, not the clock, so
        // that every run of a test sees the same sea.
        RandomSeed::setOverride(seed);
        GameLayer::resetRunForTests();
    }

    void TearDown() override { tearDownTheGame(); }

    // Builds the play scene and runs it; the layer is what the game plays on.
    GameLayer* startPlayScene() {
        // What the loading scene loads before the play scene starts.
        EXPECT_TRUE(LoadingLayer::loadAtlasFramesNow());
        engine::Scene* scene = GameLayer::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        layer = AppDelegate::findGameLayer();
        return layer;
    }

    // The login streak as a run before left it: the day number of the last counted login,
    // the streak day and whether its reward was taken.
    static void storeLogin(int lastDay, int streakDay, bool taken) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("Player_Login_Time", lastDay);
        store->setIntegerForKey("Player_Login_Day", streakDay);
        store->setBoolForKey("Player_Is_GetAward", taken);
    }

    long seed;                                  // of drand48, set before each test
    bool todaysLoginRewardTaken = true;         // read by SetUp
    bool firstRunGuideDone = true;              // read by SetUp: a test of the guide sets it false
    std::string language = Language::kEnglish;  // read by SetUp
    engine::HeadlessApplication app;
    engine::NullAudioEngine* audio = nullptr;
    GameLayer* layer = nullptr;
};
