#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Sound.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"
#include "play/PopupManager.h"
#include "weapons/Bullet.h"

// The play scene's lists and batches without its layout, timers or companions: enough for
// bullets, the cannon and the widgets to live in.
class BarePlayLayer : public GameLayer {
public:
    static BarePlayLayer* create() {
        auto* layer = new BarePlayLayer;
        layer->engine::Layer::init();
        layer->autorelease();
        engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create("image/Fish_Cannon_NormalUi.png", 29);
        layer->addChild(batch, 3);
        layer->setBatchNodeMain(batch);
        layer->setBatchNodePao(batch);
        layer->setBatchNodeCoin(batch);
        layer->setBullets(BulletList::create());
        return layer;
    }

    // The bare layer skips the play scene's own entry and exit (music, timers, save).
    void onEnter() override { engine::Layer::onEnter(); }
    void onEnterTransitionDidFinish() override { engine::Layer::onEnterTransitionDidFinish(); }
    void onExit() override { engine::Layer::onExit(); }
};

// A running scene holding a bare play layer on the headless clock, with the shipped atlases,
// an in-memory settings store, the recording audio backend and a fixed random seed.
class WeaponsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::setStoragePath("");
        auto recorder = std::make_unique<engine::NullAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetsRoot(TIDECATCH_ASSET_DIR);
        for (const char* path : {"image", "music/sound"}) {
            files->addSearchPath(path);
        }
        Sound::getInstance()->initSound();
        srand48(20240307);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        EXPECT_TRUE(frames->addSpriteFramesWithFile("image/Fish_Cannon_NormalUi.plist"));
        EXPECT_TRUE(frames->addSpriteFramesWithFile("image/number.plist"));

        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        layer = BarePlayLayer::create();
        scene->addChild(layer);
        PopupManager::getInstance()->setGameLayer(layer);
    }

    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
        PopupManager::destroyInstance();
        Sound::destroyInstance();
        GameData::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::AudioEngine::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Whole frames of 1/60 s until `seconds` of game time have passed since the start, or
    // for `seconds` more.
    void runTo(double seconds) {
        while (app.getTime() + 0.5 / 60 < seconds) {
            app.step();
        }
    }
    void runFor(double seconds) { runTo(app.getTime() + seconds); }

    // Replaces a frame of the cache with a plain one of the given size.
    static void putFrame(const std::string& name, int width, int height) {
        engine::Texture2D* texture =
            engine::Texture2D::createSolid(width, height, 255, 255, 255, 255);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height)),
            name);
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // Effects asked for since the start (or the last clearRequests()), by file.
    size_t effectsPlayed(const std::string& file) const {
        size_t count = 0;
        for (const engine::AudioRequest& r : audio->getRequests()) {
            count += r.kind == engine::AudioRequest::Kind::PlayEffect && r.file == file;
        }
        return count;
    }
    // The player record as the store holds it now, with these coins and this level.
    static GameData* player(int coins, int level = 1) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("m_score", coins);
        store->setIntegerForKey("m_cur_level", level);
        GameData::destroyInstance();
        return GameData::getInstance();
    }

    engine::HeadlessApplication app;
    engine::NullAudioEngine* audio = nullptr;
    engine::Scene* scene = nullptr;
    BarePlayLayer* layer = nullptr;
};
